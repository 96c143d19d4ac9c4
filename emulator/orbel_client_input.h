#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class orbel_emoticon_list;
class orbel_emoticon_source;

// What a text-input title asks for: a title "[code]caption" shows the
// caption and the emoticon grid; any other title stands as given.
struct orbel_input_title {
    QString caption;
    bool grid = false;
};
orbel_input_title orbel_input_title_of(const QString& title);

// What the limit of `maximum` UTF-16 units (0: none) takes back from `text`
// after an insertion of `added` units that ends at `end`: what passes the
// limit, from the insertion's own tail and never more than it added, as an
// edit's text limit bounds only what is typed or pasted (a text given longer
// stays whole); never half a surrogate pair. The limit counts the text the
// document receives, where each line break is CR LF, two units; positions
// are the edit's, where it is one. An empty range takes nothing.
struct orbel_input_range {
    int start = 0;
    int end = 0;
};
orbel_input_range orbel_input_over_limit(const QString& text, int end, int added, int maximum);

// The text-input dialog (145): edit 1038, "插入换行" 1097, OK and Cancel;
// Return in the edit is OK, so line breaks come only from 1097.
class orbel_client_input : public QDialog {
public:
    // source: where the emoticon grid reads from; null shows no grid.
    orbel_client_input(bool single_line, int maximum, const QString& title, const QString& text,
                       orbel_emoticon_source* source, QWidget* parent = nullptr);

    // The entered text in the engine's form.
    QString text() const;
    bool has_grid() const { return grid_ != nullptr; }

private:
    QString edit_text() const;
    void insert_line_break();
    void enforce_limit();

    int maximum_;
    int inserted_end_ = 0;  // where the document's last change ended
    int inserted_ = 0;      // and how many units it added
    QPlainTextEdit* edit_;
    QLabel* placeholder_;
    QPushButton* line_break_;
    orbel_emoticon_list* grid_ = nullptr;
};
