#pragma once
#include <QObject>

#include "gui/orbel_key_rule.h"

class QPushButton;
class QWidget;

// Gives a dialog, or a window's surface of command buttons, the keys of
// orbel_key_rule: one instance, a child of the surface, watches the surface
// and, from its first show, each of its push buttons and multi-line edits.
// Those buttons never press themselves on Enter (the rule decides whose
// Enter it is), in a dialog the default button's look goes with the focus
// as Enter does, and those edits let Tab and Shift+Tab go on to the next and
// previous control. Escape cancels a dialog; a surface that is not a dialog
// leaves it to its window.
class orbel_dialog_keys final : public QObject {
public:
    static orbel_dialog_keys* install(QWidget* surface,
                                      orbel_key_rule::enter_mode mode = orbel_key_rule::enter_mode::standard);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    orbel_dialog_keys(QWidget* surface, orbel_key_rule::enter_mode mode);
    // The surface's own buttons and editable multi-line edits, in its window.
    void adopt_controls();
    QPushButton* default_button() const;
    // Carries the rule's action out; true when the key is taken.
    bool apply(orbel_key_rule::action action, QWidget* focused);

    QWidget* surface_;
    orbel_key_rule::enter_mode mode_;
    bool adopted_ = false;
};
