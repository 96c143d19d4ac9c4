#pragma once
#include <QListWidget>

#include "client/controls/orbel_focus_view.h"
#include "core/vux_string.h"

// A plain list of texts given as protocol strings; selected rows show
// whether the list has the focus.
class orbel_list_box : public orbel_focus_view<QListWidget> {
    Q_OBJECT
public:
    using orbel_focus_view::orbel_focus_view;
    // Adds the text as a new last item; returns its index.
    int add(const vux_string& text);
};
