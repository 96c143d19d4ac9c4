// Every dialog of the client, and the site manager and the message box, by
// keyboard alone: Enter on a focused push button does what a click on it
// does, Enter in a field what the default button does, Escape cancels, and
// a dialog whose keys are its own (the site sheet, the chat) keeps them.
// Each outcome is written from the dialog's command table and seen where the
// user sees it: how the dialog ends, the dialogs, choosers, questions and web
// pages it opens, and the requests that reach the stand-in service.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <algorithm>

#include "client/contacts/orbel_add_file.h"
#include "client/content/orbel_add_item.h"
#include "client/content/orbel_chat.h"
#include "client/content/orbel_message_dialog.h"
#include "client/controls/orbel_list_control.h"
#include "client/controls/orbel_select_color.h"
#include "client/controls/orbel_select_logo.h"
#include "client/manager/orbel_group_steps.h"
#include "client/sheet/orbel_view.h"
#include "client/start/orbel.h"
#include "client/start/orbel_logon.h"
#include "group_service_fixture.h"
#include "orbel_test_support.h"

namespace {

// What one key did.
struct seen {
    int result = -1;      // how the dialog ended; -1 while it is open
    QStringList effects;  // everything else, sorted
    bool operator==(const seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const seen& s) {
    return os << "result " << s.result << " {" << s.effects.join(QStringLiteral(" | ")).toStdString() << "}";
}

seen saw(int result, QStringList effects = {}) {
    effects.sort();
    return {result, effects};
}

constexpr int stays_open = -1;
constexpr int ok = QDialog::Accepted;
constexpr int cancelled = QDialog::Rejected;

// Closes a dialog that refuses while it is busy (the message box, a detail
// waiting for its picture) once it lets itself be closed.
void close_when_free(QDialog* dialog) {
    QPointer<QDialog> d(dialog);
    EXPECT_TRUE(ORBEL_WAIT(!d || !d->isVisible() || (d->reject(), !d->isVisible())));
}

// The codes of the requests a dialog may send.
constexpr int32_t request_codes[] = {3906, 3908, 3910, 3912, 3914, 3916, 3918, 3922};

// One key in one dialog: the control that has the focus, the key, and
// what follows.
struct key_case {
    const char* control;  // objectName; null: the dialog itself
    Qt::Key key;
    seen expected;
    std::function<void(QDialog*)> before = nullptr;    // sets the dialog up first
    std::function<QString(QDialog*)> probe = nullptr;  // what the key changed inside
    int presses = 1;                                   // the key again and again, wherever the focus then stands
};

std::string name_of(const key_case& c) {
    return std::string(c.control ? c.control : "dialog") + " key " + std::to_string(int(c.key));
}

// Fills a line edit of the dialog.
auto typed(const char* id, const QString& text) {
    return [id, text](QDialog* d) { d->findChild<QLineEdit*>(QLatin1String(id))->setText(text); };
}
// Selects the first row of the dialog's list (a list box or a report list).
void first_row(QDialog* d) {
    if (auto* box = d->findChild<QListWidget*>(QStringLiteral("1011"))) box->setCurrentRow(0);
    if (auto* list = d->findChild<orbel_list_control*>(QStringLiteral("1011")); list && list->topLevelItemCount()) {
        list->clearSelection();
        list->setCurrentItem(list->topLevelItem(0));
        list->topLevelItem(0)->setSelected(true);
    }
}
int tree_rows(QDialog* d) { return d->findChild<orbel_list_control*>(QStringLiteral("1011"))->topLevelItemCount(); }
QString rows_of(QDialog* d) {
    return QStringLiteral("rows %1").arg(d->findChild<QListWidget*>(QStringLiteral("1011"))->count());
}

class DialogKeys : public group_service_fixture {
protected:
    void SetUp() override {
        group_service_fixture::SetUp();
        orbel_set_message_poll_ms(3600 * 1000);
        fresh();
    }
    // The demo as it was, in a new site manager: each key starts from the
    // same sites.
    void fresh() {
        emulator_ = nullptr;
        ASSERT_TRUE(service.state().load_demo());
        sign_in("demo@quellmark.com");
        open();
        orbel_add_group_steps(*group);
        group->set_emulator_factory([this](QWidget* owner, const QString&) {
            auto phone = std::make_unique<QWidget>(owner, Qt::Window);
            emulator_ = phone.get();
            return phone;
        });
        group->activateWindow();
        select("q0000101");
    }
    void TearDown() override {
        orbel_set_message_poll_ms(15000);
        group_service_fixture::TearDown();
    }

    std::map<int32_t, int32_t> counts() const {
        std::map<int32_t, int32_t> out;
        for (int32_t code : request_codes) out[code] = service.served(code);
        return out;
    }
    // From here on, what happens counts.
    void start_watching() {
        before_ = counts();
        ui.messages.clear();
        ui.urls.clear();
        ui.titles.clear();
        ui.questions.clear();
        ui.color_initials.clear();
        shown_ = emulator_ && emulator_->isVisible();
    }
    // Everything that happened since start_watching, with the dialogs that
    // opened unasked.
    QStringList watched(const QStringList& dialogs) {
        QStringList out;
        for (const QString& t : dialogs) out << QStringLiteral("dialog ") + t;
        for (const QString& m : ui.messages) out << QStringLiteral("message ") + m;
        for (const QUrl& u : ui.urls) out << QStringLiteral("web ") + u.path();
        for (const QString& t : ui.titles) out << QStringLiteral("chooser ") + t;
        for (const QString& q : ui.questions) out << QStringLiteral("question ") + q;
        if (!ui.color_initials.isEmpty()) out << QStringLiteral("colour chooser");
        for (const auto& [code, n] : counts())
            if (n != before_.at(code)) out << QStringLiteral("sent %1 x%2").arg(code).arg(n - before_.at(code));
        if (emulator_ && emulator_->isVisible() != shown_) out << QStringLiteral("phone shown");
        out.sort();
        // A request that changed what the service holds: the next key starts afresh.
        for (int32_t code : {3910, 3912, 3916, 3918})
            if (service.served(code) != before_.at(code)) changed_ = true;
        return out;
    }
    void refresh_if_changed() {
        if (std::exchange(changed_, false)) fresh();
    }

    // Runs `drive` in the dialog that the site manager's `command` opens,
    // or that the buttons `through` of the dialogs it opens then open in
    // turn; those end with 确定 afterwards when `accept_outer` (so what the
    // inner dialog changed is sent), else with 取消. The dialogs that open
    // unasked meanwhile come back by their titles.
    QStringList visit(int command, std::vector<const char*> through, std::function<void(QDialog*)> drive,
                      bool accept_outer = false) {
        refresh_if_changed();
        orbel_modal_driver modals;
        for (const char* button : through)
            modals.expect([button, accept_outer](QWidget* outer) {
                // The message box has its rows once its first poll is answered.
                if (auto* box = qobject_cast<orbel_message_dialog*>(outer)) {
                    ASSERT_TRUE(ORBEL_WAIT(!box->busy()));
                }
                first_row(static_cast<QDialog*>(outer));
                outer->findChild<QPushButton*>(QLatin1String(button))->click();
                auto* ok_button = outer->findChild<QPushButton*>(QStringLiteral("1"));
                if (accept_outer && ok_button && outer->isVisible()) ok_button->click();
                close_when_free(static_cast<QDialog*>(outer));
            });
        modals.expect([drive](QWidget* w) {
            drive(static_cast<QDialog*>(w));
            close_when_free(static_cast<QDialog*>(w));
        });
        group->run_command(command);
        EXPECT_TRUE(ORBEL_WAIT(modals.done()));
        settle();
        QCoreApplication::sendPostedEvents();
        settle();
        return modals.unexpected;
    }
    // The drive that presses the key of `c` and notes what it did in `got`.
    std::function<void(QDialog*)> key_drive(const key_case& c, seen& got) {
        return [this, &c, &got](QDialog* dialog) {
            const auto ended = QObject::connect(dialog, &QDialog::finished, dialog, [&got](int r) { got.result = r; });
            if (c.before) c.before(dialog);
            start_watching();
            key(dialog, c);
            if (c.probe) got.effects << c.probe(dialog);
            // Closed afterwards, by the test.
            if (dialog->isVisible()) QObject::disconnect(ended);
        };
    }
    // The key of `c` in the dialog that visit() reaches.
    seen press(int command, std::vector<const char*> through, const key_case& c, bool accept_outer = true) {
        seen got;
        const QStringList others = visit(command, through, key_drive(c, got), accept_outer);
        got.effects << watched(others);
        got.effects.sort();
        return got;
    }
    // The key of `c` in a dialog run by `run` (modal, on its own).
    seen press_in(const std::function<void()>& run, const key_case& c) {
        seen got;
        orbel_modal_driver modals;
        const auto drive = key_drive(c, got);
        modals.expect([&drive](QWidget* w) {
            drive(static_cast<QDialog*>(w));
            close_when_free(static_cast<QDialog*>(w));
        });
        run();
        EXPECT_TRUE(ORBEL_WAIT(modals.done()));
        got.effects << watched(modals.unexpected);
        got.effects.sort();
        return got;
    }
    static void key(QDialog* dialog, const key_case& c) {
        QWidget* focus = c.control ? dialog->findChild<QWidget*>(QLatin1String(c.control)) : dialog;
        ASSERT_NE(focus, nullptr) << c.control;
        ASSERT_TRUE(focus->isEnabled()) << c.control;
        focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus, c.key);
        for (int i = 1; i < c.presses && dialog->isVisible(); ++i)
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, c.key);
    }

    // The site manager's own keys: `control` focused, then `key`.
    seen press_manager(const char* control, Qt::Key key) {
        refresh_if_changed();
        seen got;
        orbel_modal_driver modals;
        auto* focus = group->findChild<QWidget*>(QLatin1String(control));
        EXPECT_NE(focus, nullptr) << control;
        if (!focus) return got;
        group->refresh_commands();
        EXPECT_TRUE(focus->isEnabled()) << control;
        focus->setFocus(Qt::TabFocusReason);
        start_watching();
        QTest::keyClick(focus, key);
        EXPECT_TRUE(ORBEL_WAIT(modals.done()));
        settle();
        QCoreApplication::sendPostedEvents();
        settle();
        got.effects = watched(modals.unexpected);
        if (emulator_) emulator_->hide();
        return got;
    }

    QWidget* emulator_ = nullptr;
    std::map<int32_t, int32_t> before_;
    bool shown_ = false;
    bool changed_ = false;
};

// The site manager: each command button pressed with Enter does what its
// click does (the command table of the site manager), on the demo site 河畔跑团.
TEST_F(DialogKeys, site_manager_commands_run_on_enter) {
    ui.answer = false;  // "是否删除所选项？": no
    const struct {
        const char* control;
        Qt::Key key;
        QStringList effects;
    } cases[] = {
        {"1006", Qt::Key_Return, {"dialog 新建"}},
        {"1016", Qt::Key_Return, {"dialog 河畔跑团"}},
        {"1047", Qt::Key_Return, {"dialog 联系人 - 河畔跑团"}},
        {"1009", Qt::Key_Return, {"dialog 重命名"}},
        {"1014", Qt::Key_Return, {"dialog 移交 - q0000101"}},
        {"1007", Qt::Key_Return, {"question 是否删除所选项？"}},
        {"1065", Qt::Key_Return, {"dialog 新建"}},
        {"1041", Qt::Key_Return, {"dialog 分享"}},
        {"1022", Qt::Key_Return, {"dialog 私信 - 河畔跑团", "sent 3914 x1"}},
        {"1049", Qt::Key_Return, {"dialog 发送短信通知用户下载【Quellmark】手机客户端软件"}},
        {"1079", Qt::Key_Return, {"dialog 投票 - 河畔跑团"}},
        {"1096", Qt::Key_Return, {"dialog 主页 - 河畔跑团"}},
        {"1043", Qt::Key_Enter, {"dialog 新闻 - 河畔跑团"}},
        {"1020", Qt::Key_Return, {"dialog 通知 - 河畔跑团"}},
        {"1002", Qt::Key_Return, {"dialog 修改密码"}},
        {"1008", Qt::Key_Return, {"sent 3910 x1", "sent 3912 x8"}},
        {"1040", Qt::Key_Return, {"web /tabid/57/language/zh-CN/Default.aspx"}},
        {"1091", Qt::Key_Return, {"phone shown"}},
        // Enter on a site runs 编辑, as a double click does.
        {"1011", Qt::Key_Return, {"dialog 河畔跑团"}},
        // The manager has no cancel: Escape does nothing.
        {"1011", Qt::Key_Escape, {}},
        {"1043", Qt::Key_Escape, {}},
    };
    for (const auto& c : cases) {
        const seen got = press_manager(c.control, c.key);
        EXPECT_EQ(got, saw(stays_open, c.effects)) << c.control << " key " << c.key;
    }
}

// The news, notice and vote lists: 新建..., 查看详情 and 删除... do their
// work and leave the list open; 确定 (and Enter on the list) ends it with OK,
// which sends what was deleted; 取消 and Escape send nothing.
TEST_F(DialogKeys, content_lists) {
    const auto deleted = [](QDialog* d) {
        first_row(d);
        d->findChild<QPushButton*>(QStringLiteral("1007"))->click();
    };
    // The first item's details fetch its picture when it has one the list
    // holds no bytes of.
    const struct {
        int command;
        const char* add_title;
        QStringList details;
        int rows;
    } lists[] = {{1043, "新建新闻", {"dialog 新闻详情"}, 2},
                 {1020, "新建通知", {"dialog 通知详情", "sent 3922 x1"}, 1},
                 {1079, "新建投票", {"dialog 投票详情", "sent 3922 x1"}, 1}};
    for (const auto& l : lists) {
        const key_case cases[] = {
            {"1027", Qt::Key_Return, saw(stays_open, {QStringLiteral("dialog ") + l.add_title}), first_row},
            {"1017", Qt::Key_Return, saw(stays_open, l.details), first_row},
            {"1007", Qt::Key_Return, saw(stays_open, {QStringLiteral("rows %1").arg(l.rows - 1)}), first_row, rows_of},
            // Every item, then Enter once more: 删除... is out of use and
            // keeps the focus, so the last Enter presses nothing (it pressed
            // 确定, which sent the deletions).
            {"1007", Qt::Key_Return, saw(stays_open, {"rows 0"}), first_row, rows_of, l.rows + 1},
            {"1", Qt::Key_Return, saw(ok), first_row},
            {"2", Qt::Key_Return, saw(cancelled), first_row},
            {"1011", Qt::Key_Return, saw(ok), first_row},
            {"1011", Qt::Key_Escape, saw(cancelled), first_row},
            // After a deletion: only OK sends it.
            {"2", Qt::Key_Return, saw(cancelled), deleted},
            {"1011", Qt::Key_Escape, saw(cancelled), deleted},
            {"1", Qt::Key_Return, saw(ok, {"sent 3912 x1"}), deleted},
            {"1011", Qt::Key_Enter, saw(ok, {"sent 3912 x1"}), deleted},
        };
        for (const key_case& c : cases)
            EXPECT_EQ(press(l.command, {}, c), c.expected) << l.command << " " << name_of(c);
    }
}

// 新建新闻, 新建通知, 新建投票: 设置图片 asks for a file, the option buttons
// work on the options, 确定 adds the item (which the list's OK then sends),
// 取消 adds nothing; Enter in the content breaks its line.
TEST_F(DialogKeys, add_dialogs) {
    const auto news = [](QDialog* d) {
        typed("1030", QStringLiteral("标题"))(d);
        auto* content = d->findChild<QPlainTextEdit*>(QStringLiteral("1038"));
        content->setPlainText(QStringLiteral("内容"));
        content->moveCursor(QTextCursor::End);
    };
    const auto notice = [](QDialog* d) {
        d->findChild<QPlainTextEdit*>(QStringLiteral("1038"))->setPlainText(QStringLiteral("内容"));
    };
    const auto vote = [](QDialog* d) {
        d->findChild<QPlainTextEdit*>(QStringLiteral("1038"))->setPlainText(QStringLiteral("问题"));
        auto* v = static_cast<orbel_add_vote*>(d);
        v->add_option(QStringLiteral("甲"));
        v->add_option(QStringLiteral("乙"));
    };
    const auto text = [](QDialog* d) {
        return QStringLiteral("text ") + d->findChild<QPlainTextEdit*>(QStringLiteral("1038"))->toPlainText();
    };
    const auto options = [](QDialog* d) {
        return QStringLiteral("options ") + static_cast<orbel_add_vote*>(d)->options().join(' ');
    };
    const seen added = saw(ok, {"sent 3912 x1"});
    const struct {
        int command;
        key_case c;
    } cases[] = {
        {1043, {"1", Qt::Key_Return, added, news}},
        {1043, {"2", Qt::Key_Return, saw(cancelled), news}},
        {1043, {"1037", Qt::Key_Return, saw(stays_open, {"chooser 设置图片"}), news}},
        {1043, {"1007", Qt::Key_Return, saw(stays_open), news}},
        {1043, {"1030", Qt::Key_Return, added, news}},
        {1043, {"1042", Qt::Key_Return, added, news}},
        {1043, {"1038", Qt::Key_Return, saw(stays_open, {"text 内容\n"}), news, text}},
        {1043, {"1038", Qt::Key_Escape, saw(cancelled), news}},
        {1043, {"1030", Qt::Key_Escape, saw(cancelled), news}},
        {1020, {"1", Qt::Key_Return, added, notice}},
        {1020, {"2", Qt::Key_Return, saw(cancelled), notice}},
        {1020, {"1037", Qt::Key_Return, saw(stays_open, {"chooser 设置图片"}), notice}},
        {1020, {"1007", Qt::Key_Return, saw(stays_open), notice}},
        {1020, {"1039", Qt::Key_Return, added, notice}},
        {1020, {"1078", Qt::Key_Escape, saw(cancelled), notice}},
        {1079, {"1", Qt::Key_Return, added, vote}},
        {1079, {"2", Qt::Key_Return, saw(cancelled), vote}},
        {1079, {"1037", Qt::Key_Return, saw(stays_open, {"chooser 设置图片"}), vote}},
        {1079, {"1027", Qt::Key_Return, saw(stays_open, {"dialog 添加选项"}), vote}},
        {1079, {"1081", Qt::Key_Return, saw(stays_open, {"options 甲"}), vote, options}},
        {1079, {"1082", Qt::Key_Return, saw(stays_open, {"options 乙 甲"}), vote, options}},
        // At the top 上移选项 is out of use and keeps the focus: the second
        // Enter presses nothing (it went to a check box, whose Enter added the vote).
        {1079, {"1082", Qt::Key_Return, saw(stays_open, {"options 乙 甲"}), vote, options, 2}},
        {1079, {"1084", Qt::Key_Return, added, vote}},
        {1079, {"1085", Qt::Key_Return, added, vote}},
        {1079, {"1011", Qt::Key_Return, added, vote}},
        {1079, {"1085", Qt::Key_Escape, saw(cancelled), vote}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(press(row.command, {"1027"}, row.c), row.c.expected) << row.command << " " << name_of(row.c);
}

// The message box: 打开 and 发私信 open a chat, 刷新 polls; its OK does
// nothing, so Enter on a list does nothing; Escape closes it.
TEST_F(DialogKeys, message_box) {
    const auto idle = [](QDialog* d) { ASSERT_TRUE(ORBEL_WAIT(!static_cast<orbel_message_dialog*>(d)->busy())); };
    const QStringList chat = {"dialog 周一鸣 - 私信", "sent 3914 x1"};
    const key_case cases[] = {
        {"1028", Qt::Key_Return, saw(stays_open, chat), idle},
        {"1008", Qt::Key_Return, saw(stays_open, {"sent 3914 x1"}), idle},
        {"1046", Qt::Key_Return, saw(stays_open, {"dialog Ann Lee - 私信", "sent 3914 x1"}), idle},
        {"1045", Qt::Key_Return, saw(stays_open), idle},
        {"1047", Qt::Key_Enter, saw(stays_open), idle},
        {"1045", Qt::Key_Escape, saw(cancelled), idle},
        {"1028", Qt::Key_Escape, saw(cancelled), idle},
    };
    for (const key_case& c : cases) EXPECT_EQ(press(1022, {}, c), c.expected) << name_of(c);
}

// The chat: Enter anywhere in it sends, as 发送 does, and only while sending
// is allowed (never a poll in 刷新's stead); Escape closes it.
TEST_F(DialogKeys, chat) {
    const auto with = [](const QString& text) {
        return [text](QDialog* d) {
            ASSERT_TRUE(ORBEL_WAIT(!static_cast<orbel_message_dialog*>(d)->busy()));
            d->findChild<QPlainTextEdit*>(QStringLiteral("1038"))->setPlainText(text);
        };
    };
    const auto sent = [](QDialog* d) {
        return QStringLiteral("sent flag %1, edit '%2'")
            .arg(static_cast<orbel_chat*>(d)->sent())
            .arg(d->findChild<QPlainTextEdit*>(QStringLiteral("1038"))->toPlainText());
    };
    // The send, and the box's poll once the chat that sent is closed.
    const seen sends = saw(stays_open, {"sent 3914 x2", "sent flag 1, edit ''"});
    const seen nothing = saw(stays_open, {"sent flag 0, edit ''"});
    const key_case cases[] = {
        {"1050", Qt::Key_Return, sends, with(QStringLiteral("hi")), sent},
        {"1008", Qt::Key_Return, sends, with(QStringLiteral("hi")), sent},
        {"1038", Qt::Key_Return, sends, with(QStringLiteral("hi")), sent},
        {"1048", Qt::Key_Enter, sends, with(QStringLiteral("hi")), sent},
        {"1038", Qt::Key_Return, nothing, with(QString()), sent},
        {"1008", Qt::Key_Return, nothing, with(QString()), sent},
        {"1038", Qt::Key_Escape, saw(cancelled), with(QStringLiteral("hi"))},
        {"1050", Qt::Key_Escape, saw(cancelled), with(QStringLiteral("hi"))},
    };
    for (const key_case& c : cases) EXPECT_EQ(press(1022, {"1028"}, c), c.expected) << name_of(c);
}

// The home-page editor and its address lookup.
TEST_F(DialogKeys, home_page) {
    const auto filled = [](QDialog* d) {
        typed("1031", QStringLiteral("http://example.com/a"))(d);
        typed("1066", QStringLiteral("上海"))(d);
    };
    const seen sends = saw(ok, {"sent 3912 x1"});
    const key_case cases[] = {
        {"1028", Qt::Key_Return, saw(stays_open, {"web /a"}), filled},
        {"1051", Qt::Key_Return, saw(stays_open, {"dialog 按地址检索"}), filled},
        {"1067", Qt::Key_Return, saw(stays_open, {"web /maps"}), filled},
        {"1037", Qt::Key_Return, saw(stays_open, {"chooser 设置图片"}), filled},
        {"1007", Qt::Key_Return, saw(stays_open), filled},
        {"1", Qt::Key_Return, sends, filled},
        {"2", Qt::Key_Return, saw(cancelled), filled},
        {"1024", Qt::Key_Return, sends, filled},
        {"1068", Qt::Key_Return, sends, filled},
        {"1038", Qt::Key_Return, saw(stays_open), filled},
        {"1031", Qt::Key_Escape, saw(cancelled), filled},
    };
    for (const key_case& c : cases) EXPECT_EQ(press(1096, {}, c), c.expected) << name_of(c);

    const key_case lookups[] = {
        {"1060", Qt::Key_Return, saw(ok, {"web /geocoder"}), typed("1038", QStringLiteral("上海"))},
        {"2", Qt::Key_Return, saw(cancelled), typed("1038", QStringLiteral("上海"))},
        {"1038", Qt::Key_Return, saw(ok, {"web /geocoder"}), typed("1038", QStringLiteral("上海"))},
        {"1038", Qt::Key_Return, saw(stays_open), typed("1038", QString())},  // 检索 disabled
        {"1038", Qt::Key_Escape, saw(cancelled), typed("1038", QStringLiteral("上海"))},
    };
    for (const key_case& c : lookups) EXPECT_EQ(press(1096, {"1051"}, c, false), c.expected) << "lookup " << name_of(c);
}

// The site sheet swallows Enter and Escape: neither ends it, wherever the
// focus is.
TEST_F(DialogKeys, site_sheet_keeps_enter_and_escape) {
    for (const char* control : {"1", "2", "1030"})
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            const key_case c{control, k, saw(stays_open)};
            EXPECT_EQ(press(1016, {}, c), c.expected) << name_of(c);
        }
    // Space presses: 清除图片 and 清除图标 empty their picture and go out of
    // use with the focus, which they keep; the second Space presses nothing
    // (it pressed 确定, which sent the site without its picture).
    const auto tray = [](QDialog* d) {
        return QStringLiteral("tray cleared %1").arg(!d->findChild<QPushButton*>(QStringLiteral("1106"))->isEnabled());
    };
    const auto icon = [](QDialog* d) {
        return QStringLiteral("icon cleared %1").arg(!d->findChild<QPushButton*>(QStringLiteral("1007"))->isEnabled());
    };
    const key_case clears[] = {
        {"1106", Qt::Key_Space, saw(stays_open, {"tray cleared 1"}), nullptr, tray, 2},
        {"1007", Qt::Key_Space, saw(stays_open, {"icon cleared 1"}), nullptr, icon, 2},
    };
    for (const key_case& c : clears) EXPECT_EQ(press(1016, {}, c), c.expected) << name_of(c);
}

// The contact sheet and its add dialog.
TEST_F(DialogKeys, contacts) {
    const auto deleted = [](QDialog* d) {
        first_row(d);
        d->findChild<QPushButton*>(QStringLiteral("1007"))->click();
    };
    const int members = [this] {
        int n = 0;
        QTimer::singleShot(0, [&n] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            n = tree_rows(d);
            d->reject();
        });
        group->run_command(1047);
        return n;
    }();
    ASSERT_GT(members, 0);
    const auto rows = [](QDialog* d) { return QStringLiteral("rows %1").arg(tree_rows(d)); };
    const key_case cases[] = {
        {"1027", Qt::Key_Return, saw(stays_open, {"dialog 添加联系人"}), first_row},
        {"1099", Qt::Key_Return, saw(stays_open, {"chooser 文件导入"}), first_row},
        {"1007", Qt::Key_Return, saw(stays_open, {QStringLiteral("rows %1").arg(members - 1)}), first_row, rows},
        // 删除成员 is out of use for a moment as the list is filled again; it
        // keeps the focus, so a second Enter deletes again (it pressed 确定).
        {"1007", Qt::Key_Return, saw(stays_open, {QStringLiteral("rows %1").arg(members - 2)}), first_row, rows, 2},
        {"1", Qt::Key_Return, saw(ok), first_row},
        {"2", Qt::Key_Return, saw(cancelled), first_row},
        {"1011", Qt::Key_Return, saw(ok), first_row},
        {"1011", Qt::Key_Escape, saw(cancelled), first_row},
        {"2", Qt::Key_Return, saw(cancelled), deleted},
        {"1", Qt::Key_Return, saw(ok, {"sent 3912 x1"}), deleted},
        {"1011", Qt::Key_Return, saw(ok, {"sent 3912 x1"}), deleted},
    };
    for (const key_case& c : cases) EXPECT_EQ(press(1047, {}, c), c.expected) << name_of(c);

    const auto member = [](QDialog* d) {
        typed("1023", QStringLiteral("张三"))(d);
        typed("1024", QStringLiteral("13800000001"))(d);
    };
    const key_case adds[] = {
        {"1", Qt::Key_Return, saw(ok, {"sent 3912 x1"}), member},
        {"2", Qt::Key_Return, saw(cancelled), member},
        {"1023", Qt::Key_Return, saw(ok, {"sent 3912 x1"}), member},
        {"1015", Qt::Key_Return, saw(ok, {"sent 3912 x1"}), member},
        {"1024", Qt::Key_Return, saw(stays_open), typed("1023", QString())},  // OK disabled
        {"1024", Qt::Key_Escape, saw(cancelled), member},
    };
    for (const key_case& c : adds) EXPECT_EQ(press(1047, {"1027"}, c), c.expected) << "add " << name_of(c);
}

// SMS and share: OK checks the numbers and sends; Enter in the numbers
// breaks the line.
TEST_F(DialogKeys, sms_and_share) {
    const auto numbers = [](QDialog* d) {
        d->findChild<QPlainTextEdit*>(QStringLiteral("1038"))->setPlainText(QStringLiteral("13800000001"));
    };
    const key_case sms[] = {
        {"1", Qt::Key_Return, saw(ok, {"sent 3916 x1"}), numbers},
        {"2", Qt::Key_Return, saw(cancelled), numbers},
        {"1061", Qt::Key_Return, saw(ok, {"sent 3916 x1"}), numbers},
        {"1038", Qt::Key_Return, saw(stays_open), numbers},
        {"1061", Qt::Key_Escape, saw(cancelled), numbers},
    };
    for (const key_case& c : sms) EXPECT_EQ(press(1049, {}, c), c.expected) << "sms " << name_of(c);
    const key_case share[] = {
        {"1", Qt::Key_Return, saw(ok, {"sent 3912 x1"}), numbers},
        {"2", Qt::Key_Return, saw(cancelled), numbers},
        {"1038", Qt::Key_Return, saw(stays_open), numbers},
        {"1038", Qt::Key_Escape, saw(cancelled), numbers},
    };
    for (const key_case& c : share) EXPECT_EQ(press(1041, {}, c), c.expected) << "share " << name_of(c);
}

// The small form dialogs: rename, transfer, password, create and a vote's option.
TEST_F(DialogKeys, form_dialogs) {
    const auto password = [](QDialog* d) {
        typed("1002", QStringLiteral("abc1234"))(d);
        typed("1077", QStringLiteral("abc1234"))(d);
    };
    const struct {
        int command;
        key_case c;
    } cases[] = {
        {1009, {"1", Qt::Key_Return, saw(ok, {"sent 3910 x1"}), typed("1038", QStringLiteral("新名字"))}},
        {1009, {"2", Qt::Key_Return, saw(cancelled), typed("1038", QStringLiteral("新名字"))}},
        {1009, {"1038", Qt::Key_Return, saw(ok, {"sent 3910 x1"}), typed("1038", QStringLiteral("新名字"))}},
        {1009, {"1038", Qt::Key_Return, saw(stays_open)}},  // the name as it was: OK disabled
        {1014, {"2", Qt::Key_Return, saw(cancelled), typed("1001", QStringLiteral("ruth@quellmark.com"))}},
        {1014, {"1001", Qt::Key_Escape, saw(cancelled)}},
        {1002, {"1", Qt::Key_Return, saw(ok, {"sent 3918 x1", "message 密码修改成功。"}), password}},
        {1002, {"2", Qt::Key_Return, saw(cancelled), password}},
        {1006, {"2", Qt::Key_Return, saw(cancelled), typed("1038", QStringLiteral("新的"))}},
        {1006, {"1038", Qt::Key_Return, saw(stays_open)}},  // no name: OK disabled
        {1006, {"1038", Qt::Key_Escape, saw(cancelled)}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(press(row.command, {}, row.c), row.c.expected) << row.command << " " << name_of(row.c);

    const key_case options[] = {
        {"1", Qt::Key_Return, saw(ok), typed("1038", QStringLiteral("丙"))},
        {"2", Qt::Key_Return, saw(cancelled), typed("1038", QStringLiteral("丙"))},
        {"1038", Qt::Key_Return, saw(ok), typed("1038", QStringLiteral("丙"))},
        {"1038", Qt::Key_Escape, saw(cancelled), typed("1038", QStringLiteral("丙"))},
    };
    for (const key_case& c : options) EXPECT_EQ(press(1079, {"1027", "1027"}, c, false), c.expected) << name_of(c);
}

// The details of an item: 确定, Enter anywhere and Escape end them.
TEST_F(DialogKeys, item_details) {
    const key_case cases[] = {
        {"1", Qt::Key_Return, saw(ok)},
        {"1038", Qt::Key_Return, saw(ok)},
        {"1038", Qt::Key_Escape, saw(cancelled)},
    };
    for (const key_case& c : cases) EXPECT_EQ(press(1043, {"1017"}, c, false), c.expected) << name_of(c);
}

// Dialogs the site pages open: the QR view, the colour and picture pickers
// (their grids answer the pointer alone), and the import's preview.
TEST_F(DialogKeys, page_dialogs) {
    const auto view = [this] {
        orbel_view dialog(vux_string("q0000101"), group.get());
        dialog.exec();
    };
    const auto colour = [this] {
        orbel_select_color dialog(0x1BA1E2, group.get());
        dialog.exec();
    };
    const auto logo = [this] {
        orbel_select_logo dialog(group.get());
        dialog.exec();
    };
    const auto preview = [this] {
        orbel_add_file dialog(QStringLiteral("13800000001 张三\r\n"), group.get());
        dialog.exec();
    };
    const struct {
        const char* name;
        std::function<void()> run;
        key_case c;
    } cases[] = {
        {"view", view, {"1069", Qt::Key_Return, saw(stays_open, {"chooser 保存二维码"})}},
        {"view", view, {"2", Qt::Key_Return, saw(cancelled)}},
        {"view", view, {"1069", Qt::Key_Escape, saw(cancelled)}},
        {"colour", colour, {"1025", Qt::Key_Return, saw(stays_open, {"colour chooser"})}},
        {"colour", colour, {"2", Qt::Key_Return, saw(cancelled)}},
        {"colour", colour, {"1025", Qt::Key_Escape, saw(cancelled)}},
        {"logo", logo, {"2", Qt::Key_Return, saw(cancelled)}},
        {"logo", logo, {"2", Qt::Key_Escape, saw(cancelled)}},
        {"preview", preview, {"1", Qt::Key_Return, saw(ok)}},
        {"preview", preview, {"2", Qt::Key_Return, saw(cancelled)}},
        {"preview", preview, {"1038", Qt::Key_Return, saw(ok)}},  // the preview is read-only
        {"preview", preview, {"1038", Qt::Key_Escape, saw(cancelled)}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(press_in(row.run, row.c), row.c.expected) << row.name << " " << name_of(row.c);
}

// A multi-line edit in a dialog lets Tab and Shift+Tab go on to the next
// and previous control, and types a tab on Ctrl+Tab; in the chat, Tab from
// the message reaches 发送.
TEST_F(DialogKeys, multi_line_edits_let_tab_go) {
    const struct {
        const char* name;
        int command;
        std::vector<const char*> through;
    } edits[] = {
        {"news", 1043, {"1027"}}, {"notice", 1020, {"1027"}}, {"vote", 1079, {"1027"}}, {"chat", 1022, {"1028"}},
        {"sms", 1049, {}},        {"share", 1041, {}},        {"home page", 1096, {}},
    };
    for (const auto& e : edits) {
        bool visited = false;
        visit(e.command, e.through, [&](QDialog* d) {
            visited = true;
            if (auto* m = qobject_cast<orbel_message_dialog*>(d)) {
                ASSERT_TRUE(ORBEL_WAIT(!m->busy()));
            }
            auto* edit = d->findChild<QPlainTextEdit*>(QStringLiteral("1038"));
            ASSERT_NE(edit, nullptr) << e.name;
            edit->setPlainText(QStringLiteral("hi"));
            edit->moveCursor(QTextCursor::End);
            edit->setFocus(Qt::TabFocusReason);
            QTest::keyClick(edit, Qt::Key_Tab);
            QWidget* next = d->focusWidget();
            EXPECT_NE(next, edit) << e.name;
            EXPECT_TRUE(d->isAncestorOf(next)) << e.name;
            if (e.command == 1022) {
                EXPECT_EQ(next->objectName(), QStringLiteral("1008")) << e.name;
                QTest::keyClick(next, Qt::Key_Tab);
                EXPECT_EQ(d->focusWidget()->objectName(), QStringLiteral("1050")) << e.name;
                QTest::keyClick(d->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            }
            QTest::keyClick(d->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(d->focusWidget(), edit) << e.name;
            QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
            QTest::keyClicks(edit, QStringLiteral("z"));
            EXPECT_EQ(edit->toPlainText(), QStringLiteral("hi\tz")) << e.name;
            EXPECT_TRUE(d->isVisible()) << e.name;
        });
        EXPECT_TRUE(visited) << e.name;
    }
}

// The add dialogs: Tab runs through the form as it reads, then the
// picture's buttons, 确定 and 取消, and back to the first field. The home
// page's runs through its rows, each button after its row's field (测试网页,
// 按地址检索 and 查看地图 came after all the fields), then the picture's
// buttons, 确定 and 取消.
TEST_F(DialogKeys, dialogs_tab_as_they_read) {
    const struct {
        int command;
        std::vector<const char*> through;
        QStringList order;
    } dialogs[] = {
        {1043, {"1027"}, {"1030", "1038", "1042", "1037", "1007", "1", "2"}},
        {1020, {"1027"}, {"1038", "1039", "1078", "1067", "1037", "1007", "1", "2"}},
        // 下移选项 is disabled with the last option selected.
        {1079,
         {"1027"},
         {"1038", "1084", "1085", "1011", "1027", "1081", "1082", "1039", "1042", "1037", "1007", "1", "2"}},
        {1096,
         {},
         {"1031", "1028", "1038", "1024", "1066", "1051", "1053", "1054", "1067", "1068", "1070", "1037", "1007", "1",
          "2"}},
    };
    for (const auto& d : dialogs) {
        QStringList order;
        visit(d.command, d.through, [&order](QDialog* dialog) {
            if (auto* title = dialog->findChild<QLineEdit*>(QStringLiteral("1030")))
                title->setText(QStringLiteral("标题"));
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("1038"))->setPlainText(QStringLiteral("内容"));
            if (auto* vote = qobject_cast<orbel_add_vote*>(dialog)) {
                vote->add_option(QStringLiteral("甲"));
                vote->add_option(QStringLiteral("乙"));
            }
            QWidget* first = dialog->focusWidget();
            ASSERT_NE(first, nullptr);
            order << first->objectName();
            for (int i = 0; i < 30; ++i) {
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
                if (!dialog->focusWidget() || dialog->focusWidget() == first) break;
                order << dialog->focusWidget()->objectName();
            }
        });
        EXPECT_EQ(order, d.order) << d.command << ": " << order.join(' ').toStdString();
    }
}

// A command that sent what its dialog changed is out of use until the reply
// comes; the focus waits on it meanwhile (no Space runs another command)
// and is there again afterwards.
TEST_F(DialogKeys, focus_returns_to_the_command_that_opened_the_dialog) {
    for (const char* command : {"1043", "1011"}) {
        refresh_if_changed();
        changed_ = true;
        orbel_modal_driver modals;
        modals.expect([](QWidget* d) {
            if (auto* list = d->findChild<QListWidget*>(QStringLiteral("1011"))) {  // news: one deleted
                list->setCurrentRow(0);
                d->findChild<QPushButton*>(QStringLiteral("1007"))->click();
            }
            d->findChild<QPushButton*>(QStringLiteral("1"))->click();  // the sheet sends as it is
        });
        auto* control = group->findChild<QWidget*>(QLatin1String(command));
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_Return);
        ASSERT_TRUE(ORBEL_WAIT(modals.done())) << command;
        ASSERT_TRUE(app->site_list.busy()) << command;  // the update is out
        group->refresh_commands();
        EXPECT_FALSE(control->isEnabled()) << command;
        QWidget* meanwhile = group->window()->focusWidget();
        EXPECT_TRUE(!meanwhile || !meanwhile->isEnabled() || meanwhile == group.get())
            << command << ": " << (meanwhile ? meanwhile->objectName().toStdString() : "");
        settle();
        group->refresh_commands();
        EXPECT_EQ(group->window()->focusWidget(), control) << command;
    }
}

// The contact sheet opens in its first page's list, a row selected; the
// site sheet's Tab runs through the page's controls before 确定 and 取消.
TEST_F(DialogKeys, sheets_open_and_tab_as_property_sheets) {
    visit(1047, {}, [](QDialog* d) {
        auto* list = qobject_cast<orbel_list_control*>(d->focusWidget());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->objectName(), QStringLiteral("1011"));
        EXPECT_EQ(list->parentWidget()->objectName(), QStringLiteral("139"));  // the member page
        EXPECT_FALSE(list->selectedItems().isEmpty());
    });
    visit(1016, {}, [](QDialog* d) {
        auto* bar = d->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        bar->setFocus(Qt::TabFocusReason);
        QStringList order;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
            if (!d->focusWidget() || d->focusWidget() == bar) break;
            order << d->focusWidget()->objectName();
        }
        ASSERT_GE(order.size(), 3) << order.join(' ').toStdString();
        EXPECT_EQ(order.mid(order.size() - 2), (QStringList{"1", "2"})) << order.join(' ').toStdString();
        EXPECT_EQ(order.count(QStringLiteral("1")), 1) << order.join(' ').toStdString();
    });
}

// The logon: 登录 and Enter in a field log on; 新用户 and 忘记密码 open the
// account page; 取消 and Escape log nothing on.
TEST(LogonKeys, each_button_does_what_its_click_does) {
    orbel_test_clear_settings();
    orbel_test_ui ui;
    quellmark_service service;
    ASSERT_TRUE(service.state().load_demo());
    ASSERT_TRUE(service.listen());
    const seen logs_on = saw(ok, {"sent 3906 x1", "sent 3908 x1"});
    const struct {
        const char* control;
        Qt::Key key;
        seen expected;
    } cases[] = {
        {"1003", Qt::Key_Return, logs_on},
        {"1004", Qt::Key_Return, saw(stays_open, {"web /tabid/58/default.aspx"})},
        {"1005", Qt::Key_Return, saw(stays_open, {"web /tabid/58/default.aspx"})},
        {"2", Qt::Key_Return, saw(cancelled)},
        {"1001", Qt::Key_Return, logs_on},
        {"1002", Qt::Key_Enter, logs_on},
        {"1015", Qt::Key_Return, logs_on},
        {"1002", Qt::Key_Escape, saw(cancelled)},
        {"1004", Qt::Key_Escape, saw(cancelled)},
    };
    for (const auto& c : cases) {
        auto app = std::make_unique<orbel>();
        ui.urls.clear();
        orbel_logon dialog;
        dialog.set_address(service.host(), service.port());
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("1001"))->setText(QStringLiteral("demo@quellmark.com"));
        dialog.findChild<QLineEdit*>(QStringLiteral("1002"))->setText(QStringLiteral("demo1234"));
        seen got;
        QObject::connect(&dialog, &QDialog::finished, &dialog, [&got](int r) { got.result = r; });
        const int32_t logons = service.served(3906), verifies = service.served(3908);
        QWidget* focus = dialog.findChild<QWidget*>(QLatin1String(c.control));
        focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus, c.key);
        EXPECT_TRUE(ORBEL_WAIT(!dialog.busy()));
        for (const QUrl& u : ui.urls) got.effects << QStringLiteral("web ") + u.path();
        if (service.served(3906) != logons)
            got.effects << QStringLiteral("sent 3906 x%1").arg(service.served(3906) - logons);
        if (service.served(3908) != verifies)
            got.effects << QStringLiteral("sent 3908 x%1").arg(service.served(3908) - verifies);
        got.effects.sort();
        EXPECT_EQ(got, c.expected) << c.control << " key " << c.key;
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
    }
}

}  // namespace
