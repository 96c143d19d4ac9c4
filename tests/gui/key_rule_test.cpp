#include <gtest/gtest.h>

#include "gui/orbel_key_rule.h"

namespace {

using rule = orbel_key_rule;
using key = rule::key;
using focus = rule::focus;
using mode = rule::enter_mode;
using action = rule::action;

struct key_case {
    key k;
    focus f;
    bool default_enabled;
    mode m;
    action expected;
};

void check(const key_case& c) {
    EXPECT_EQ(rule::on_key(c.k, c.f, c.default_enabled, c.m), c.expected)
        << "key " << int(c.k) << " focus " << int(c.f) << " default " << c.default_enabled << " mode " << int(c.m);
}

TEST(KeyRule, enter_presses_the_focused_button_else_the_default_one) {
    const key_case cases[] = {
        // A focused push button is pressed, whichever it is: 取消 cancels.
        {key::enter, focus::push_button, true, mode::standard, action::press_focused},
        // A box without a default button (the message box) still presses it.
        {key::enter, focus::push_button, false, mode::standard, action::press_focused},
        // In a field or on a check box or a list: the default button.
        {key::enter, focus::other, true, mode::standard, action::press_default},
        // Never a cancel: with OK disabled, or no default button, nothing.
        {key::enter, focus::other, false, mode::standard, action::nothing},
        // A multi-line edit breaks its line.
        {key::enter, focus::text_edit, true, mode::standard, action::pass},
        {key::enter, focus::text_edit, false, mode::standard, action::pass},
        // An edit that lets Enter go (the phone's text input): the default button.
        {key::enter, focus::text_edit, true, mode::edit_passes, action::press_default},
        {key::enter, focus::text_edit, false, mode::edit_passes, action::nothing},
        {key::enter, focus::push_button, true, mode::edit_passes, action::press_focused},
        {key::enter, focus::other, true, mode::edit_passes, action::press_default},
        // Enter anywhere is the default button's (the chat sends).
        {key::enter, focus::push_button, true, mode::default_only, action::press_default},
        {key::enter, focus::push_button, false, mode::default_only, action::nothing},
        {key::enter, focus::text_edit, true, mode::default_only, action::press_default},
        {key::enter, focus::text_edit, false, mode::default_only, action::nothing},
        {key::enter, focus::other, true, mode::default_only, action::press_default},
    };
    for (const key_case& c : cases) check(c);
}

// Ctrl+Enter breaks the line in an edit that lets Enter go (the phone's text
// input, a Windows edit without its own Enter); everywhere else it is Enter.
TEST(KeyRule, ctrl_enter_breaks_the_line_where_enter_leaves_the_edit) {
    const key_case cases[] = {
        {key::ctrl_enter, focus::text_edit, true, mode::edit_passes, action::break_line},
        {key::ctrl_enter, focus::text_edit, false, mode::edit_passes, action::break_line},
        {key::ctrl_enter, focus::push_button, true, mode::edit_passes, action::press_focused},
        {key::ctrl_enter, focus::other, true, mode::edit_passes, action::press_default},
        {key::ctrl_enter, focus::text_edit, true, mode::standard, action::pass},
        {key::ctrl_enter, focus::push_button, true, mode::standard, action::press_focused},
        {key::ctrl_enter, focus::other, false, mode::standard, action::nothing},
        {key::ctrl_enter, focus::text_edit, true, mode::default_only, action::press_default},
    };
    for (const key_case& c : cases) check(c);
}

TEST(KeyRule, escape_cancels_from_anywhere) {
    for (mode m : {mode::standard, mode::edit_passes, mode::default_only})
        for (focus f : {focus::push_button, focus::text_edit, focus::other})
            for (bool enabled : {true, false}) check({key::escape, f, enabled, m, action::cancel});
}

TEST(KeyRule, ctrl_tab_types_a_tab_in_a_multi_line_edit_only) {
    const key_case cases[] = {
        {key::ctrl_tab, focus::text_edit, true, mode::standard, action::type_tab},
        {key::ctrl_tab, focus::text_edit, false, mode::default_only, action::type_tab},
        {key::ctrl_tab, focus::other, true, mode::standard, action::pass},  // a tab widget turns its page
        {key::ctrl_tab, focus::push_button, true, mode::standard, action::pass},
        {key::other, focus::text_edit, true, mode::standard, action::pass},
        {key::other, focus::push_button, true, mode::default_only, action::pass},
    };
    for (const key_case& c : cases) check(c);
}

}  // namespace
