#include "gui/orbel_dialog_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <functional>
#include <optional>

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

// A list that Tab reaches.
bool is_list(const QObject* widget) {
    const auto* view = qobject_cast<const QAbstractItemView*>(widget);
    return view && (view->focusPolicy() & Qt::TabFocus);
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

// Tab and Shift+Tab, as Qt's dialogs take them (Ctrl+Tab is the rule's).
std::optional<bool> tab_forward(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return std::nullopt;
    if (event.key() == Qt::Key_Backtab || (event.key() == Qt::Key_Tab && (event.modifiers() & Qt::ShiftModifier)))
        return false;
    if (event.key() == Qt::Key_Tab) return true;
    return std::nullopt;
}

// The control that the next (or previous) Tab reaches from `from`, in its window.
QWidget* tab_from(QWidget* from, bool forward) {
    for (QWidget* w = from;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) return nullptr;
        if (w->window() == from->window() && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
            (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
}

// Where the focus stands, drawn over a control that has it (or whose focus
// the surface keeps): a dotted rectangle inside a push button, as the
// dialog manager draws one, and a frame in the highlight colour round a list
// or a multi-line edit.
void draw_focus(QWidget* control) {
    QPainter painter(control);
    if (qobject_cast<QPushButton*>(control)) {
        // Grey on a button out of use that keeps the focus.
        const QPalette::ColorGroup group = control->isEnabled() ? QPalette::Active : QPalette::Disabled;
        painter.setPen(QPen(control->palette().color(group, QPalette::ButtonText), 1, Qt::DotLine));
        painter.drawRect(control->rect().adjusted(3, 3, -4, -4));
    } else {
        painter.setPen(control->palette().color(QPalette::Highlight));
        painter.drawRect(control->rect().adjusted(0, 0, -1, -1));
    }
}

// Calls `back` each time the watched control is in use again.
class enabled_watch final : public QObject {
public:
    enabled_watch(QWidget* control, std::function<void()> back) : QObject(control), back_(std::move(back)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange && static_cast<QWidget*>(watched)->isEnabled()) back_();
        return false;
    }

private:
    std::function<void()> back_;
};

}  // namespace

orbel_dialog_keys* orbel_dialog_keys::install(QWidget* surface, orbel_key_rule::enter_mode mode) {
    return new orbel_dialog_keys(surface, mode);
}

orbel_dialog_keys::orbel_dialog_keys(QWidget* surface, orbel_key_rule::enter_mode mode)
    : QObject(surface), surface_(surface), mode_(mode) {
    surface->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &orbel_dialog_keys::on_focus_changed);
}

void orbel_dialog_keys::adopt_controls() {
    adopted_ = true;
    QWidget* window = surface_->window();
    last_focus_ = window->focusWidget();
    // Where Enter may go to the focused button, that button shows as the
    // default one while it has the focus, and the dialog's own default
    // again once the focus is elsewhere (Qt's auto-default buttons of a
    // dialog that has a default); a dialog without one keeps every button
    // plain, and the chat, whose Enter is always 发送's, keeps 发送 default.
    const bool follows =
        qobject_cast<QDialog*>(surface_) && mode_ != rule::enter_mode::default_only && default_button() != nullptr;
    for (QPushButton* button : surface_->findChildren<QPushButton*>()) {
        if (button->window() != window) continue;
        button->setAutoDefault(follows);
        button->installEventFilter(this);
    }
    for (QWidget* control : surface_->findChildren<QWidget*>()) {
        if (control->window() != window) continue;
        if (is_text_edit(control)) {
            if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->setTabChangesFocus(true);
            if (auto* rich = qobject_cast<QTextEdit*>(control)) rich->setTabChangesFocus(true);
            control->installEventFilter(this);
        } else if (is_list(control)) {
            control->installEventFilter(this);
        }
    }
}

QPushButton* orbel_dialog_keys::default_button() const {
    for (QPushButton* button : surface_->findChildren<QPushButton*>())
        if (button->window() == surface_->window() && button->isDefault() && button->isVisible()) return button;
    return nullptr;
}

bool orbel_dialog_keys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (watched == surface_ && !adopted_) adopt_controls();
        return false;
    case QEvent::KeyPress: return on_key(watched, static_cast<const QKeyEvent&>(*event));
    case QEvent::EnabledChange:
        if (watched != surface_) on_out_of_use(static_cast<QWidget*>(watched));
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // A list's or an edit's frame is not drawn again by itself.
        if (watched != surface_) static_cast<QWidget*>(watched)->update();
        return false;
    case QEvent::Paint: {
        auto* control = static_cast<QWidget*>(watched);
        const bool here = control->hasFocus() || (control == kept() && surface_->isActiveWindow());
        if (watched == surface_ || !here) return false;
        // The control draws itself, then the mark goes over it.
        static_cast<QObject*>(control)->event(event);
        draw_focus(control);
        return true;
    }
    default: return false;
    }
}

bool orbel_dialog_keys::on_key(QObject* watched, const QKeyEvent& key) {
    // A list has its keys as it takes them (the site list's Enter is 编辑's);
    // what it leaves reaches the surface.
    if (watched != surface_ && !qobject_cast<QPushButton*>(watched) && !is_text_edit(watched)) return false;
    // A key the surface gets was left by its focused control; a button or an
    // edit watched here has the key first.
    QWidget* focused = watched == surface_ ? surface_->window()->focusWidget() : qobject_cast<QWidget*>(watched);
    if (focused && focused != surface_ && !surface_->isAncestorOf(focused)) focused = nullptr;
    if (QWidget* control = focused == surface_ ? kept() : nullptr) {
        // The focus the surface holds is the control's: Tab goes on from it.
        if (const std::optional<bool> forward = tab_forward(key)) {
            kept_ = nullptr;
            control->update();
            if (QWidget* next = tab_from(control, *forward))
                next->setFocus(*forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        focused = control;
    }
    const rule::key k = key_of(key);
    if (k == rule::key::other) return false;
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

QWidget* orbel_dialog_keys::kept() const {
    return kept_ && surface_->window()->focusWidget() == surface_ ? kept_.data() : nullptr;
}

void orbel_dialog_keys::on_focus_changed(QWidget* before, QWidget* now) {
    if (now && now->window() == surface_->window()) last_focus_ = now;
    if (before == surface_ && kept_) kept_->update();  // the focus the surface kept has gone on
    // Qt hands the focus of a control that goes out of use on to the next
    // one, where the next Enter or Space would press what the user never
    // chose (after the last item's 删除..., the dialog's 确定). The surface
    // takes it back and holds it for that control.
    if (!before || before == surface_ || now == surface_ || before->isEnabled()) return;
    if (before->window() == surface_->window() && surface_->isAncestorOf(before)) keep(before);
}

void orbel_dialog_keys::on_out_of_use(QWidget* control) {
    // In a window that is not active Qt moves the window's focus on without
    // a word: the surface knows it by the focus standing where Tab from the
    // control would have put it. (In the active window on_focus_changed
    // sees the move.)
    if (control->isEnabled() || surface_->isActiveWindow() || last_focus_ != control) return;
    QWidget* now = surface_->window()->focusWidget();
    if (now && now != control && now != surface_ && now == tab_from(control, true)) keep(control);
}

void orbel_dialog_keys::keep(QWidget* control) {
    if (!surface_->isEnabled() || !surface_->isVisible()) return;
    kept_ = control;
    if (kept_watch_) kept_watch_->deleteLater();
    kept_watch_ = new enabled_watch(control, [self = QPointer<orbel_dialog_keys>(this)] {
        if (self) self->give_back();
    });
    surface_->setFocus(Qt::OtherFocusReason);
    last_focus_ = surface_;
    control->update();
}

void orbel_dialog_keys::give_back() {
    QWidget* control = kept();
    if (kept_) kept_->update();
    kept_ = nullptr;
    if (kept_watch_) kept_watch_->deleteLater();
    if (!control) return;
    control->setFocus(Qt::OtherFocusReason);
    last_focus_ = control;
}

void orbel_tab_order(const std::vector<QWidget*>& order) {
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}
