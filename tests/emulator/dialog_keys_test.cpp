// The device dialogs by keyboard alone: Enter on a focused push button does
// what a click on it does, Enter elsewhere what OK does, Escape cancels; the
// outcome seen in what the document is handed and what is stored.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "client/orbel_test_support.h"
#include "emulator/orbel_client_camera.h"
#include "emulator/orbel_client_device_dialogs.h"
#include "emulator/orbel_client_record.h"
#include "emulator/orbel_client_setup_location.h"
#include "emulator/vux_le_camera.h"
#include "fake_media.h"

namespace {

struct key_case {
    const char* control;
    Qt::Key key;
    QString expected;  // what the document is handed, or the dialog's state
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

void press(QDialog* dialog, const key_case& c) {
    auto* focus = dialog->findChild<QWidget*>(QLatin1String(c.control));
    ASSERT_NE(focus, nullptr) << c.control;
    focus->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focus, c.key, c.modifiers);
}

// How a dialog run on its own stands after the key.
QString ending(const QDialog& dialog) {
    if (dialog.isVisible()) return QStringLiteral("open");
    return dialog.result() == QDialog::Accepted ? QStringLiteral("accepted") : QStringLiteral("cancelled");
}

struct devices_fixture {
    orbel_test_ui ui;
    QTemporaryDir dir;
    QWidget client;
    std::unique_ptr<orbel_client_device_dialogs> devices;
    devices_fixture() {
        client.resize(314, 474);
        client.show();
        devices = std::make_unique<orbel_client_device_dialogs>(&client, devices_context(dir.path()));
    }
};

// The text input: 插入换行, and Ctrl+Enter in the edit, break the line and
// the input goes on; OK, and Enter in the edit, hand the text on; 取消 and
// Escape hand nothing.
TEST(DeviceDialogKeys, TextInput) {
    const key_case cases[] = {
        {"1097", Qt::Key_Return, "open, text ab\n"},
        {"1", Qt::Key_Return, "text ab"},
        {"2", Qt::Key_Return, "nothing"},
        {"1038", Qt::Key_Return, "text ab"},
        {"1038", Qt::Key_Enter, "text ab"},
        {"1038", Qt::Key_Return, "open, text ab\n", Qt::ControlModifier},
        {"1038", Qt::Key_Enter, "open, text ab\n", Qt::ControlModifier | Qt::KeypadModifier},
        {"1038", Qt::Key_Return, "text ab", Qt::ShiftModifier},
        {"1", Qt::Key_Return, "text ab", Qt::ControlModifier},
        {"2", Qt::Key_Return, "nothing", Qt::ControlModifier},
        {"1038", Qt::Key_Escape, "nothing"},
        {"1097", Qt::Key_Escape, "nothing"},
    };
    for (const key_case& c : cases) {
        devices_fixture f;
        std::vector<std::optional<QString>> got;
        f.devices->open_text_input(false, 0, "标题", "ab", [&got](std::optional<QString> v) { got.push_back(v); });
        QDialog* dialog = f.devices->text_dialog();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPlainTextEdit*>("1038")->moveCursor(QTextCursor::End);
        press(dialog, c);
        QString seen;
        if (f.devices->text_dialog())
            seen = "open, text " + f.devices->text_dialog()->findChild<QPlainTextEdit*>("1038")->toPlainText();
        else if (got.size() == 1)
            seen = got[0] ? "text " + *got[0] : QStringLiteral("nothing");
        EXPECT_EQ(seen, c.expected) << c.control << " key " << c.key << " modifiers " << c.modifiers;
    }
}

// Tab and Shift+Tab leave the text and come back; Ctrl+Tab types a tab.
TEST(DeviceDialogKeys, TextInputLetsTabGo) {
    devices_fixture f;
    f.devices->open_text_input(false, 0, "标题", "ab", [](std::optional<QString>) {});
    QDialog* dialog = f.devices->text_dialog();
    ASSERT_NE(dialog, nullptr);
    auto* edit = dialog->findChild<QPlainTextEdit*>("1038");
    edit->moveCursor(QTextCursor::End);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(dialog->focusWidget()->objectName(), "1097");
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(dialog->focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(edit->toPlainText(), "ab\t");
    EXPECT_EQ(f.devices->text_dialog(), dialog);
}

// The location: OK, and Enter in a field, store the two values and hand them
// on; 取消 and Escape neither store nor hand anything.
TEST(DeviceDialogKeys, Location) {
    const key_case cases[] = {
        {"1", Qt::Key_Return, "39.9 116.4, stored 39.9 116.4"},
        {"2", Qt::Key_Return, "nothing, stored 0.000 0.000"},
        {"1054", Qt::Key_Return, "39.9 116.4, stored 39.9 116.4"},
        {"1105", Qt::Key_Enter, "39.9 116.4, stored 39.9 116.4"},
        {"1105", Qt::Key_Escape, "nothing, stored 0.000 0.000"},
        {"2", Qt::Key_Escape, "nothing, stored 0.000 0.000"},
    };
    for (const key_case& c : cases) {
        devices_fixture f;
        orbel_test_clear_settings();
        std::vector<std::optional<std::pair<QString, QString>>> got;
        f.devices->request_location("39.9", "116.4", [&got](auto v) { got.push_back(v); });
        QDialog* dialog = f.devices->location_dialog();
        ASSERT_NE(dialog, nullptr);
        press(dialog, c);
        ASSERT_EQ(got.size(), 1u) << c.control << " key " << c.key;
        const QString handed = got[0] ? got[0]->first + ' ' + got[0]->second : QStringLiteral("nothing");
        EXPECT_EQ(handed + ", stored " + orbel_location_text(orbel_location_stored()), c.expected)
            << c.control << " key " << c.key;
    }
}

// The camera: OK takes a picture (both buttons wait for it); 取消 and Escape
// end without one.
TEST(DeviceDialogKeys, Camera) {
    orbel_test_app();
    const key_case cases[] = {
        {"1", Qt::Key_Return, "grabbing"},
        {"2", Qt::Key_Return, "cancelled"},
        {"2", Qt::Key_Escape, "cancelled"},
        {"1", Qt::Key_Escape, "cancelled"},
    };
    for (const key_case& c : cases) {
        QTemporaryDir dir;
        orbel_client_camera dialog(std::make_unique<vux_le_camera>(), dir.filePath("capture.bmp"));
        dialog.show();
        press(&dialog, c);
        const QString seen = dialog.camera().grabbing() ? QStringLiteral("grabbing") : ending(dialog);
        EXPECT_EQ(seen, c.expected) << c.control << " key " << c.key;
    }
}

// The recording: OK ends with OK, 取消 and Escape with cancel.
TEST(DeviceDialogKeys, Recording) {
    orbel_test_app();
    const key_case cases[] = {
        {"1", Qt::Key_Return, "accepted"},
        {"2", Qt::Key_Return, "cancelled"},
        {"2", Qt::Key_Escape, "cancelled"},
    };
    for (const key_case& c : cases) {
        QTemporaryDir dir;
        orbel_client_record dialog(std::make_unique<orbel_voice_recorder>(), dir.filePath("record.wav"));
        dialog.show();
        press(&dialog, c);
        const QString seen = ending(dialog);
        EXPECT_EQ(seen, c.expected) << c.control << " key " << c.key;
    }
}

}  // namespace
