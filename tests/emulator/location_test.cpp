/*
 * Tests the location dialog: OK closes it only once both latitude and longitude fields hold text,
 * then stores the pair in the settings, where the next dialog built from the stored location finds
 * it. A stored-location write also leaves the settings file readable by its owner only, and a
 * dialog opens with the prefilled latitude focused and selected.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "client/orbel_test_support.h"
#include "emulator/orbel_client_setup_location.h"
#include "gui/orbel_settings.h"

namespace {

TEST(Location, OkWaitsForBothFieldsThenStoresAndPrefillsTheNextOpen) {
    orbel_test_app();
    orbel_test_clear_settings();
    // With settings cleared, the stored location reads as zeros; the empty-field checks below
    // compare against this same text to show nothing was written.
    EXPECT_EQ(orbel_location_text(orbel_location_stored()), "0.000 0.000");

    orbel_client_setup_location dialog(orbel_location_stored());
    EXPECT_EQ(dialog.objectName(), "149");
    EXPECT_EQ(dialog.windowTitle(), "位置设置");
    auto* latitude = dialog.findChild<QLineEdit*>("1054");
    auto* longitude = dialog.findChild<QLineEdit*>("1105");
    auto* ok = dialog.findChild<QPushButton*>("1");
    ASSERT_TRUE(latitude && longitude && ok);
    EXPECT_EQ(latitude->text(), "0.000");

    struct {
        QString latitude, longitude;
    } empties[] = {{"", "1"}, {"1", ""}, {"", ""}};
    dialog.show();
    // Each case leaves at least one field empty, so OK must keep the dialog open and the stored
    // location unchanged.
    for (auto& e : empties) {
        latitude->setText(e.latitude);
        longitude->setText(e.longitude);
        ok->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(orbel_location_text(orbel_location_stored()), "0.000 0.000");
    }
    // A settings file others may read, as another program might leave it.
    {
        // The block ends the QSettings object, so the file is written before its permissions are
        // changed.
        QSettings other("__ORBEL", "Quellmark");
        other.setValue("__EMULATOR/probe", 1);
    }
    const QFileDevice::Permissions readable =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Group and others get read access here, so the check after OK shows that the location write
    // takes it away.
    ASSERT_TRUE(QFile::setPermissions(orbel_settings_file(), readable));
    latitude->setText("39.904");
    longitude->setText("116.407");
    ok->click();
    // It also holds the remembered password: the location's write leaves it
    // its owner's only.
    EXPECT_EQ(QFile::permissions(orbel_settings_file()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());

    orbel_client_setup_location next(orbel_location_stored());
    EXPECT_EQ(orbel_location_text(next.location()), "39.904 116.407");
    QSettings settings("__ORBEL", "Quellmark");
    EXPECT_EQ(settings.value("__EMULATOR/__LATITUDE").toString(), "39.904");
}

// The prefilled latitude opens with the focus and selected: what is typed
// replaces it.
TEST(Location, TypingReplacesThePrefilledLatitude) {
    orbel_test_app();
    orbel_client_setup_location dialog({"31.2", "121.5"});
    dialog.show();
    auto* latitude = dialog.findChild<QLineEdit*>("1054");
    ASSERT_TRUE(latitude);
    EXPECT_EQ(dialog.focusWidget(), latitude);
    // The typed text replaces the selected latitude, and the longitude stays as given.
    QTest::keyClicks(latitude, "30.1");
    EXPECT_EQ(orbel_location_text(dialog.location()), "30.1 121.5");
}

}  // namespace
