/*
 * Shows a grid of palette colours with a custom-colour button and a Cancel button. Either way of
 * choosing stores the colour in color_ and accepts the dialog. A rejected dialog leaves color_ at
 * the initial value.
 */
#include "client/controls/orbel_select_color.h"

#include <QLabel>
#include <QPushButton>

#include "client/controls/orbel_color_list.h"
#include "client/controls/orbel_tool_tips.h"
#include "client/start/orbel.h"
#include "gui/orbel_dialog_keys.h"
#include "gui/orbel_ui.h"

orbel_select_color::orbel_select_color(int initial, QWidget* parent)
    : QDialog(parent), initial_(initial), color_(initial) {
    setObjectName(QStringLiteral("136"));
    setWindowTitle(QStringLiteral("选择颜色"));
    constexpr int width = 220, cells_height = 100;
    // A fixed size of 220 by 184 pixels: the cell area plus room for the two buttons.
    setFixedSize(width, cells_height + 84);

    auto* size_label = new QLabel(QStringLiteral("大小"), this);
    size_label->setGeometry(10, 10, 32, 32);
    size_label->hide();
    // The hidden label's geometry is only used to set the size of the grid's cells.
    const QRect r = size_label->geometry();

    grid_ = new orbel_color_list(this);
    grid_->setGeometry(0, 0, width, cells_height);
    // QRect::right() is left + width - 1, so adding 1 gives the exclusive edge. A label at x 10,
    // 32 pixels wide, gives 10 to 42.
    grid_->set_template({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    connect(grid_, &orbel_grid::chosen, this, [this](int index) {
        color_ = orbel_color_list::palette[size_t(index)];
        accept();
    });

    auto* custom = new QPushButton(QStringLiteral("自定义颜色..."), this);
    custom->setObjectName(QStringLiteral("1025"));
    custom->setGeometry(10, cells_height + 8, width - 20, 28);
    connect(custom, &QPushButton::clicked, this, &orbel_select_color::choose_custom);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(width - 90, cells_height + 46, 80, 28);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    orbel_dialog_keys::install(this);

    tips_ = new orbel_tool_tips(this);
    tips_->set_active(orbel_hints_off() == 0);
}

void orbel_select_color::choose_custom() {
    // The system dialog opens on the initial colour, not on the last colour picked in the grid.
    const std::optional<int> chosen = orbel_get_ui().choose_color(this, initial_);
    if (!chosen) return;
    // Keeps only the low 24 bits. For example, 0x12345678 becomes 0x345678.
    color_ = *chosen & 0xFFFFFF;
    accept();
}
