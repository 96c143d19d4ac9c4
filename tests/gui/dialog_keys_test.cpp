#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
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
// edit, OK (default), 取消, one more button and a list, recording which
// button was pressed.
struct keyed_dialog {
    explicit keyed_dialog(orbel_key_rule::enter_mode mode = orbel_key_rule::enter_mode::standard,
                          bool with_default = true) {
        field = new QLineEdit(&dialog);
        box = new QCheckBox(QStringLiteral("box"), &dialog);
        edit = new QPlainTextEdit(&dialog);
        more = new QPushButton(QStringLiteral("more"), &dialog);
        ok = new QPushButton(QStringLiteral("确定"), &dialog);
        cancel = new QPushButton(QStringLiteral("取消"), &dialog);
        list = new QListWidget(&dialog);
        ok->setDefault(with_default);
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{field, box, edit, more, ok, cancel, list})
            layout->addWidget(w);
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
    QListWidget* list;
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

// How many pixels of `image` along column x (rows y0..y1) are near `colour`.
int near_in_column(const QImage& image, int x, int y0, int y1, QColor colour) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                std::abs(c.blue() - colour.blue()) <
            60)
            ++n;
    }
    return n;
}

// The focus shows where it stands: a focused push button has a dotted
// rectangle inside its edge (Qt's own look made the focused default button
// look as it does without the focus), and in a dialog whose Enter goes to
// the focused button that button looks the default one while it has the
// focus, so the button that looks it is the one Enter presses. The chat's
// Enter is always its default button's, and a dialog without a default
// button keeps every one plain.
// Whether the button shows a focus rectangle: dots of its text colour down
// the left side, inside its edge, where the face is plain.
bool marked(QPushButton* b) {
    const QImage image = b->grab().toImage();
    const QPalette::ColorGroup group = b->isEnabled() ? QPalette::Active : QPalette::Disabled;
    return near_in_column(image, 3, 6, image.height() - 7, b->palette().color(group, QPalette::ButtonText)) > 0;
}

TEST(DialogKeys, the_focused_button_shows_the_focus_and_what_enter_presses) {
    {
        keyed_dialog d;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
        for (QPushButton* b : {d.ok, d.cancel, d.more}) {
            b->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(marked(b)) << b->text().toStdString();
            for (QPushButton* other : {d.ok, d.cancel, d.more}) {
                EXPECT_EQ(other->isDefault(), other == b) << b->text().toStdString() << other->text().toStdString();
                if (other != b) {
                    EXPECT_FALSE(marked(other)) << other->text().toStdString();
                }
            }
        }
        d.field->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(d.ok->isDefault());
        EXPECT_FALSE(d.cancel->isDefault());
        EXPECT_FALSE(marked(d.ok));
        // Enter in the field still goes to 确定.
        QTest::keyClick(d.field, Qt::Key_Return);
        EXPECT_EQ(d.pressed, QStringList{QStringLiteral("确定")});
    }
    {
        keyed_dialog d(orbel_key_rule::enter_mode::default_only);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
        d.more->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(marked(d.more));
        EXPECT_TRUE(d.ok->isDefault());
        EXPECT_FALSE(d.more->isDefault());
    }
    {
        keyed_dialog d(orbel_key_rule::enter_mode::standard, false);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
        for (QPushButton* b : {d.more, d.cancel, d.ok}) {
            b->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(marked(b));
        }
        d.field->setFocus(Qt::TabFocusReason);
        for (QPushButton* b : {d.more, d.cancel, d.ok}) EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
        QTest::keyClick(d.field, Qt::Key_Return);
        EXPECT_TRUE(d.pressed.isEmpty());
    }
}

// A focused list or multi-line edit draws its frame in the highlight colour,
// as a focused line edit does; an empty list showed nothing of the focus.
TEST(DialogKeys, a_focused_list_or_edit_draws_its_frame_in_the_highlight_colour) {
    keyed_dialog d;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
    for (QWidget* control : std::initializer_list<QWidget*>{d.list, d.edit}) {
        const QColor highlight = control->palette().color(QPalette::Active, QPalette::Highlight);
        const auto framed = [&] {
            const QImage image = control->grab().toImage();
            const int h = image.height();
            return near_in_column(image, 0, h / 4, h - h / 4, highlight) == h - 2 * (h / 4) + 1 &&
                   near_in_column(image, image.width() - 1, h / 4, h - h / 4, highlight) == h - 2 * (h / 4) + 1;
        };
        control->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(framed()) << control->metaObject()->className();
        d.field->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(framed()) << control->metaObject()->className();
    }
}

// A push button that goes out of use while it has the focus keeps it: Qt
// handed it on to the next control, so the next Enter or Space pressed
// 确定. The dialog holds it meanwhile (Enter and Space press nothing, Tab
// and Shift+Tab go on from the button) and gives it back once the button is
// in use again, unless the user moved it.
TEST(DialogKeys, a_button_that_goes_out_of_use_keeps_the_focus_until_it_is_back) {
    keyed_dialog d;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
    d.more->setFocus(Qt::TabFocusReason);
    d.more->setEnabled(false);
    EXPECT_EQ(d.dialog.focusWidget(), &d.dialog);
    EXPECT_TRUE(marked(d.more));  // where the focus stands, in grey
    for (QPushButton* b : {d.ok, d.cancel}) EXPECT_FALSE(marked(b)) << b->text().toStdString();
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(d.dialog.focusWidget(), k);
    EXPECT_TRUE(d.pressed.isEmpty());
    EXPECT_EQ(d.result, -1);
    d.more->setEnabled(true);
    EXPECT_EQ(d.dialog.focusWidget(), d.more);

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* reaches;
    } tabs[] = {{Qt::Key_Tab, Qt::NoModifier, d.ok}, {Qt::Key_Backtab, Qt::ShiftModifier, d.edit}};
    for (const auto& t : tabs) {
        d.more->setFocus(Qt::TabFocusReason);
        d.more->setEnabled(false);
        QTest::keyClick(d.dialog.focusWidget(), t.key, t.modifiers);
        EXPECT_EQ(d.dialog.focusWidget(), t.reaches) << t.key;
        EXPECT_FALSE(marked(d.more)) << t.key;
        d.more->setEnabled(true);  // moved meanwhile: it stays where it was moved
        EXPECT_EQ(d.dialog.focusWidget(), t.reaches) << t.key;
    }

    // The same in a window that is not the active one, where Qt moves the
    // focus on without a word.
    d.more->setFocus(Qt::TabFocusReason);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    d.more->setEnabled(false);
    EXPECT_EQ(d.dialog.focusWidget(), &d.dialog);
    d.more->setEnabled(true);
    EXPECT_EQ(d.dialog.focusWidget(), d.more);
}

}  // namespace
