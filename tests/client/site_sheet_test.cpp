// The site sheet and the home-page editor as windows: the setup check that
// keeps its page, keys that must not end the sheet, the wizard's path, the
// picture controls and the home page's buttons.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QWizard>

#include "client/controls/orbel_static_picture.h"
#include "client/sheet/orbel_homepage.h"
#include "client/sheet/orbel_site_sheet.h"
#include "client/sheet/orbel_site_type.h"
#include "gui/orbel_settings.h"
#include "orbel_test_support.h"

namespace {

// Builds a site whose number, "13800000000", passes orbel_site_setup::check (see setup_check in
// the values tests), so sheets opened on it start with a valid setup page.
vux_desktop_site named_site() {
    vux_desktop_site s;
    s.name = "Demo";
    s.activation_number = "13800000000";
    s.columns = 0x2;
    return s;
}

// Looks a child up by object name and records a non-fatal failure that names the id when it is
// absent. T defaults to QLineEdit, so control(page, "1030") yields an edit and other controls need
// the type spelled out.
template <class T = QLineEdit>
T* control(QWidget* page, const char* id) {
    T* w = page->findChild<T*>(QLatin1String(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// Closing after the write flushes the bytes to disk before the sheet reads the file by name. The
// QTemporaryFile must outlive every use of the returned name, since by default it deletes the file
// when destroyed.
QString file_with(QTemporaryFile& f, const QByteArray& bytes) {
    f.open();
    f.write(bytes);
    f.close();
    return f.fileName();
}

class SiteSheetTest : public ::testing::Test {
protected:
    // Settings are cleared before each test because accepting a sheet can write the profile
    // telephone (checked at the end of the first test), and that value would otherwise reach later
    // sheets.
    void SetUp() override { orbel_test_clear_settings(); }
    // Shows the sheet's window and makes it the active one, so the focus
    // can be looked at.
    void show(QWidget* w) {
        w->show();
        w->activateWindow();
        // The focus checks that follow only hold once the window is active; until then no child
        // reports hasFocus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    orbel_test_ui ui;
};

// The fifth constructor argument is a site to copy from and the sixth asks for new-site mode; with
// neither, the sheet is a tabbed dialog rather than a wizard.
TEST_F(SiteSheetTest, setup_check_keeps_its_page_with_the_focus) {
    const vux_desktop_site site = named_site();
    orbel_site_sheet sheet(nullptr, QStringLiteral("管理名"), "k1", site, nullptr, false);
    ASSERT_FALSE(sheet.is_wizard());
    QDialog* w = sheet.window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("管理名"));
    show(w);
    auto* tabs = w->findChild<QTabWidget*>();
    ASSERT_EQ(tabs->count(), 3);  // no type page outside new-site mode
    auto* title = control(sheet.setup(), "1030");
    auto* number = control(sheet.setup(), "1024");
    EXPECT_TRUE(title->hasFocus()) << "the sheet opens in its first field";

    // Leaving the page with an empty number.
    number->clear();
    // Switching away from the setup tab runs the setup check; on failure the tab switch is undone
    // and focus moves to the control the check names, here the number field "1024".
    tabs->setCurrentWidget(sheet.share());
    ASSERT_EQ(ui.messages, QStringList{QStringLiteral("激活手机号不能为空!")});
    EXPECT_EQ(tabs->currentWidget(), sheet.setup());
    EXPECT_TRUE(number->hasFocus());

    // "12345" is too short to pass the check. The button named "1" runs the same check, and on
    // failure the dialog stays open with focus on the field at fault.
    number->setText("12345");
    control<QPushButton>(w, "1")->click();
    EXPECT_EQ(ui.messages.last(), QStringLiteral("请输入一个合法的激活手机号!"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(number->hasFocus());

    number->setText("13900000000");
    // With the number valid again, a title of blanks fails instead: the check trims the title, so
    // "  " counts as empty.
    title->setText("  ");
    tabs->setCurrentWidget(sheet.column());
    EXPECT_EQ(ui.messages.last(), QStringLiteral("显示标题不能为空!"));
    EXPECT_EQ(tabs->currentWidget(), sheet.setup());
    EXPECT_TRUE(title->hasFocus());

    // Enter and Esc end nothing, from an edit or from the dialog.
    title->setText("New");
    // Each key goes to the edit and to the dialog itself. The dialog still being visible
    // afterwards shows that neither Return, Enter nor Escape reaches accept or reject.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(title, key);
        QTest::keyClick(w, key);
    }
    EXPECT_TRUE(w->isVisible());
    // The message count is taken now, so the test can show that the tab switch and the click below
    // raise no further message once both fields are valid.
    const int shown = int(ui.messages.size());
    tabs->setCurrentWidget(sheet.column());
    EXPECT_EQ(tabs->currentWidget(), sheet.column());
    control<QPushButton>(w, "1")->click();
    EXPECT_EQ(ui.messages.size(), shown);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const auto update = sheet.collect_update();
    // Traced against the values tests: 0x80000 appears even for an untouched site, 0x40 comes from
    // the title changing to "New", and 0x1000 from the number changing to 13900000000.
    EXPECT_EQ(update->change_mask, 0x40 | 0x1000 | 0x80000);
    // The changed number is the profile's telephone from now on.
    EXPECT_EQ(orbel_read_setting_text(orbel_key_telephone), QStringLiteral("13900000000"));
}

TEST_F(SiteSheetTest, wizard_of_a_new_site_checks_setup_then_takes_a_preset) {
    const vux_desktop_site fresh;
    // A default site in new-site mode gets a wizard, and its page order is setup, type, column,
    // then share.
    orbel_site_sheet sheet(nullptr, QStringLiteral("新站"), "k2", fresh, nullptr, true);
    ASSERT_TRUE(sheet.is_wizard());
    auto* wizard = qobject_cast<QWizard*>(sheet.window());
    ASSERT_NE(wizard, nullptr);
    show(wizard);
    EXPECT_TRUE(control(sheet.setup(), "1030")->hasFocus()) << "the wizard opens in its first field";
    // "12324" is the button this test uses to advance; "12323" and "12325" are checked below for
    // visibility on each page.
    auto* next = control<QPushButton>(wizard, "12324");
    EXPECT_FALSE(control<QPushButton>(wizard, "12323")->isVisible());  // no Back on the first page
    EXPECT_TRUE(next->isVisible());
    next->click();
    // Next runs the same setup check as the tabbed sheet. The wizard stays on page 0 and focus
    // goes back to the title.
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("显示标题不能为空!")});
    EXPECT_EQ(wizard->currentId(), 0);
    EXPECT_TRUE(control(sheet.setup(), "1030")->hasFocus());

    control(sheet.setup(), "1030")->setText(QStringLiteral("跑团"));
    control(sheet.setup(), "1024")->setText("13800000000");
    QTest::keyClick(control(sheet.setup(), "1024"), Qt::Key_Return);  // Enter is not Next
    EXPECT_EQ(wizard->currentId(), 0);
    next->click();
    // The type page exists only in new-site mode without a copy source (compare the copy test,
    // where type() is null).
    ASSERT_EQ(wizard->currentPage()->findChild<orbel_site_type*>(), sheet.type());
    control<QPushButton>(sheet.type(), "1115")->click();  // "大型商家" moves on
    ASSERT_EQ(wizard->currentPage()->findChild<orbel_site_column*>(), sheet.column());
    // These boxes show the columns preset 1115 has just written into the column page's values.
    EXPECT_TRUE(control<QCheckBox>(sheet.column(), "1096")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(sheet.column(), "1022")->isChecked());
    EXPECT_TRUE(control<QPushButton>(wizard, "12323")->isVisible());
    next->click();
    ASSERT_EQ(wizard->currentPage()->findChild<orbel_site_share*>(), sheet.share());
    EXPECT_TRUE(control<QCheckBox>(sheet.share(), "1041")->isChecked());
    auto* finish = control<QPushButton>(wizard, "12325");
    ASSERT_TRUE(finish->isVisible());
    finish->click();
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    const auto update = sheet.collect_update();
    // Compared with the first test, 0x2 and 0x20 come from the preset; the "大型商家" case in the
    // values tests shows that preset alone yielding 0x2 | 0x20.
    EXPECT_EQ(update->change_mask, 0x2 | 0x20 | 0x40 | 0x1000 | 0x80000);
    EXPECT_EQ(update->columns, 0x1 | 0x2 | 0x8);
    // These options equal preset 1115's share options in every_preset, so the share page's choices
    // reach the site's options.
    EXPECT_EQ(update->options, 0x8 | 0x20);
}

TEST_F(SiteSheetTest, copy_of_a_site_sends_its_values_and_contacts_anew) {
    vux_desktop_site source = named_site();
    // The source is activated, yet the status label below stays empty.
    source.activated = 1;
    source.brush.opacity = 10;
    source.members.append_entry(u"甲", "0123456789abcdef0123456789abcdef", "138****0001");
    source.members.append_entry(u"乙", "fedcba9876543210fedcba9876543210", "138****0002");
    source.managers.append_entry(u"丙", "00112233445566778899aabbccddeeff", "138****0003");
    // Entry states are zeroed on the source so the test can show the update resetting them, not
    // copying them.
    for (int32_t i = 0; i < 2; ++i) source.members.set_state(i, 0);  // as the service holds them
    const vux_desktop_site fresh;                                    // the site just created
    orbel_site_sheet sheet(nullptr, "copy", "k3", fresh, &source, true);
    EXPECT_TRUE(sheet.is_wizard());
    EXPECT_EQ(sheet.type(), nullptr);  // a copy is not set up from a preset
    EXPECT_TRUE(control<QLabel>(sheet.setup(), "1032")->text().isEmpty());
    // No window is shown: the copied values are in the sheet from construction, so collect_update
    // alone reports them.
    const auto update = sheet.collect_update();
    // No 0x2 bit is expected, because a copy does not go through a preset. Only the two lists that
    // hold entries are counted; waiters are empty and stay so.
    EXPECT_EQ(update->change_mask, 0x20 | 0x40 | 0x1000 | 0x80000 | 0x100000 | 0x200000);
    EXPECT_EQ(update->name.str(), "Demo");
    EXPECT_EQ(update->brush.opacity, 10);
    ASSERT_EQ(update->members.entry_count(), 2);
    EXPECT_EQ(update->members.state_of(0), 1);  // sent as new entries
    EXPECT_EQ(update->managers.entry_count(), 1);
    EXPECT_EQ(update->waiters.entry_count(), 0);
}

TEST_F(SiteSheetTest, tray_picture_controls_tray_only) {
    const vux_desktop_site site = named_site();
    orbel_site_sheet sheet(nullptr, "m", "k1", site, nullptr, false);
    orbel_site_setup* setup = sheet.setup();
    auto* tray_only = control<QCheckBox>(setup, "1110");
    auto* tray = control<orbel_static_picture>(setup, "1108");
    // The tray-only box is disabled until a tray picture exists, and it is disabled again when the
    // picture is cleared.
    EXPECT_FALSE(tray_only->isEnabled());  // no tray picture yet

    QTemporaryFile good, broken, empty;
    // Each click on "1109" takes the next name from this list: first the good file, then the
    // broken one, then the empty one.
    ui.file_names = {file_with(good, orbel_test_png(720, 320, Qt::blue)),
                     // A PNG signature over bytes that decode to nothing.
                     file_with(broken, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x')), file_with(empty, {})};
    control<QPushButton>(setup, "1109")->click();
    EXPECT_EQ(ui.titles.last(), QStringLiteral("自定义托盘"));
    EXPECT_EQ(ui.filters.last(), QStringLiteral("托盘文件(*.jpg *.png)"));
    const QByteArray chosen = tray->bytes();
    ASSERT_FALSE(chosen.isEmpty());
    // The 720×320 source comes back at 360×160, half of each side.
    EXPECT_EQ(QImage::fromData(chosen).size(), QSize(360, 160));
    EXPECT_TRUE(tray_only->isEnabled());
    // The box is checked here, so the test can show that the two failed loads leave it checked.
    tray_only->click();

    control<QPushButton>(setup, "1109")->click();  // the broken one: kept the picture
    EXPECT_EQ(ui.messages.last(), QStringLiteral("不支持的托盘文件格式!"));
    EXPECT_EQ(tray->bytes(), chosen);
    control<QPushButton>(setup, "1109")->click();
    EXPECT_EQ(ui.messages.last(), QStringLiteral("托盘文件不能为空!"));
    EXPECT_EQ(tray->bytes(), chosen);
    EXPECT_TRUE(tray_only->isChecked());

    // "1106" clears the picture; the tray-only box then loses both its check and its enabled
    // state.
    control<QPushButton>(setup, "1106")->click();
    EXPECT_TRUE(tray->bytes().isEmpty());
    EXPECT_FALSE(tray_only->isChecked());
    EXPECT_FALSE(tray_only->isEnabled());
}

TEST_F(SiteSheetTest, column_page_controls) {
    vux_desktop_site site = named_site();
    // With option 0x80 set, the pinned box shows checked but cannot be changed, and the setup
    // page's combo "1099" is disabled.
    site.options = 0x80;  // pinned
    orbel_site_sheet sheet(nullptr, "m", "k1", site, nullptr, false);
    auto* pinned = control<QCheckBox>(sheet.setup(), "1098");
    EXPECT_TRUE(pinned->isChecked());
    EXPECT_FALSE(pinned->isEnabled());
    EXPECT_FALSE(control<QComboBox>(sheet.setup(), "1099")->isEnabled());

    orbel_site_column* column = sheet.column();
    // The column page keeps these controls but hides them in this sheet.
    for (const char* hidden : {"1081", "1102", "1080", "1101", "1023", "1103", "1024", "1104", "1025", "1105", "1063"})
        EXPECT_TRUE(column->findChild<QWidget*>(QLatin1String(hidden))->isHidden()) << hidden;
    auto* slider = control<QSlider>(column, "1099");
    auto* label = control<QLabel>(column, "1100");
    // Only the two ends of the slider get words; any value between them shows as a percentage.
    const std::pair<int, const char16_t*> shown[] = {{0, u"全透明"}, {37, u"37%"}, {100, u"不透明"}};
    for (const auto& [value, text] : shown) {
        slider->setValue(value);
        EXPECT_EQ(label->text(), QString::fromUtf16(text));
    }
    // Matches the column rule {0x40, 0x2, 1093, on} -> options 0x4: checking 1093 also turns on
    // 1022 and takes 0x2, which 1064 shows, away.
    control<QCheckBox>(column, "1093")->click();
    EXPECT_TRUE(control<QCheckBox>(column, "1022")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(column, "1064")->isChecked());
    // Unchecking 1022 clears every sub-option, so 1093 follows it off, as in the rule {0x40,
    // 0x1|0x4, 1022, off} -> 0/0.
    control<QCheckBox>(column, "1022")->click();
    EXPECT_FALSE(control<QCheckBox>(column, "1093")->isChecked());

    // Any share option switches sharing on too, as in the rule {false, 0, 1051, on} -> sharing on.
    control<QCheckBox>(sheet.share(), "1051")->click();
    EXPECT_TRUE(control<QCheckBox>(sheet.share(), "1041")->isChecked());
    // "1011" is the share page's hidden "apply" box, holding bit 0x1000 in the share rules.
    EXPECT_TRUE(sheet.share()->findChild<QWidget*>("1011")->isHidden());
}

TEST_F(SiteSheetTest, home_page_buttons) {
    vux_desktop_site site;
    orbel_homepage editor(QStringLiteral("河畔"), site);
    EXPECT_EQ(editor.objectName(), "138");
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("主页 - 河畔"));
    auto* test_page = control<QPushButton>(&editor, "1028");
    auto* map = control<QPushButton>(&editor, "1067");
    // Both buttons stay disabled while their fields are empty.
    EXPECT_FALSE(test_page->isEnabled());
    EXPECT_FALSE(map->isEnabled());

    // Any text enables the button, but test_url refuses a javascript address, so the click opens
    // nothing.
    control(&editor, "1031")->setText("javascript:alert(1)");
    ASSERT_TRUE(test_page->isEnabled());
    test_page->click();
    EXPECT_TRUE(ui.urls.isEmpty());
    // A text without a scheme is opened as http.
    control(&editor, "1031")->setText("example.com");
    test_page->click();
    ASSERT_EQ(ui.urls.size(), 1);
    EXPECT_EQ(ui.urls.last(), QUrl("http://example.com"));

    // The map button needs both coordinate fields filled.
    control(&editor, "1053")->setText("116.4");
    EXPECT_FALSE(map->isEnabled());  // one coordinate is no position
    control(&editor, "1054")->setText("39.9");
    ASSERT_TRUE(map->isEnabled());
    map->click();
    // "1053" holds the longitude and "1054" the latitude, but q lists latitude first: 39.9,116.4.
    EXPECT_EQ(ui.urls.last().query(), QStringLiteral("hl=zh&mrt=loc&q=39.9,116.4"));
    // 200 lies beyond the longitude bound of 180, so the click fails check_coordinate and the
    // count of opened pages stays at 2.
    control(&editor, "1053")->setText("200");
    map->click();  // a bad coordinate opens nothing
    EXPECT_EQ(ui.urls.size(), 2);
    // Pages the browser cannot open are named in a message.
    control(&editor, "1053")->setText("116.4");
    // With opening made to fail, each button shows orbel_web_page_failed_text for its own page, in
    // click order.
    ui.urls_open = false;
    ui.messages.clear();
    test_page->click();
    map->click();
    EXPECT_EQ(ui.messages, QStringList({orbel_web_page_failed_text(QUrl("http://example.com")),
                                        orbel_web_page_failed_text(ui.urls.last())}));
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("q=39.9,116.4")));
    ui.urls_open = true;
    // The bad longitude is put back so that the OK checks at the end fail on it first.
    control(&editor, "1053")->setText("200");

    // "按地址检索" starts the lookup from the address typed here.
    control(&editor, "1066")->setText(QStringLiteral("北京"));
    QString looked_up;
    // The timer is queued before the click because the lookup runs as a modal dialog whose event
    // loop blocks the click. The timer fires inside that loop, reads the address passed in
    // ("1038"), and closes the dialog with button "2".
    QTimer::singleShot(0, [&] {
        QWidget* lookup = QApplication::activeModalWidget();
        ASSERT_NE(lookup, nullptr);
        EXPECT_EQ(lookup->objectName(), "122");
        looked_up = control(lookup, "1038")->text();
        control<QPushButton>(lookup, "2")->click();
    });
    control<QPushButton>(&editor, "1051")->click();
    EXPECT_EQ(looked_up, QStringLiteral("北京"));
    control(&editor, "1066")->clear();

    // The editor is shown and activated so the focus checks after each failed OK hold.
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    // OK checks longitude before latitude. Longitude 200 fails first, and focus goes to its field.
    control<QPushButton>(&editor, "1")->click();
    EXPECT_EQ(ui.messages.last(), QStringLiteral("经度数据超出范围！"));
    EXPECT_TRUE(control(&editor, "1053")->hasFocus());
    control(&editor, "1053")->setText("116.4");
    // -91 is outside the latitude bound of 90.
    control(&editor, "1054")->setText("-91");
    control<QPushButton>(&editor, "1")->click();
    EXPECT_EQ(ui.messages.last(), QStringLiteral("纬度数据超出范围！"));
    EXPECT_TRUE(control(&editor, "1054")->hasFocus());
    EXPECT_TRUE(editor.isVisible());
    control(&editor, "1054")->setText("39.9");
    control<QPushButton>(&editor, "1")->click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

}  // namespace
