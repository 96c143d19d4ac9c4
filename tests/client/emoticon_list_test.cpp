/*
 * Tests the emoticon grid. A code list is split into codes, one for each opening bracket, and each
 * code runs to the next closing bracket or to the end. Picture names come from an index, and cell
 * positions come from the widget width. A mouse press and release on the grid replaces the
 * selected text in a linked editor. A fake source supplies the list and pictures from memory, and
 * the fixture builds a 300-pixel-wide grid over an editor with "world" selected.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>
#include <map>

#include "client/orbel_test_support.h"
#include "gui/orbel_emoticon_list.h"

namespace {

// codes() returns the stored list unchanged, and picture() returns an empty array for any name not
// in data, which the grid then treats as a cell without a picture.
struct fake_source : orbel_emoticon_source {
    std::string list;
    std::map<std::string, QByteArray> data;
    std::string codes() override { return list; }
    QByteArray picture(const std::string& name) override {
        auto it = data.find(name);
        return it == data.end() ? QByteArray() : it->second;
    }
};

// The picture is opaque and one exact colour, so the rendering test can compare a cell's centre
// pixel against (0, 200, 0) with no tolerance.
QByteArray green_png() {
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(QColor(0, 200, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The cases show that a bracket inside another bracket starts its own code, an unclosed code runs
// to the end of the list, and text outside brackets is dropped. Picture names pad the index to
// three digits.
TEST(EmoticonList, OneCodePerOpeningBracket) {
    struct {
        const char* list;
        std::vector<std::string> codes;
    } cases[] = {
        {"[a][bb]", {"[a]", "[bb]"}},
        {"abc", {}},
        {"", {}},
        {"[a][b", {"[a]", "[b"}},
        {"x[a]y[]", {"[a]", "[]"}},
        {"[[a]]", {"[[a]", "[a]"}},
        {"[", {"["}},
        {"]][x]", {"[x]"}},
    };
    for (auto& c : cases) EXPECT_EQ(orbel_emoticon_codes(c.list), c.codes) << c.list;
    EXPECT_EQ(orbel_emoticon_picture_name(0), "em000.png");
    EXPECT_EQ(orbel_emoticon_picture_name(42), "em042.png");
    EXPECT_EQ(orbel_emoticon_picture_name(123), "em123.png");
}

// Cells are 24 px on a 32 px pitch, starting 8 px down. At width 300 the grid fits nine columns
// spanning 280 px, so the offset is 10 and index 8 sits at 10 + 8 * 32 = 266. At width 0 one
// column is offset (0 - 24) / 2 = -12.
TEST(EmoticonList, CellsOnTheirPitch) {
    struct {
        int width, index;
        QRect cell;
    } cases[] = {
        {300, 0, {10, 8, 24, 24}},                               // 9 columns, offset (300 - 216 - 64) / 2
        {300, 8, {266, 8, 24, 24}}, {300, 9, {10, 40, 24, 24}},  // second row
        {30, 0, {3, 8, 24, 24}},                                 // under 40 px: one column
        {30, 2, {3, 72, 24, 24}},   {0, 1, {-12, 40, 24, 24}},
    };
    for (auto& c : cases) EXPECT_EQ(orbel_emoticon_cell(c.width, c.index), c.cell) << c.width << " " << c.index;
}

struct GridFixture : ::testing::Test {
    fake_source source;
    QPlainTextEdit edit;
    std::unique_ptr<orbel_emoticon_list> grid;

    void SetUp() override {
        orbel_test_app();
        // the second code with U+1F600 as the engine writes it, each
        // surrogate in three bytes of its own
        source.list = "[smile][cry\xED\xA0\xBD\xED\xB8\x80][wave]";
        source.data["em000.png"] = green_png();
        source.data["em002.png"] = green_png();
        grid = std::make_unique<orbel_emoticon_list>(&source, &edit);
        // The width must stay 300 so that centre() computes the same cells as the grid does.
        grid->resize(300, 80);
        edit.setPlainText("hello world");
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(6);
        cursor.setPosition(11, QTextCursor::KeepAnchor);  // "world" selected
        edit.setTextCursor(cursor);
    }
    QPoint centre(int i) const { return orbel_emoticon_cell(300, i).center(); }
};

// A press on a cell records its index, and a release on the same cell writes that cell's code over
// the selection, then resets pressed() to -1.
TEST_F(GridFixture, ClickOnOneCellReplacesTheSelection) {
    QTest::mousePress(grid.get(), Qt::LeftButton, {}, centre(1));
    EXPECT_EQ(grid->pressed(), 1);
    QTest::mouseRelease(grid.get(), Qt::LeftButton, {}, centre(1));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("hello [cry\U0001F600]"));
    EXPECT_EQ(grid->pressed(), -1);
}

TEST_F(GridFixture, ReleaseElsewhereInsertsNothing) {
    QTest::mousePress(grid.get(), Qt::LeftButton, {}, centre(0));
    QTest::mouseRelease(grid.get(), Qt::LeftButton, {}, centre(2));
    EXPECT_EQ(edit.toPlainText(), "hello world");
    // The point (2, 2) lies above and to the left of the first cell at (10, 8), so the press hits
    // no cell.
    QTest::mousePress(grid.get(), Qt::LeftButton, {}, QPoint(2, 2));  // between cells
    EXPECT_EQ(grid->pressed(), -1);
    QTest::mouseRelease(grid.get(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(edit.toPlainText(), "hello world");
}

// A cell with a picture has no frame around it. A cell without one shows white inside and a red
// frame one pixel outside its rectangle.
TEST_F(GridFixture, MissingPictureShowsTheRedFrameOnly) {
    const QImage shot = grid->grab().toImage();
    if (const char* dir = std::getenv("VUX_SHOT_DIR")) shot.save(QString(dir) + "/emoticon_grid.png");
    const QRect with = orbel_emoticon_cell(300, 0), without = orbel_emoticon_cell(300, 1);
    EXPECT_EQ(shot.pixelColor(with.center()), QColor(0, 200, 0));
    EXPECT_EQ(shot.pixelColor(with.left() - 1, with.top() - 1), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(without.center()), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(without.left() - 1, without.top() + 5), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(without.right() + 1, without.bottom() + 1), QColor(Qt::red));
}

// A list with no opening bracket yields no cells, so cell_at returns -1 even where the first cell
// would sit.
TEST(EmoticonList, ListWithoutCodesIsAnEmptyGrid) {
    orbel_test_app();
    fake_source source;
    source.list = "no codes here";
    QPlainTextEdit edit;
    orbel_emoticon_list grid(&source, &edit);
    grid.resize(100, 50);
    EXPECT_EQ(grid.count(), 0);
    EXPECT_EQ(grid.cell_at(orbel_emoticon_cell(100, 0).center()), -1);
}

}  // namespace
