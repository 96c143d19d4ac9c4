/*
 * Tests the layout arithmetic of vux_metrics on metric screens of several sizes, comparing each
 * rectangle with an expected "left,top WxH" string. It covers the screen strips, panels and scroll
 * tracks, then menu and menu item rectangles for each style. It also covers document values that
 * are zero, hidden, oversized or packed into 24 bits, and command bar slots placed by alignment.
 * The helpers turn rectangles into text and build menus whose layout fields are fixed, so only the
 * style and the item count vary between rows.
 */
#include <gtest/gtest.h>
#include <sstream>
#include "markup/model/vux_extent.h"
#include "markup/model/vux_menu.h"
#include "markup/runtime/vux_metrics.h"
#include "metrics_screen.h"

namespace {

using screen = metrics_screen;

// Expected values are written as strings so a failing check shows all four edges at once; a bar at
// 0,294 of 240 by 26 reads "0,294 240x26".
std::string text(const vux_rect& r) {
    std::ostringstream o;
    o << r.left() << "," << r.top() << " " << r.width() << "x" << r.height();
    return o.str();
}

// Layout fields stay the same for every row, so any difference in the expected menu rectangles
// comes from the style or the number of commands.
vux_menu menu_of(int32_t style, int32_t items) {
    vux_menu m;
    m.style = style;
    m.layout_1 = 100;  // width
    m.layout_2 = 2;    // gap
    m.layout_3 = 4;    // right margin
    m.layout_4 = 8;    // vertical margin
    m.layout_5 = 3;    // top inset
    m.layout_6 = 5;    // bottom inset
    for (int i = 0; i < items; ++i) m.commands.append(std::make_unique<vux_element_command>());
    return m;
}

}  // namespace

// On 240x320 the bars are 26 high, so the client runs from 26 to 294 (height 268), and each screen
// without one strip keeps 294 of its height.
TEST(MetricsRects, ScreenStripsFollowTheScale) {
    struct row {
        int w, h;
        const char *title, *command, *client, *busy;
        const char *no_command, *no_title;  // the screen less one strip
        const char* centred_panel;          // panel 1: title-bar high, centred
        // Tracks of the client rectangle, metric 1 wide (4 units): trimmed
        // by half that at both ends; shifted, first moved in by that half.
        const char *track_v, *shifted_v, *track_h, *shifted_h;
    };
    // Bars: text height 12 + scaled entry 4 (title) or 9 (command).
    const row rows[] = {
        {240, 320, "0,0 240x26", "0,294 240x26", "0,26 240x268", "60,300 120x13", "0,0 240x294", "0,26 240x294",
         "0,147 240x26", "236,28 4x264", "234,28 4x264", "2,290 236x4", "2,288 236x4"},
        {480, 640, "0,0 480x40", "0,600 480x40", "0,40 480x560", "120,607 240x26", "0,0 480x600", "0,40 480x600",
         "0,300 480x40", "472,44 8x552", "468,44 8x552", "4,592 472x8", "4,588 472x8"},
        {300, 300, "0,0 300x25", "0,275 300x25", "0,25 300x250", "75,279 150x16", "0,0 300x275", "0,25 300x275",
         "0,137 300x25", "295,27 5x246", "293,27 5x246", "2,270 296x5", "2,268 296x5"},
    };
    // Each row is checked in full, so one wrong strip does not hide later failures on the same
    // screen.
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        screen s(r.w, r.h);
        EXPECT_EQ(text(s.m.title_bar_rect()), r.title);
        EXPECT_EQ(text(s.m.command_bar_rect()), r.command);
        EXPECT_EQ(text(s.m.client_rect()), r.client);
        EXPECT_EQ(text(s.m.busy_rect()), r.busy);
        EXPECT_EQ(text(s.m.without_command_bar()), r.no_command);
        EXPECT_EQ(text(s.m.without_title_bar()), r.no_title);
        // The outer panels coincide with the title and command bars; only the middle one is
        // centred.
        EXPECT_EQ(text(s.m.panel(0)), r.title);
        EXPECT_EQ(text(s.m.panel(1)), r.centred_panel);
        EXPECT_EQ(text(s.m.panel(2)), r.command);
        // For 240x320 the vertical track is 4 wide at the right edge (236) and trimmed by 2 at
        // each end: top 26+2=28, height 268-4=264; shifted, it moves 2 further in to 234.
        const vux_rect c = s.m.client_rect();
        EXPECT_EQ(text(s.m.scroll_track(c, true, false)), r.track_v);
        EXPECT_EQ(text(s.m.scroll_track(c, true, true)), r.shifted_v);
        EXPECT_EQ(text(s.m.scroll_track(c, false, false)), r.track_h);
        EXPECT_EQ(text(s.m.scroll_track(c, false, true)), r.shifted_h);
    }
}

TEST(MetricsRects, OneMenuRectanglePerStyle) {
    screen s(240, 320);  // row height 12 + 2 x 7 = 26, metric 11 = 6, client 26..294
    struct row {
        int32_t style;
        const char* rect;
        const char* item_1;
    };
    const row rows[] = {
        {0, "0,204 240x90", "6,236 228x26"},   {2, "0,204 240x90", "6,236 228x26"},
        {3, "0,115 240x90", "6,147 228x26"},   {4, "0,124 240x90", "6,156 228x26"},
        {5, "24,222 192x72", "90,228 60x60"},  {6, "10,94 220x132", "22,144 196x32"},
        {7, "136,34 100x102", "142,71 88x26"}, {8, "136,210 100x102", "142,247 88x26"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE("style " + std::to_string(r.style));
        const vux_menu m = menu_of(r.style, 3);
        // Every style gets the same anchor point and three commands, and item 1 is the middle
        // command.
        const vux_rect at = s.m.menu_rect(m, 100, 120);
        EXPECT_EQ(text(at), r.rect);
        EXPECT_EQ(text(s.m.menu_item_rect(m, at, 1)), r.item_1);
    }
}

TEST(MetricsRects, DocumentValuesCannotBreakTheMenuArithmetic) {
    screen s(240, 320);
    // A style 7 or 8 menu with nothing visible is empty, not negative.
    for (int32_t style : {7, 8}) EXPECT_TRUE(s.m.menu_rect(menu_of(style, 0)).is_empty());
    vux_menu hidden = menu_of(7, 2);
    // Hiding every command must give the same empty rectangle as a menu with no commands.
    hidden.command(0)->hidden = hidden.command(1)->hidden = 1;
    EXPECT_TRUE(s.m.menu_rect(hidden).is_empty());

    // Metric 19 (entry 24) 0 or wider than the screen: one column at least.
    for (int32_t cell : {0, 1000}) {
        // On this screen a value of 0 gives 228 columns and a value of 1000 gives exactly one,
        // never zero columns.
        s.m.set_metric(0, 25, cell);
        EXPECT_EQ(s.m.grid_columns(), cell == 0 ? 228 : 1);
        const vux_menu grid = menu_of(5, 3);
        const vux_rect at = s.m.menu_rect(grid);
        EXPECT_FALSE(at.is_empty());
        EXPECT_GE(s.m.menu_item_rect(grid, at, 2).width(), 1);
    }

    // Extent values are the low 24 bits, unsigned; scaling them is 64-bit.
    screen big(480, 640);
    vux_extent x;
    // With every low bit set, the stored value must read back as 0xFFFFFF rather than a negative
    // number, and doubling it on the 480x640 screen must keep the full value.
    x.entries.append(int32_t(25u << 24 | 0xFFFFFFu));
    big.m.apply_extent(x);
    EXPECT_EQ(big.m.entry(24), 0xFFFFFF);
    EXPECT_EQ(big.m.metric(19), 2 * 0xFFFFFF);
}

TEST(MetricsRects, CommandBarSlotsByAlignment) {
    const vux_rect bar(0, 294, 240, 26);
    // The y of 296 lies 2 below the bar's top of 294, and the three alignments place the same slot
    // 62 apart.
    const char* want[] = {"60,296 50x20", "122,296 50x20", "184,296 50x20"};
    for (int32_t align = 1; align <= 3; ++align)
        EXPECT_EQ(text(vux_metrics::slot_rect(bar, 1, 2, align, 50, 20, 4, 6, 2)), want[align - 1]) << align;
}
