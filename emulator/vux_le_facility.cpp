/*
 * Gives the engine its platform services as a vux_facility_table of plain function pointers whose
 * first member is this facility, handed back to every entry as the user pointer. Each entry casts
 * that pointer back and either answers from the facility (supported kinds, identity texts, the
 * adjusted device key, local time, private saves through persist_) or forwards to window_, doing
 * nothing and returning 0 or null while no window is set. Strings go out as UTF-8 copies kept in
 * handed_, one per identity.
 */
#include "emulator/vux_le_facility.h"

#include "emulator/vux_le_window.h"
#include "gui/orbel_text.h"

#include <QTime>

namespace {
constexpr int supported_facility = 1;  // kinds 6 and 7
}

// Answers 1 for the fixed set of kinds, supported_facility for 6 and 7, and 0 for any other value,
// negatives included.
int vux_le_facility::supports(int kind) const {
    switch (kind) {
    case 0:
    case 1:
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12: return 1;
    case 6:
    case 7: return supported_facility;
    default: return 0;
    }
}

// Unchanged when instance_ is 0, the id has fewer than two characters or its last two do not parse
// as a number; otherwise those two digits are shifted by instance_ modulo 100 and written back
// zero-padded, so an id ending in 07 with instance_ 95 gives 102 % 100 = 2 and ends in 02.
QString vux_le_facility::adjusted_device_id() const {
    const QString& id = texts_[device_id];
    if (instance_ == 0 || id.size() < 2) return id;
    bool ok = false;
    const int d = id.right(2).toInt(&ok);
    if (!ok) return id;
    // The sum is taken in 64 bits so a large instance_ cannot overflow, and adding 100 before the
    // second modulo turns a negative remainder into 0..99: instance_ -10 with digits 03 gives -7,
    // then 93.
    const int moved = int((static_cast<long long>(instance_) + d) % 100 + 100) % 100;
    return id.left(id.size() - 2) + QStringLiteral("%1").arg(moved, 2, 10, QChar(u'0'));
}

// Kinds 0, 1 and 2 read the second, minute and hour of the local clock; any other kind gives 0.
int vux_le_facility::local_time(int kind) {
    const QTime now = QTime::currentTime();
    switch (kind) {
    case 0: return now.second();
    case 1: return now.minute();
    case 2: return now.hour();
    default: return 0;
    }
}

// The returned pointer stays valid until the next hand-out of the same identity, so texts of
// different identities can be held at once.
const char* vux_le_facility::hand_out(identity which, const QString& text) {
    handed_[which] = orbel_to_utf8(text).str();
    return handed_[which].c_str();
}

// Static entry points for the table: f recovers the facility from the user pointer and w its
// window, which may be null.
struct vux_le_facility_entries {
    static vux_le_facility& f(void* user) { return *static_cast<vux_le_facility*>(user); }
    static vux_le_window* w(void* user) { return f(user).window_; }

    static int reserved_1(void*) { return 0; }
    static int supports(void* u, int kind) { return f(u).supports(kind); }
    static const char* device_key(void* u) {
        return f(u).hand_out(vux_le_facility::device_id, f(u).adjusted_device_id());
    }
    static const char* text(void* u, vux_le_facility::identity which) {
        return f(u).hand_out(which, f(u).texts_[which]);
    }
    static const char* platform(void* u) { return text(u, vux_le_facility::platform); }
    static const char* model(void* u) { return text(u, vux_le_facility::model); }
    static const char* application_id(void* u) { return text(u, vux_le_facility::application_id); }
    static const char* session_text(void* u) { return text(u, vux_le_facility::session_text); }
    static int query(void*, int kind) { return vux_le_facility::local_time(kind); }
    // A null buffer passes only with length 0, saving an empty record; a negative length, or null
    // data with a length, gives 0 without touching persist_.
    static int save_private(void* u, const uint8_t* bytes, int length) {
        if (length < 0 || (length > 0 && !bytes)) return 0;
        return f(u).persist_.save_private(f(u).instance_, QByteArray(reinterpret_cast<const char*>(bytes), length)) ? 1
                                                                                                                    : 0;
    }
    static void start_timer(void* u, int rate) {
        if (auto* x = w(u)) x->start_timer(rate);
    }
    static void stop_timer(void* u) {
        if (auto* x = w(u)) x->stop_timer();
    }
    static void open_text_input(void* u, int kind, int maximum, const uint16_t* title, int tc, const uint16_t* text,
                                int c) {
        if (auto* x = w(u)) x->open_text_input(kind, maximum, title, tc, text, c);
    }
    static void close_text_input(void* u) {
        if (auto* x = w(u)) x->close_text_input();
    }
    static void screen_reset(void* u) {
        if (auto* x = w(u)) x->screen_reset();
    }
    static void open_media(void* u, int value, const char* kind) {
        if (auto* x = w(u)) x->open_media(value, kind);
    }
    static void close_media(void* u) {
        if (auto* x = w(u)) x->close_media();
    }
    static void send_message(void* u, const char* to, const uint16_t* text, int count) {
        if (auto* x = w(u)) x->send_message(to, text, count);
    }
    static const char* canvas_query(void* u, int a) {
        auto* x = w(u);
        return x ? x->canvas_query(a) : nullptr;
    }
    static int play_music(void* u, const char* type, const uint8_t* b, int n) {
        auto* x = w(u);
        return x ? x->play_music(type, b, n) : 0;
    }
    static int start_animation(void* u, int a, int b, int c, int d, const uint8_t* p, int n) {
        auto* x = w(u);
        return x ? x->start_animation(a, b, c, d, p, n) : 0;
    }
    static void stop_music(void* u, int mode) {
        if (auto* x = w(u)) x->stop_music(mode);
    }
    // A newline-separated literal with static storage, so the pointer never dangles.
    static const char* link_kinds(void*) { return "web\nwap\nxml"; }
    static void open_link(void* u, const char* kind, const char* text) {
        if (auto* x = w(u)) x->open_link(kind, text);
    }
    static void notify_user(void* u, int kind) {
        if (auto* x = w(u)) x->notify_user(kind);
    }
    static void request_location(void* u, int kind) {
        if (auto* x = w(u)) x->request_location(kind);
    }
    static void machine_settled(void* u, const uint8_t* b, int n) {
        if (auto* x = w(u)) x->machine_settled(b, n);
    }
    static void data_bytes(void*, const uint8_t*, int) {}
    static void write_file(void* u, const char* name, const uint8_t* b, int n) {
        if (auto* x = w(u)) x->write_file(name, b, n);
    }
    static int query_file(void* u, const char* name) {
        auto* x = w(u);
        return x ? x->query_file(name) : 0;
    }
    static void after_logout(void* u) {
        if (auto* x = w(u)) x->restart();
    }
    static void after_exit(void* u) {
        if (auto* x = w(u)) x->exit_requested();
    }
};

// Aggregate initialisation is positional, so these entries must stay in the order of
// vux_facility_table's fields; a swapped pair would call the wrong function with the engine's
// arguments.
vux_facility_table vux_le_facility::table() {
    using e = vux_le_facility_entries;
    return {this,
            e::reserved_1,
            e::supports,
            e::device_key,
            e::platform,
            e::model,
            e::application_id,
            e::session_text,
            e::query,
            e::save_private,
            e::start_timer,
            e::stop_timer,
            e::open_text_input,
            e::close_text_input,
            e::screen_reset,
            e::open_media,
            e::close_media,
            e::send_message,
            e::canvas_query,
            e::play_music,
            e::start_animation,
            e::stop_music,
            e::link_kinds,
            e::open_link,
            e::notify_user,
            e::request_location,
            e::machine_settled,
            e::data_bytes,
            e::write_file,
            e::query_file,
            e::after_logout,
            e::after_exit};
}
