#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "client/orbel_test_support.h"
#include "emulator/orbel_client_input.h"
#include "gui/orbel_emoticon_list.h"
#include "gui/orbel_text.h"

namespace {

struct codes_only : orbel_emoticon_source {
    std::string codes() override { return "[a][b]"; }
    QByteArray picture(const std::string&) override { return {}; }
};

template <class T>
T* control(QWidget* dialog, const char* id) {
    return dialog->findChild<T*>(id);
}

TEST(Input, TitleRule) {
    struct {
        QString title, caption;
        bool grid;
    } cases[] = {
        {"[e01]标题", "标题", true}, {"[e01]", "[e01]", false}, {"标题", "标题", false},
        {"[a]]b", "]b", true},       {"", "", false},           {"x[a]b", "x[a]b", false},
        {"[ab", "[ab", false},
    };
    for (auto& c : cases) {
        const orbel_input_title t = orbel_input_title_of(c.title);
        EXPECT_EQ(t.caption, c.caption) << c.title.toStdString();
        EXPECT_EQ(t.grid, c.grid) << c.title.toStdString();
    }
}

// The limit bounds what the member adds, as an edit's text limit does: an
// insertion loses the units past the maximum from its own tail, never more
// than it added (a text given longer stays whole) and never half a pair.
// It counts the units the document gets: a line break is CR LF there.
TEST(Input, LimitInTheDocumentsUtf16Units) {
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct {
        QString text;  // after the insertion
        int end, added, maximum;
        QString kept;
    } cases[] = {
        {"abcdef", 6, 6, 0, "abcdef"},
        {"abcdef", 6, 6, 4, "abcd"},
        {"abc", 3, 3, 4, "abc"},
        // a pair is never split
        {"ab" + pair, 4, 4, 3, "ab"},
        {"ab" + pair, 4, 4, 4, "ab" + pair},
        {"abcdx" + pair, 7, 3, 6, "abcdx"},
        // a paste in the middle loses its own tail
        {"a123456b", 7, 6, 5, "a123b"},
        // past the limit already: nothing more goes in, and a deletion takes nothing back
        {"abcdefghx", 9, 1, 5, "abcdefgh"},
        {"abxcdefgh", 3, 1, 5, "abcdefgh"},
        {"abcdefg", 2, 0, 5, "abcdefg"},
        // a line break is two units, and goes whole or not at all
        {"abcd\nefgh", 9, 1, 10, "abcd\nefgh"},
        {"abcd\nefghi", 10, 1, 10, "abcd\nefgh"},
        {"abcdefghi\n", 10, 1, 10, "abcdefghi"},
        {"abcdefgh\n", 9, 1, 10, "abcdefgh\n"},
        {"abx\nycd", 5, 3, 6, "abxcd"},
        {"a\nb\nc", 5, 0, 3, "a\nb\nc"},
    };
    for (auto& c : cases) {
        const orbel_input_range cut = orbel_input_over_limit(c.text, c.end, c.added, c.maximum);
        EXPECT_EQ(QString(c.text).remove(cut.start, cut.end - cut.start), c.kept) << c.text.toStdString();
    }
}

TEST(Input, DialogControlsAndGrid) {
    orbel_test_app();
    codes_only source;
    orbel_client_input with_grid(false, 0, "[e01]标题", "", &source);
    orbel_client_input plain(true, 0, "标题", "", &source);
    EXPECT_EQ(with_grid.objectName(), "145");
    EXPECT_EQ(with_grid.windowTitle(), "标题");
    EXPECT_TRUE(with_grid.has_grid());
    EXPECT_FALSE(plain.has_grid());
    EXPECT_TRUE(control<QPushButton>(&with_grid, "1097")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(&plain, "1097")->isEnabled());  // single line
    EXPECT_EQ(control<QPushButton>(&plain, "1")->text(), "确定");
    EXPECT_EQ(control<QPushButton>(&plain, "2")->text(), "取消");
    with_grid.show();
    plain.show();
    EXPECT_LT(plain.height(), with_grid.height());
    if (const char* dir = std::getenv("VUX_SHOT_DIR")) with_grid.grab().save(QString(dir) + "/input_grid.png");
}

TEST(Input, LineBreaksCrossAsCrLfAndReturnIsOk) {
    orbel_test_app();
    orbel_client_input dialog(false, 0, "t", "one\r\ntwo", nullptr);
    auto* edit = control<QPlainTextEdit>(&dialog, "1038");
    EXPECT_EQ(edit->toPlainText(), "one\ntwo");
    edit->moveCursor(QTextCursor::End);
    control<QPushButton>(&dialog, "1097")->click();
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(dialog.text(), "one\r\ntwo\r\nx");
    dialog.show();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.text(), "one\r\ntwo\r\nx");
}

// OK without an edit hands the document its text back unit for unit, but
// for its line ends, which all come back as CR LF: a no-break space stays
// one, where the edit's plain-text form has a space.
TEST(Input, AnUneditedTextComesBackAsGiven) {
    orbel_test_app();
    const struct {
        QString given, back;
    } cases[] = {
        {QString::fromUtf8("a\u00A0b"), QString::fromUtf8("a\u00A0b")},
        {QString::fromUtf8("\u00A0\r\n\u00A0"), QString::fromUtf8("\u00A0\r\n\u00A0")},
        {"one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"a\tb", "a\tb"},
        // every line end the edit shows as one
        {QString::fromUtf8("a\u2028b"), "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\n", "a\r\n"},
    };
    for (const auto& c : cases) {
        orbel_client_input dialog(false, 0, "t", c.given, nullptr);
        EXPECT_EQ(dialog.text(), c.back) << c.given.toStdString();
    }
    // What is typed or pasted keeps its no-break spaces too, and they count
    // as one unit each against the maximum.
    orbel_client_input typed(false, 4, "t", "", nullptr);
    control<QPlainTextEdit>(&typed, "1038")->insertPlainText(QString::fromUtf8("1\u00A0234"));
    EXPECT_EQ(typed.text(), QString::fromUtf8("1\u00A023"));
}

TEST(Input, MaximumHoldsForTypingAndPasting) {
    orbel_test_app();
    orbel_client_input dialog(false, 5, "t", "abcdefgh", nullptr);
    auto* edit = control<QPlainTextEdit>(&dialog, "1038");
    EXPECT_EQ(dialog.text(), "abcdefgh");  // the document's own text stays whole
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, "xyz");
    edit->insertPlainText("123");
    EXPECT_EQ(dialog.text(), "abcdefgh");
    for (int i = 0; i < 4; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, "xyz");
    EXPECT_EQ(dialog.text(), "abcdx");
    // A paste in the middle loses its own tail, not the text after it.
    edit->setPlainText("ab");
    QTextCursor c = edit->textCursor();
    c.setPosition(1);
    edit->setTextCursor(c);
    edit->insertPlainText("123456");
    EXPECT_EQ(dialog.text(), "a123b");

    // The document gets a line break as CR LF, two of its units.
    orbel_client_input lines(false, 10, "t", "", nullptr);
    auto* typed = control<QPlainTextEdit>(&lines, "1038");
    QTest::keyClicks(typed, "abcd");
    control<QPushButton>(&lines, "1097")->click();
    QTest::keyClicks(typed, "efghijkl");
    EXPECT_EQ(lines.text(), "abcd\r\nefgh");
    for (int i = 0; i < 4; ++i) QTest::keyClick(typed, Qt::Key_Backspace);
    QTest::keyClicks(typed, "xyz");
    control<QPushButton>(&lines, "1097")->click();  // one unit left: the break does not go in
    EXPECT_EQ(lines.text(), "abcd\r\nxyz");
}

// A prefilled text opens selected, so typing replaces it; an empty edit
// takes what is typed as it is.
TEST(Input, PrefilledTextOpensSelected) {
    orbel_test_app();
    struct {
        QString text, typed, result;
    } cases[] = {
        {"abcdefghijklm", "第一行", "第一行"},
        {"one\r\ntwo", "x", "x"},
        {"", "abc", "abc"},
    };
    for (auto& c : cases) {
        orbel_client_input dialog(false, 0, "t", c.text, nullptr);
        dialog.show();
        auto* edit = control<QPlainTextEdit>(&dialog, "1038");
        EXPECT_EQ(edit->textCursor().selectedText().size(), orbel_lf_lines(c.text).size());
        if (const char* dir = std::getenv("VUX_SHOT_DIR"); dir && &c == &cases[0])
            dialog.grab().save(QString(dir) + "/input_prefilled.png");
        // Typed as an input method hands it over: one key event with the text.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.typed);
        QCoreApplication::sendEvent(edit, &typed);
        EXPECT_EQ(dialog.text(), c.result) << c.text.toStdString();
    }
}

}  // namespace
