/*
 * Runs a private conversation with one member: a read-only rich-text transcript above, and an edit
 * with refresh and send buttons below. poll and send_text both build a request with
 * orbel_message_rules::chat_request, passing the messages already held, and hand it to the base
 * dialog's send. The reply reaches on_message, which stores and prints the new messages and
 * restarts the timer. The timer's timeout is wired to poll, and both poll and send_text stop the
 * timer first, so it runs only between a reply and the next request. on_idle keeps both buttons in
 * step with busy() and with the edit's text.
 */
#include "client/content/orbel_chat.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "client/content/orbel_message_rules.h"
#include "client/controls/orbel_richedit.h"
#include "client/start/orbel.h"
#include "desktop/messages/vux_desktop_request_message.h"
#include "desktop/messages/vux_desktop_response_message.h"
#include "gui/orbel_dialog_keys.h"
#include "gui/orbel_text.h"

using rules = orbel_message_rules;

orbel_chat::orbel_chat(const vux_string& site_key, const vux_string& member_key, const QString& site_name,
                       const QString& member_name, QWidget* parent)
    : orbel_message_dialog(parent),
      site_key_(site_key),
      member_key_(member_key),
      site_name_(site_name),
      member_name_(member_name) {
    setObjectName(QStringLiteral("121"));
    setWindowTitle(QStringLiteral("%1 - 私信").arg(member_name));
    transcript_ = new orbel_richedit(this);
    transcript_->setObjectName(QStringLiteral("1048"));
    transcript_->setStyleSheet(QStringLiteral("QTextEdit { background: #FFFFD7; }"));
    transcript_->set_default_format();
    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QStringLiteral("1038"));
    edit_->setMaximumHeight(80);
    refresh_ = new QPushButton(QStringLiteral("刷新"), this);
    refresh_->setObjectName(QStringLiteral("1008"));
    send_ = new QPushButton(QStringLiteral("发送"), this);
    send_->setObjectName(QStringLiteral("1050"));
    send_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(refresh_);
    buttons->addWidget(send_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(transcript_, 1);
    layout->addWidget(edit_);
    layout->addLayout(buttons);
    resize(520, 420);

    connect(refresh_, &QPushButton::clicked, this, &orbel_chat::poll);
    connect(send_, &QPushButton::clicked, this, &orbel_chat::send_text);
    connect(edit_, &QPlainTextEdit::textChanged, this, &orbel_chat::on_idle);
    connect(&timer(), &QTimer::timeout, this, &orbel_chat::poll);
    orbel_dialog_keys::install(this, orbel_key_rule::enter_mode::default_only);
    edit_->setFocus();
    // Sets the buttons' first state; send stays off until can_send allows it.
    on_idle();
}

void orbel_chat::on_idle() {
    refresh_->setEnabled(!busy());
    send_->setEnabled(rules::can_send(busy(), edit_->toPlainText()));
}

void orbel_chat::poll() {
    stop_timer();
    // If a request is already in flight the poll ends here, and the timer stays stopped until a
    // reply restarts it.
    if (busy()) return;
    vux_desktop_request_message request;
    rules::chat_request(rules::chat_poll_operation, site_key_, member_key_, messages_, vux_string(),
                        orbel_app().session, request);
    send(request);
    on_idle();
}

void orbel_chat::send_text() {
    const QString text = orbel_edit_text(*edit_->document());
    // The rule is checked again on the text read here, whatever state the button was in.
    if (!rules::can_send(busy(), text)) return;
    stop_timer();
    // The edit is cleared and sent_ is set before the request goes out.
    edit_->clear();
    sent_ = true;
    vux_desktop_request_message request;
    rules::chat_request(rules::chat_send_operation, site_key_, member_key_, messages_, orbel_to_utf8(text),
                        orbel_app().session, request);
    send(request);
    on_idle();
}

void orbel_chat::on_message(const vux_desktop_response_message& reply) {
    // The new messages are both kept, so later requests carry them, and printed in the order of
    // the reply.
    reply.messages.append_copies_to(messages_);
    for (int32_t i = 0; i < reply.messages.messages.get_count(); ++i) append(*reply.messages.messages.at(i));
    start_timer();
}

void orbel_chat::append(const vux_desktop_message& message) {
    // Read before anything is added: only a reader already at the bottom is scrolled down to the
    // new text, and one who scrolled up keeps their place.
    const bool was_at_end = transcript_->at_bottom();
    auto to_end = [this] {
        QTextCursor cursor = transcript_->textCursor();
        cursor.movePosition(QTextCursor::End);
        transcript_->setTextCursor(cursor);
    };
    const rules::sender_style style = rules::sender(message.sender, site_key_, member_key_, site_name_, member_name_);
    // The cursor moves to the end before each piece, so every piece lands after the transcript's
    // last text.
    to_end();
    transcript_->set_color(rules::time_color);
    transcript_->add_text(rules::time_text(message.time, false));
    to_end();
    transcript_->set_indent(0);
    // A negative colour leaves the current colour, the time colour, in force for the name line;
    // the same holds for the text colour below.
    if (style.name_color >= 0) transcript_->set_color(style.name_color);
    transcript_->add_text(style.line);
    to_end();
    transcript_->set_indent(rules::text_indent);
    if (style.text_color >= 0) transcript_->set_color(style.text_color);
    // The two newlines leave a blank line between messages.
    transcript_->add_text(orbel_to_qstring(message.text) + QStringLiteral("\n\n"));
    if (was_at_end) {
        to_end();
        transcript_->verticalScrollBar()->setValue(transcript_->verticalScrollBar()->maximum());
    }
}
