/*
 * Maps a key, what has the focus, whether a default button can be pressed and the dialog's Enter
 * mode to one action: keys other than Enter are settled in the switch, and Enter, with any
 * Ctrl+Enter not taken there, goes through the shared rules below it.
 */
#include "gui/orbel_key_rule.h"

orbel_key_rule::action orbel_key_rule::on_key(key k, focus f, bool default_enabled, enter_mode mode) {
    switch (k) {
    case key::escape: return action::cancel;
    case key::ctrl_tab: return f == focus::text_edit ? action::type_tab : action::pass;
    case key::other: return action::pass;
    case key::ctrl_enter:
        // Elsewhere Ctrl+Enter is Enter.
        if (f == focus::text_edit && mode == enter_mode::edit_passes) return action::break_line;
        break;
    case key::enter: break;
    }
    // Computed once because three of the four Enter outcomes below end here.
    const action to_default = default_enabled ? action::press_default : action::nothing;
    // Checked before the focus, so in this mode even a focused push button yields the default's
    // press.
    if (mode == enter_mode::default_only) return to_default;
    if (f == focus::push_button) return action::press_focused;
    // In edit_passes mode a multi-line edit falls through to the default button instead.
    if (f == focus::text_edit && mode == enter_mode::standard) return action::pass;
    return to_default;
}
