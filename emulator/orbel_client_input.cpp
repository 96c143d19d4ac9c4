/*
 * The text-input dialog and two pure helpers. One helper splits a "[code]caption" title into its
 * caption and whether to show the emoticon grid. The other finds what a length limit takes back
 * after an insertion. The dialog records each document change in inserted_end_ and inserted_. Its
 * textChanged handler then passes these to orbel_input_over_limit and removes the returned range.
 * text() hands back the edit's contents with CR LF line breaks.
 */
#include "emulator/orbel_client_input.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "emulator/orbel_dialog_buttons.h"
#include "gui/orbel_dialog_keys.h"
#include "gui/orbel_emoticon_list.h"
#include "gui/orbel_text.h"

orbel_input_title orbel_input_title_of(const QString& title) {
    if (title.startsWith('[')) {
        const qsizetype close = title.indexOf(']');
        // "[12]Note" gives caption "Note" with the grid. "[12]" has nothing after ']', so it stays
        // whole with no grid, as does a title with no ']'.
        if (close >= 0 && close + 1 < title.size()) return {title.mid(close + 1), true};
    }
    return {title, false};
}

orbel_input_range orbel_input_over_limit(const QString& text, int end, int added, int maximum) {
    const int size = int(text.size());
    // With no limit, or a change that only deleted, nothing is taken back.
    if (maximum <= 0 || added <= 0) return {};
    // The document gets each line break as CR LF: two units of its limit.
    const int units = size + int(text.count(QLatin1Char('\n')));
    if (units <= maximum) return {};
    // Worked example with maximum 5 and text "abc\nde". The size is 6 and the units are 7, so 2
    // units are over. Take end 6 and added 2, so first is 4. The loop takes 'e' and then 'd' and
    // stops at start 4, giving {4, 6}. A '\n' taken counts 2, so the loop can overshoot by one
    // unit.
    end = std::clamp(end, 0, size);
    const int first = std::max(0, end - added);
    int start = end;
    for (int taken = 0; start > first && taken < units - maximum;) {
        --start;
        taken += text.at(start) == QLatin1Char('\n') ? 2 : 1;
    }
    // Widened by one so that a kept high surrogate never loses its low half.
    if (start > 0 && start < size && text.at(start - 1).isHighSurrogate() && text.at(start).isLowSurrogate())
        --start;
    return {start, end};
}

orbel_client_input::orbel_client_input(bool single_line, int maximum, const QString& title, const QString& text,
                                       orbel_emoticon_source* source, QWidget* parent)
    : QDialog(parent), maximum_(maximum) {
    setObjectName("145");
    const orbel_input_title shown = orbel_input_title_of(title);
    setWindowTitle(shown.caption);

    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName("1038");
    edit_->setFixedSize(504, 163);
    edit_->setPlainText(orbel_lf_lines(text));
    placeholder_ = new QLabel(QStringLiteral("表情"), this);
    placeholder_->setFixedSize(504, 117);
    placeholder_->hide();

    line_break_ = new QPushButton(QStringLiteral("插入换行"), this);
    line_break_->setObjectName("1097");
    line_break_->setAutoDefault(false);
    // In single-line mode the button stays disabled, so the text can gain line breaks only from
    // the prefilled text or from pasting.
    line_break_->setEnabled(!single_line);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit_);
    if (shown.grid && source) {
        grid_ = new orbel_emoticon_list(source, edit_, this);
        grid_->setFixedSize(placeholder_->size());
        layout->addWidget(grid_);
    }
    layout->addLayout(orbel_dialog_buttons(this, line_break_));
    orbel_dialog_keys::install(this, orbel_key_rule::enter_mode::edit_passes);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(line_break_, &QPushButton::clicked, this, [this] { insert_line_break(); });
    // The insertion is recorded here for enforce_limit, which textChanged runs after this change.
    connect(edit_->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        inserted_end_ = position + added;
        inserted_ = added;
    });
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] { enforce_limit(); });
    // The edit opens with the focus and its text selected, as a dialog's
    // first edit does: typing replaces a prefilled text.
    edit_->selectAll();
    edit_->setFocus();
}

QString orbel_client_input::text() const { return orbel_crlf_lines(edit_text()); }

QString orbel_client_input::edit_text() const { return orbel_edit_text(*edit_->document()); }

void orbel_client_input::insert_line_break() {
    edit_->insertPlainText(QStringLiteral("\n"));
    edit_->setFocus();
}

void orbel_client_input::enforce_limit() {
    const orbel_input_range cut = orbel_input_over_limit(edit_text(), inserted_end_, inserted_, maximum_);
    // Reset at once, so a later change that adds nothing cannot reuse this insertion.
    inserted_ = 0;
    if (cut.end <= cut.start) return;
    // Blocks textChanged during the removal, which would otherwise run enforce_limit again.
    QSignalBlocker block(edit_);
    QTextCursor cursor(edit_->document());
    cursor.setPosition(cut.start);
    cursor.setPosition(cut.end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // The cursor lands where the removed tail began.
    edit_->setTextCursor(cursor);
}
