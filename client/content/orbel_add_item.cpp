/*
 * Builds the dialogs for creating a news item, a notice and a vote on a shared base. The base owns
 * the picture column, the content edit, a two-column form grid, and the OK and Cancel buttons.
 * Each derived constructor adds its rows with add_row, add_check and add_number and calls finish,
 * which lays everything out; rows added after finish still land in the grid below the earlier
 * ones. Edits to the text fields and to the option list call check, which enables OK while the
 * derived ok_allowed holds. The vote dialog also uses ok_allowed to refresh its option buttons. On
 * first show the tab order is rebuilt from the order in which rows were added.
 */
#include "client/content/orbel_add_item.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <utility>

#include "client/content/orbel_content_rules.h"
#include "client/controls/orbel_custom_picture.h"
#include "client/controls/orbel_label.h"
#include "client/controls/orbel_list_box.h"
#include "client/controls/orbel_static_picture.h"
#include "client/controls/orbel_tool_tips.h"
#include "client/start/orbel.h"
#include "gui/orbel_dialog_keys.h"
#include "gui/orbel_text.h"

using rules = orbel_content_rules;

namespace {
const QString comments_tip = QStringLiteral("　打开评论功能，允许成员用户添加评论，普通关注者只能观看。");

// Buttons made here are not auto-default, so Enter keeps going to the default OK button.
QPushButton* button(QWidget* parent, const char* id, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(id));
    b->setAutoDefault(false);
    return b;
}

// Flags go out as 1 or 0.
int32_t checked(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }
}  // namespace

// tips_, grid_, content_, picture_ and ok_ exist from here on, so derived constructors can add
// rows and hook check before finish runs.
orbel_add_item::orbel_add_item(const char* id, const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QLatin1String(id));
    setWindowTitle(title);
    tips_ = new orbel_tool_tips(this);
    tips_->set_active(orbel_hints_off() == 0);
    grid_ = new QGridLayout;
    content_ = new QPlainTextEdit(this);
    content_->setObjectName(QStringLiteral("1038"));
    picture_ = new orbel_static_picture(this);
    picture_->setObjectName(QStringLiteral("1036"));
    picture_->setFixedSize(120, 180);
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    ok_->setObjectName(QStringLiteral("1"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(content_, &QPlainTextEdit::textChanged, this, &orbel_add_item::check);
}

void orbel_add_item::add_row(const QString& label, QWidget* control) {
    // Controls are recorded in add order for the tab order built in showEvent.
    row_controls_.push_back(control);
    // With no label the control still sits in column 1, so check boxes line up under the labelled
    // edits.
    if (label.isEmpty())
        grid_->addWidget(control, rows_, 1);
    else
        grid_->addWidget(orbel_label_for(control, label), rows_, 0, Qt::AlignTop);
    if (!label.isEmpty()) grid_->addWidget(control, rows_, 1);
    ++rows_;
}

// Only creates the box and its tip; the caller places it with add_row.
QCheckBox* orbel_add_item::add_check(const char* id, const QString& label, const QString& tip) {
    auto* box = new QCheckBox(label, this);
    box->setObjectName(QLatin1String(id));
    if (!tip.isEmpty()) tips_->add(box, tip);
    return box;
}

QLineEdit* orbel_add_item::add_number(const char* id, const QString& label, const QString& tip, const QString& value) {
    auto* edit = new QLineEdit(value, this);
    edit->setObjectName(QLatin1String(id));
    // Digits only as typed; pasted text is checked again by the OK rule.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edit));
    tips_->add(edit, tip);
    connect(edit, &QLineEdit::textChanged, this, &orbel_add_item::check);
    add_row(label, edit);
    return edit;
}

// Each derived constructor must call this once; the content row takes the grid row after any rows
// added so far.
void orbel_add_item::finish() {
    add_row(QStringLiteral("内容："), content_);
    set_ = button(this, "1037", QStringLiteral("设置图片"));
    clear_ = button(this, "1007", QStringLiteral("清除图片"));
    connect(set_, &QPushButton::clicked, this, &orbel_add_item::set_picture);
    // Clearing stores an empty byte array, which picture() then returns.
    connect(clear_, &QPushButton::clicked, this, [this] { picture_->set_bytes(QByteArray()); });
    auto* picture_column = new QVBoxLayout;
    picture_column->addWidget(picture_);
    picture_column->addWidget(set_);
    picture_column->addWidget(clear_);
    picture_column->addStretch();
    cancel_ = button(this, "2", QStringLiteral("取消"));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    orbel_dialog_keys::install(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* top = new QHBoxLayout;
    top->addLayout(picture_column);
    top->addLayout(grid_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Sets OK's state for the initial fields, which are still empty.
    check();
}

void orbel_add_item::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // std::exchange returns the old flag, so the order is built on the first show only.
    if (std::exchange(shown_, true)) return;
    // The controls came in as each dialog built them (OK first, its own rows
    // last): Tab goes as the dialog reads instead.
    std::vector<QWidget*> order;
    for (QWidget* control : row_controls_) {
        // Controls with no focus policy, such as the vote dialog's container of option buttons,
        // are treated as button rows and contribute their direct child buttons instead.
        if (control->focusPolicy() != Qt::NoFocus) {
            order.push_back(control);
            continue;
        }
        // A row of buttons.
        for (QPushButton* b : control->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) order.push_back(b);
    }
    // The picture buttons, OK and Cancel always come after the form's rows.
    order.insert(order.end(), {set_, clear_, ok_, cancel_});
    orbel_tab_order(order);
}

void orbel_add_item::check() {
    const bool ok = ok_allowed();
    // The state is set only when it differs from the current one.
    if (ok_->isEnabled() != ok) ok_->setEnabled(ok);
}

QString orbel_add_item::content() const { return orbel_edit_text(*content_->document()); }
const QByteArray& orbel_add_item::picture() const { return picture_->bytes(); }

void orbel_add_item::set_picture() {
    const orbel_picture_texts texts{orbel_picture_filter(QStringLiteral("图片文件")), QStringLiteral("设置图片"),
                                    QStringLiteral("图片文件不能为空!"), QStringLiteral("不支持的图片文件格式!")};
    QByteArray bytes;
    // The picture is replaced only when orbel_custom_picture reports success; otherwise the
    // current one stays.
    if (orbel_custom_picture(this, texts, QSize(rules::picture_width, rules::picture_height), bytes))
        picture_->set_bytes(bytes);
}

// --- news

orbel_add_news::orbel_add_news(QWidget* parent) : orbel_add_item("118", QStringLiteral("新建新闻"), parent) {
    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("1030"));
    connect(title_, &QLineEdit::textChanged, this, &orbel_add_news::check);
    add_row(QStringLiteral("标题："), title_);
    finish();
    // The title comes first: the cursor starts there, and Tab goes on to the content.
    setTabOrder(title_, content_);
    title_->setFocus();
    // The comments box is added after finish, so it sits below the content row.
    comments_ = add_check("1042", QStringLiteral("允许成员添加评论"), comments_tip);
    add_row(QString(), comments_);
    resize(560, 360);
}

QString orbel_add_news::title() const { return title_->text(); }
int32_t orbel_add_news::comments() const { return checked(comments_); }
// While title_ is still null, OK stays off.
bool orbel_add_news::ok_allowed() const { return title_ && rules::news_ok(title_->text(), content()); }

// --- notice

orbel_add_notice::orbel_add_notice(QWidget* parent) : orbel_add_item("114", QStringLiteral("新建通知"), parent) {
    // finish runs first here, so the content row heads the form and the three check boxes follow
    // it.
    finish();
    members_only_ = add_check("1039", QStringLiteral("只有成员能看到"),
                              QStringLiteral("　只有成员用户能看到此通知，对普通关注者不可见。"));
    push_ = add_check("1078", QStringLiteral("成员消息推送"),
                      QStringLiteral("　给成员用户推送消息，成员用户必须在手机上设置允许推送。"));
    show_receivers_ = add_check("1067", QStringLiteral("查看接收者信息"),
                                QStringLiteral("　可以查看接收者的数目，以及具体的成员用户。"));
    for (QCheckBox* box : {members_only_, push_, show_receivers_}) add_row(QString(), box);
    resize(560, 360);
}

int32_t orbel_add_notice::members_only() const { return checked(members_only_); }
int32_t orbel_add_notice::push() const { return checked(push_); }
int32_t orbel_add_notice::show_receivers() const { return checked(show_receivers_); }
bool orbel_add_notice::ok_allowed() const { return rules::notice_ok(content()); }

// --- vote

orbel_add_vote::orbel_add_vote(QWidget* parent) : orbel_add_item("130", QStringLiteral("新建投票"), parent) {
    // finish calls check before options_ exists; the guard in ok_allowed keeps that call harmless.
    finish();
    days_ = add_number("1084", QStringLiteral("投票有效天数："),
                       QStringLiteral("　表示投票自发布之日起，允许用户投票的时间范围，0表示没有任何时间范围限制。"),
                       QStringLiteral("0"));
    max_ =
        add_number("1085", QStringLiteral("最多可投项数："),
                   QStringLiteral("　允许用户可以多选。多选数目必须大于0，而且不能大于总的可选数，1表示只能选择一个。"),
                   QStringLiteral("1"));
    options_ = new orbel_list_box(this);
    options_->setObjectName(QStringLiteral("1011"));
    tips()->add(options_, QStringLiteral("　应该至少包含两个选项，选项名字不能重复。"));
    add_ = button(this, "1027", QStringLiteral("添加选项"));
    delete_ = button(this, "1081", QStringLiteral("删除选项"));
    up_ = button(this, "1082", QStringLiteral("上移选项"));
    down_ = button(this, "1083", QStringLiteral("下移选项"));
    // A plain container holds the four buttons in one row; showEvent relies on its lack of focus
    // to put each button into the tab order.
    auto* option_buttons = new QWidget(this);
    auto* row = new QHBoxLayout(option_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {add_, delete_, up_, down_}) row->addWidget(b);
    add_row(QString(), options_);
    add_row(QString(), option_buttons);
    members_only_ = add_check("1039", QStringLiteral("只有成员能参与"),
                              QStringLiteral("　只有成员用户能参与此投票，对普通关注者不可见。"));
    comments_ = add_check("1042", QStringLiteral("允许成员添加评论"), comments_tip);
    add_row(QString(), members_only_);
    add_row(QString(), comments_);
    connect(add_, &QPushButton::clicked, this, &orbel_add_vote::on_add_option);
    connect(delete_, &QPushButton::clicked, this, &orbel_add_vote::on_delete_option);
    connect(up_, &QPushButton::clicked, this, [this] { move_option(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { move_option(1); });
    // A change of current row calls check, so the delete and move buttons follow the selection.
    connect(options_, &QListWidget::currentRowChanged, this, &orbel_add_vote::check);
    // This is the first real check, now that every control ok_allowed touches exists.
    check();
    resize(600, 520);
}

int32_t orbel_add_vote::valid_days() const {
    int32_t v = 0;
    // Text that can't be read yields 0, the field's initial value.
    return rules::read_number(days_->text(), v) ? v : 0;
}
int32_t orbel_add_vote::max_selections() const {
    int32_t v = 1;
    // Falls back to 1, the field's initial value.
    return rules::read_number(max_->text(), v) ? v : 1;
}
int32_t orbel_add_vote::members_only() const { return checked(members_only_); }
int32_t orbel_add_vote::comments() const { return checked(comments_); }

QStringList orbel_add_vote::options() const {
    QStringList out;
    for (int i = 0; i < options_->count(); ++i) out << options_->item(i)->text();
    return out;
}

bool orbel_add_vote::ok_allowed() const {
    // finish and add_number call check before options_, max_ and the option buttons exist;
    // returning false keeps OK off and avoids touching them.
    if (!options_) return false;  // still being built
    const int n = options_->count();
    const int selected = options_->currentRow();
    // Besides answering for OK, this refreshes the enabled state of the four option buttons, so
    // every call to check keeps them in step too.
    add_->setEnabled(rules::can_add_option(n));
    delete_->setEnabled(rules::can_delete_option(selected));
    up_->setEnabled(rules::can_move_up(selected));
    down_->setEnabled(rules::can_move_down(selected, n));
    return rules::vote_ok(content(), n, max_->text(), days_->text());
}

bool orbel_add_vote::add_option(const QString& name) {
    // The limit checked by on_add_option is checked again here, together with the name test
    // against the existing options, so a direct call can't skip either test.
    if (!rules::can_add_option(options_->count()) || !rules::option_acceptable(options(), name)) return false;
    // The stored name is trimmed, and the new option becomes the current row.
    options_->addItem(name.trimmed());
    options_->setCurrentRow(options_->count() - 1);
    check();
    return true;
}

void orbel_add_vote::on_add_option() {
    // At the limit no name is asked for.
    if (!rules::can_add_option(options_->count())) return;
    orbel_input_option input(this);
    if (input.exec() == QDialog::Accepted) add_option(input.name());
}

void orbel_add_vote::on_delete_option() {
    const int row = options_->currentRow();
    // With no current row there is nothing to delete.
    if (row < 0) return;
    // takeItem hands back ownership, so the item is deleted here.
    delete options_->takeItem(row);
    options_->setCurrentRow(rules::selection_after_remove(row, options_->count()));
    check();
}

void orbel_add_vote::move_option(int by) {
    const int row = options_->currentRow();
    const int to = row + by;
    // A target outside the list ends the move: with three options and row 2 current, moving down
    // gives 3, which is not below the count, so nothing happens.
    if (row < 0 || to < 0 || to >= options_->count()) return;
    // Taking and reinserting moves the same item object, so its text is kept.
    QListWidgetItem* item = options_->takeItem(row);
    options_->insertItem(to, item);
    options_->setCurrentRow(to);
    check();
}

// --- option name

orbel_input_option::orbel_input_option(QWidget* parent) : orbel_form_dialog("133", QStringLiteral("添加选项"), parent) {
    name_ = add_edit("1038", QStringLiteral("选项名称："), QString());
}

QString orbel_input_option::name() const { return name_->text(); }
