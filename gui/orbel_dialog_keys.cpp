#include "gui/orbel_dialog_keys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>

namespace {

using rule = orbel_key_rule;

rule::key key_of(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier ? rule::key::ctrl_enter
                                                                                  : rule::key::enter;
    case Qt::Key_Escape: return rule::key::escape;
    case Qt::Key_Tab: return event.modifiers() == Qt::ControlModifier ? rule::key::ctrl_tab : rule::key::other;
    default: return rule::key::other;
    }
}

// An edit that takes lines and tabs as the user types them.
bool is_text_edit(const QObject* widget) {
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) return !rich->isReadOnly();
    return false;
}

rule::focus focus_of(const QObject* widget) {
    if (qobject_cast<const QPushButton*>(widget)) return rule::focus::push_button;
    return is_text_edit(widget) ? rule::focus::text_edit : rule::focus::other;
}

void type_into(QObject* edit, const QString& text) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(edit))
        plain->insertPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(edit))
        rich->insertPlainText(text);
}

}  // namespace

orbel_dialog_keys* orbel_dialog_keys::install(QWidget* surface, orbel_key_rule::enter_mode mode) {
    return new orbel_dialog_keys(surface, mode);
}

orbel_dialog_keys::orbel_dialog_keys(QWidget* surface, orbel_key_rule::enter_mode mode)
    : QObject(surface), surface_(surface), mode_(mode) {
    surface->installEventFilter(this);
}

void orbel_dialog_keys::adopt_controls() {
    adopted_ = true;
    QWidget* window = surface_->window();
    const QList<QPushButton*> buttons = surface_->findChildren<QPushButton*>();
    // Where Enter presses the focused button, the default button's look goes
    // with the focus, as in a Windows dialog: a push button that takes the
    // focus shows as the default one, and the dialog's own default shows so
    // again once the focus has left the buttons; Qt's auto-default does
    // both. Where Enter is the default button's alone, or there is no
    // default button to come back to, the look stays where it is.
    const bool look_follows_focus =
        qobject_cast<QDialog*>(surface_) && mode_ != orbel_key_rule::enter_mode::default_only &&
        std::any_of(buttons.begin(), buttons.end(),
                    [window](const QPushButton* b) { return b->window() == window && b->isDefault(); });
    for (QPushButton* button : buttons) {
        if (button->window() != window) continue;
        button->setAutoDefault(look_follows_focus);
        button->installEventFilter(this);
    }
    for (QWidget* edit : surface_->findChildren<QWidget*>()) {
        if (edit->window() != window || !is_text_edit(edit)) continue;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) plain->setTabChangesFocus(true);
        if (auto* rich = qobject_cast<QTextEdit*>(edit)) rich->setTabChangesFocus(true);
        edit->installEventFilter(this);
    }
}

QPushButton* orbel_dialog_keys::default_button() const {
    for (QPushButton* button : surface_->findChildren<QPushButton*>())
        if (button->window() == surface_->window() && button->isDefault() && button->isVisible()) return button;
    return nullptr;
}

bool orbel_dialog_keys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == surface_ && event->type() == QEvent::Show && !adopted_) adopt_controls();
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const rule::key k = key_of(key);
    if (k == rule::key::other) return false;
    // A key the surface gets was left by its focused control; a button or an
    // edit watched here has the key first.
    QWidget* focused = watched == surface_ ? surface_->window()->focusWidget() : qobject_cast<QWidget*>(watched);
    if (focused && focused != surface_ && !surface_->isAncestorOf(focused)) focused = nullptr;
    const QPushButton* fallback = default_button();
    const bool default_enabled = fallback && fallback->isEnabled();
    return apply(rule::on_key(k, focus_of(focused), default_enabled, mode_), focused);
}

bool orbel_dialog_keys::apply(orbel_key_rule::action action, QWidget* focused) {
    switch (action) {
    case rule::action::pass: return false;
    case rule::action::nothing: return true;
    case rule::action::type_tab: type_into(focused, QStringLiteral("\t")); return true;
    case rule::action::break_line: type_into(focused, QStringLiteral("\n")); return true;
    case rule::action::press_focused:
        if (auto* button = qobject_cast<QPushButton*>(focused); button && button->isEnabled()) button->click();
        return true;
    case rule::action::press_default:
        if (QPushButton* button = default_button(); button && button->isEnabled()) button->click();
        return true;
    case rule::action::cancel:
        if (auto* dialog = qobject_cast<QDialog*>(surface_)) {
            dialog->reject();
            return true;
        }
        return false;
    }
    return false;
}
