#pragma once

// What a key means in a dialog or window of the client and the emulator, as
// the Windows dialog manager has it: Enter on a focused push button presses
// that button, Enter elsewhere presses the default button (nothing while it
// is disabled, or when there is none), Escape cancels, and in a multi-line
// edit Ctrl+Tab types a tab (plain Tab and Shift+Tab leave it, as they leave
// any control), and in one that lets Enter go Ctrl+Enter breaks the line.
// Tab, Shift+Tab and Space keep the meaning Qt gives them: the focus moves,
// the focused button is pressed. A dialog whose keys are its own says so
// with its Enter mode.
struct orbel_key_rule {
    enum class key { enter, ctrl_enter, escape, ctrl_tab, other };
    // What has the focus: a push button, an editable multi-line edit, or
    // anything else (a single-line edit, a check box, a list).
    enum class focus { push_button, text_edit, other };
    enum class enter_mode {
        // As above: a multi-line edit takes Enter and breaks the line.
        standard,
        // A multi-line edit lets Enter go to the default button, and breaks
        // its line on Ctrl+Enter; the buttons still take Enter when focused.
        edit_passes,
        // Enter anywhere is the default button's, the focused button's too.
        default_only,
    };
    enum class action {
        pass,           // the focused control has the key as Qt gives it
        press_focused,  // the focused push button is pressed
        press_default,  // the default button is pressed
        nothing,        // the key is taken and does nothing
        cancel,         // the dialog is cancelled
        type_tab,       // a tab goes into the edit
        break_line,     // a line break goes into the edit
    };

    // `default_enabled`: the dialog has a default button, visible and enabled.
    static action on_key(key k, focus f, bool default_enabled, enter_mode mode);
};
