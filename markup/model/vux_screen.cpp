/*
 * Builds a screen's label from its name, keep mode, close flag and title, and writes that label
 * for named screens.
 */
#include "markup/model/vux_screen.h"
#include "core/vux_writer.h"

vux_string vux_screen::label() const {
    vux_string out;
    if (name.empty()) return out;
    out.append(name);
    if (keep == 1 || show_title != 0) {
        out.append('(');
        if (keep == 1) out.append('c');
        if (show_title != 0) out.append('t');
        out.append(')');
    }
    if (!title.empty()) out.append(": ").append(title);
    return out;
}

void vux_screen::describe(vux_writer& w) const {
    if (!name.empty()) w.write_string(label());
}
