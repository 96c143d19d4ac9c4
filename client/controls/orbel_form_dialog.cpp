/*
 * Builds the client's small input dialogs. Each add_edit call puts a labelled line edit on the
 * next grid row and records it in fields_. Every change to a field's text calls check_ok(), which
 * enables OK from the rule given to set_ok_rule. The first time the dialog is shown it widens to
 * fit its title and puts the focus in the first field.
 */
#include "client/controls/orbel_form_dialog.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/controls/orbel_label.h"
#include "client/controls/orbel_tool_tips.h"
#include "client/start/orbel.h"
#include "gui/orbel_dialog_keys.h"

orbel_form_dialog::orbel_form_dialog(const char* id, const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QLatin1String(id));
    setWindowTitle(title);
    grid_ = new QGridLayout;
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    ok_->setObjectName(QStringLiteral("1"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("2"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid_);
    layout->addLayout(buttons);
    tips_ = new orbel_tool_tips(this);
    // Tool tips start off when orbel_hints_off() returns anything other than 0.
    tips_->set_active(orbel_hints_off() == 0);
    orbel_dialog_keys::install(this);
}

QLineEdit* orbel_form_dialog::add_edit(const char* id, const QString& label, const QString& tip, bool password) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(id));
    if (password) edit->setEchoMode(QLineEdit::Password);
    // Room for a long e-mail address ("someone.longer.name@example.com.cn").
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    // The field count so far is the next free row. The label goes in column 0 and the edit in
    // column 1.
    const int row = int(fields_.size());
    grid_->addWidget(orbel_label_for(edit, label), row, 0);
    grid_->addWidget(edit, row, 1);
    fields_.push_back(edit);
    if (!tip.isEmpty()) tips_->add(edit, tip);
    connect(edit, &QLineEdit::textChanged, this, &orbel_form_dialog::check_ok);
    return edit;
}

void orbel_form_dialog::set_ok_rule(std::function<bool()> rule) {
    rule_ = std::move(rule);
    check_ok();
}

void orbel_form_dialog::check_ok() {
    // With no rule set, OK is always enabled.
    const bool ok = !rule_ || rule_();
    // Calls setEnabled only when the state changes, because this runs on every keystroke.
    if (ok_->isEnabled() != ok) ok_->setEnabled(ok);
}

void orbel_form_dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show does the layout work below. Later shows do not resize the dialog again
    // or take the focus back.
    if (shown_) return;
    shown_ = true;
    // The title bar shows the whole title (the transfer's carries the site's
    // key): its text, the window's icon and buttons beside it.
    const int title_width = QFontMetrics(font()).horizontalAdvance(windowTitle()) + 120;
    if (minimumWidth() < title_width) setMinimumWidth(title_width);
    if (width() < minimumWidth()) resize(minimumWidth(), height());
    // A dialog with no fields keeps the focus where Qt put it.
    if (fields_.empty()) return;
    QLineEdit* first = fields_.front();
    first->setFocus(Qt::OtherFocusReason);
    first->selectAll();
}
