#pragma once
#include <QObject>
#include <QPointer>
#include <vector>

#include "gui/orbel_key_rule.h"

class QKeyEvent;
class QPushButton;
class QWidget;

// Gives a dialog, or a window's surface of command buttons, the keys and the
// focus of the Windows dialog manager, by orbel_key_rule: one instance, a
// child of the surface, watches the surface and, from its first show, each
// of its push buttons, multi-line edits and lists.
//
// Keys: those buttons never press themselves on Enter (the rule decides
// whose Enter it is) and those edits let Tab and Shift+Tab go on to the
// next and previous control. Escape cancels a dialog; a surface that is not
// a dialog leaves it to its window.
//
// Focus: the focused push button shows a focus rectangle, and in a dialog
// whose Enter can go to the focused button it also shows as the default one
// while it has the focus (the button Enter presses is the one that looks
// it); a focused list or multi-line edit draws its frame in the highlight
// colour, as a focused line edit does. A control that goes out of use while
// it has the focus keeps it (the surface holds it meanwhile: Enter and Space
// press nothing, Tab and Shift+Tab go on from that control) and has it again
// once it is back in use, unless the focus was moved meanwhile.
class orbel_dialog_keys final : public QObject {
public:
    static orbel_dialog_keys* install(QWidget* surface,
                                      orbel_key_rule::enter_mode mode = orbel_key_rule::enter_mode::standard);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    orbel_dialog_keys(QWidget* surface, orbel_key_rule::enter_mode mode);
    // The surface's own buttons, editable multi-line edits and lists, in its window.
    void adopt_controls();
    QPushButton* default_button() const;
    bool on_key(QObject* watched, const QKeyEvent& key);
    // Carries the rule's action out; true when the key is taken.
    bool apply(orbel_key_rule::action action, QWidget* focused);

    // The control whose focus the surface holds while it is out of use;
    // null when it holds none.
    QWidget* kept() const;
    void on_focus_changed(QWidget* before, QWidget* now);
    void on_out_of_use(QWidget* control);
    void keep(QWidget* control);
    void give_back();

    QWidget* surface_;
    orbel_key_rule::enter_mode mode_;
    bool adopted_ = false;
    QPointer<QWidget> kept_;
    // Where the window's focus stood last, as far as the surface saw it.
    QPointer<QWidget> last_focus_;
    QPointer<QObject> kept_watch_;
};

// Tab runs through `order` as listed, each control after the one before it.
void orbel_tab_order(const std::vector<QWidget*>& order);
