#pragma once
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionViewItem>

// An item view whose selected rows show whether it has the focus: drawn in
// the highlight colour while it has it, and in grey with the text's own
// colour while another control has it (as in an inactive window).
template <class View>
class orbel_focus_view : public View {
public:
    explicit orbel_focus_view(QWidget* parent = nullptr) : View(parent) {
        QPalette colours = this->palette();
        colours.setColor(QPalette::Inactive, QPalette::Highlight,
                         colours.color(QPalette::Active, QPalette::Button).darker(115));
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         colours.color(QPalette::Active, QPalette::Text));
        this->setPalette(colours);
    }

protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override {
        View::initViewItemOption(option);
        if (!this->hasFocus()) option->state &= ~QStyle::State_Active;
    }
    // Every selected row changes colour, not the current one alone.
    void focusInEvent(QFocusEvent* event) override {
        View::focusInEvent(event);
        this->viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        View::focusOutEvent(event);
        this->viewport()->update();
    }
};
