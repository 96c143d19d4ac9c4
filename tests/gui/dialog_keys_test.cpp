#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "gui/orbel_dialog_keys.h"

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *instance;
}

// A dialog as the programs build them: a field, a check box, a multi-line
// edit, OK (default), 取消, and one more button, recording which was pressed.
struct keyed_dialog {
    explicit keyed_dialog(orbel_key_rule::enter_mode mode = orbel_key_rule::enter_mode::standard) {
        field = new QLineEdit(&dialog);
        box = new QCheckBox(QStringLiteral("box"), &dialog);
        edit = new QPlainTextEdit(&dialog);
        more = new QPushButton(QStringLiteral("more"), &dialog);
        ok = new QPushButton(QStringLiteral("确定"), &dialog);
        cancel = new QPushButton(QStringLiteral("取消"), &dialog);
        ok->setDefault(true);
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{field, box, edit, more, ok, cancel}) layout->addWidget(w);
        for (QPushButton* b : {more, ok, cancel})
            QObject::connect(b, &QPushButton::clicked, &dialog, [this, b] { pressed << b->text(); });
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        QObject::connect(&dialog, &QDialog::finished, &dialog, [this](int r) { result = r; });
        orbel_dialog_keys::install(&dialog, mode);
        dialog.show();
        dialog.activateWindow();
    }
    void key(QWidget* focus, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        focus->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(focus, k, modifiers);
    }

    struct app_first {
        app_first() { app(); }
    } first;
    QDialog dialog;
    QLineEdit* field;
    QCheckBox* box;
    QPlainTextEdit* edit;
    QPushButton* more;
    QPushButton* ok;
    QPushButton* cancel;
    QStringList pressed;
    int result = -1;  // none until the dialog ends
};

TEST(DialogKeys, enter_presses_the_focused_button_or_else_the_default_one) {
    const struct {
        const char* focus;
        bool ok_enabled;
        QStringList pressed;
        int result;
    } cases[] = {
        {"取消", true, {QStringLiteral("取消")}, QDialog::Rejected},
        {"more", true, {QStringLiteral("more")}, -1},
        {"确定", true, {QStringLiteral("确定")}, QDialog::Accepted},
        {"field", true, {QStringLiteral("确定")}, QDialog::Accepted},
        {"box", true, {QStringLiteral("确定")}, QDialog::Accepted},
        {"field", false, {}, -1},  // OK disabled: nothing, never a cancel
        {"取消", false, {QStringLiteral("取消")}, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        keyed_dialog d;
        d.ok->setEnabled(c.ok_enabled);
        QWidget* focus = nullptr;
        for (QWidget* w : std::initializer_list<QWidget*>{d.field, d.box, d.more, d.ok, d.cancel})
            if (w == d.field ? !qstrcmp(c.focus, "field")
                : w == d.box ? !qstrcmp(c.focus, "box")
                             : static_cast<QPushButton*>(w)->text() == QString::fromUtf8(c.focus))
                focus = w;
        ASSERT_NE(focus, nullptr) << c.focus;
        d.key(focus, Qt::Key_Return);
        EXPECT_EQ(d.pressed, c.pressed) << c.focus << " ok " << c.ok_enabled;
        EXPECT_EQ(d.result, c.result) << c.focus << " ok " << c.ok_enabled;
    }
}

TEST(DialogKeys, escape_cancels_from_every_control) {
    for (int i = 0; i < 5; ++i) {
        keyed_dialog d;
        QWidget* focus[] = {d.field, d.box, d.edit, d.more, d.ok};
        d.key(focus[i], Qt::Key_Escape);
        EXPECT_EQ(d.result, int(QDialog::Rejected)) << i;
        EXPECT_TRUE(d.pressed.isEmpty()) << i;
    }
}

TEST(DialogKeys, a_multi_line_edit_lets_tab_go_and_types_one_on_ctrl_tab) {
    keyed_dialog d;
    d.edit->setPlainText(QStringLiteral("hi"));
    d.edit->moveCursor(QTextCursor::End);
    d.key(d.edit, Qt::Key_Tab);
    EXPECT_EQ(d.dialog.focusWidget(), d.more);
    d.key(d.edit, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(d.dialog.focusWidget(), d.box);
    d.key(d.edit, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(d.dialog.focusWidget(), d.edit);
    d.key(d.edit, Qt::Key_Return);  // a line break, the dialog stays
    QTest::keyClicks(d.edit, QStringLiteral("z"));
    EXPECT_EQ(d.edit->toPlainText(), QStringLiteral("hi\t\nz"));
    EXPECT_EQ(d.result, -1);
    EXPECT_TRUE(d.pressed.isEmpty());
}

TEST(DialogKeys, enter_modes_give_the_edit_or_every_key_to_the_default_button) {
    {
        keyed_dialog d(orbel_key_rule::enter_mode::edit_passes);
        d.key(d.edit, Qt::Key_Return);
        EXPECT_EQ(d.pressed, QStringList{QStringLiteral("确定")});
        EXPECT_TRUE(d.edit->toPlainText().isEmpty());
    }
    {
        keyed_dialog d(orbel_key_rule::enter_mode::default_only);
        d.key(d.more, Qt::Key_Return);
        EXPECT_EQ(d.pressed, QStringList{QStringLiteral("确定")});
    }
    {
        keyed_dialog d(orbel_key_rule::enter_mode::default_only);
        d.ok->setEnabled(false);
        d.key(d.edit, Qt::Key_Return);
        d.key(d.cancel, Qt::Key_Enter);
        EXPECT_TRUE(d.pressed.isEmpty());
        EXPECT_EQ(d.result, -1);
        EXPECT_TRUE(d.edit->toPlainText().isEmpty());
    }
}

// The button Enter presses is the one that shows as the default: a focused
// push button, else the dialog's default; where Enter is always the default
// button's, the look stays with it.
TEST(DialogKeys, the_default_look_goes_with_the_button_enter_presses) {
    using mode = orbel_key_rule::enter_mode;
    const struct {
        mode m;
        const char* focus;
        const char* shown_default;
    } cases[] = {
        {mode::standard, "取消", "取消"},   {mode::standard, "more", "more"},
        {mode::standard, "确定", "确定"},   {mode::standard, "field", "确定"},
        {mode::standard, "edit", "确定"},   {mode::edit_passes, "取消", "取消"},
        {mode::edit_passes, "edit", "确定"}, {mode::default_only, "取消", "确定"},
        {mode::default_only, "more", "确定"},
    };
    for (const auto& c : cases) {
        keyed_dialog d(c.m);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
        const QString focus = QString::fromUtf8(c.focus);
        QWidget* target = focus == u"field" ? static_cast<QWidget*>(d.field) : d.edit;
        for (QPushButton* b : {d.more, d.ok, d.cancel})
            if (b->text() == focus) target = b;
        // by Tab from the field, as the user moves it
        d.field->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 8 && d.dialog.focusWidget() != target; ++i) QTest::keyClick(d.dialog.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(d.dialog.focusWidget(), target) << c.focus;
        QStringList shown;
        for (QPushButton* b : {d.more, d.ok, d.cancel})
            if (b->isDefault()) shown << b->text();
        EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.shown_default)}) << int(c.m) << " " << c.focus;
    }
    // Enter goes by what shows: on a focused 取消 it cancels, and back in the
    // field it is OK's again
    keyed_dialog d;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
    d.key(d.cancel, Qt::Key_Return);
    EXPECT_EQ(d.pressed, QStringList{QStringLiteral("取消")});
    keyed_dialog e;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e.dialog));
    e.cancel->setFocus(Qt::TabFocusReason);
    e.key(e.field, Qt::Key_Return);
    EXPECT_EQ(e.pressed, QStringList{QStringLiteral("确定")});
    EXPECT_TRUE(e.ok->isDefault());
    EXPECT_FALSE(e.cancel->isDefault());
}

// A window's surface of command buttons (not a dialog): Enter presses the
// focused button, and Escape is left to the window.
TEST(DialogKeys, a_surface_that_is_no_dialog_presses_its_buttons_and_leaves_escape) {
    app();
    QWidget window;
    auto* surface = new QWidget(&window);
    auto* button = new QPushButton(QStringLiteral("联系人"), surface);
    button->setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(surface);
    layout->addWidget(button);
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    orbel_dialog_keys::install(surface);
    window.show();
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter);
    EXPECT_EQ(pressed, 2);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(button, &escape);
    EXPECT_FALSE(escape.isAccepted());
}

}  // namespace
