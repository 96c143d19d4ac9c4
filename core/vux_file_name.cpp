#include "core/vux_file_name.h"

namespace {

bool continuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// A surrogate of the kind (0xA0: high, 0xB0: low) in the three bytes the
// runtime writes it in.
bool surrogate_at(const unsigned char* p, int32_t left, unsigned char kind) {
    return left >= 3 && p[0] == 0xED && (p[1] & 0xF0) == kind && continuation(p[2]);
}

// Length of the well-formed UTF-8 sequence at p (no overlong forms, nothing
// above U+10FFFF), 0 when there is none. A surrogate counts only as the first
// half of a pair written the runtime's way, each half in three bytes (6).
int32_t utf8_sequence(const unsigned char* p, int32_t left) {
    const unsigned char b = p[0];
    if (b < 0x80) return 1;
    if (surrogate_at(p, left, 0xA0) && surrogate_at(p + 3, left - 3, 0xB0)) return 6;
    int32_t n = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (left < n || p[1] < low || p[1] > high) return 0;
    for (int32_t i = 2; i < n; ++i)
        if (!continuation(p[i])) return 0;
    return n;
}

}  // namespace

bool vux_file_name_safe(std::string_view name) {
    if (name.empty() || name.size() > size_t(vux_file_name_max_bytes)) return false;
    if (name.front() == '.' || name.find("..") != std::string_view::npos) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    const auto n = int32_t(name.size());
    for (int32_t i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x20 || b == 0x7F || b == '/' || b == '\\') return false;
        const int32_t step = utf8_sequence(p + i, n - i);
        if (step == 0) return false;
        i += step;
    }
    return true;
}
