/*
 * Splits a code list into emoticon codes and loads the picture "emNNN.png" for each one, keeping
 * pictures parallel to codes by index. The widget lays the cells out as a centred grid of 24-pixel
 * cells on a 32-pixel pitch and paints each picture fitted into its cell. A left press records the
 * cell under the mouse, and a release inside that same cell types its code into the target edit
 * and gives the edit the focus.
 */
#include "gui/orbel_emoticon_list.h"
#include "gui/orbel_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <cstdio>

namespace {

constexpr int cell_size = 24;
constexpr int pitch = 32;
constexpr int margin = 8;

}  // namespace

std::vector<std::string> orbel_emoticon_codes(std::string_view list) {
    // Every '[' starts an emoticon, also one inside another's brackets: the
    // grid's cells follow the document's picture numbering "em000.png"...
    // one per '['.
    std::vector<std::string> codes;
    // With "[a][b]" this yields "[a]" and "[b]"; with "[a[b]" it yields "[a[b]" and "[b]", both
    // ending at the same ']'.
    for (size_t at = list.find('['); at != std::string_view::npos; at = list.find('[', at + 1)) {
        const size_t end = list.find(']', at);
        // A '[' with no closing ']' takes the rest of the list as its code.
        codes.emplace_back(list.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at + 1));
    }
    return codes;
}

std::string orbel_emoticon_picture_name(int index) {
    char name[32];
    // Index 7 gives "em007.png"; an index past 999 simply gets more digits.
    std::snprintf(name, sizeof name, "em%03d.png", index);
    return name;
}

QRect orbel_emoticon_cell(int width, int index) {
    // For width 200: columns = (200 - 8) / 32 = 6, offset = (200 - 144 - 40) / 2 = 8, so index 7
    // sits at left 8 + 32 = 40, top 8 + 32 = 40.
    const int columns = std::max(1, (width - margin) / pitch);
    const int offset = (width - cell_size * columns - margin * (columns - 1)) / 2;
    const int left = offset + pitch * (index % columns);
    const int top = margin + pitch * (index / columns);
    return QRect(left, top, cell_size, cell_size);
}

orbel_emoticon_list::orbel_emoticon_list(orbel_emoticon_source* source, QPlainTextEdit* target, QWidget* parent)
    : QWidget(parent), target_(target) {
    // A null source leaves codes_ empty, so the loop below never dereferences it.
    if (source) codes_ = orbel_emoticon_codes(source->codes());
    pictures_.resize(codes_.size());
    for (size_t i = 0; i < codes_.size(); ++i) {
        const QByteArray bytes = source->picture(orbel_emoticon_picture_name(int(i)));
        // Empty or undecodable bytes leave a null image, which paintEvent marks with a red frame.
        if (!bytes.isEmpty()) pictures_[i] = QImage::fromData(bytes);
    }
}

int orbel_emoticon_list::cell_at(QPoint p) const {
    for (int i = 0; i < count(); ++i)
        if (orbel_emoticon_cell(width(), i).contains(p)) return i;
    // -1 for a point in the gaps between cells or past the last cell.
    return -1;
}

void orbel_emoticon_list::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    for (int i = 0; i < count(); ++i) {
        const QRect cell = orbel_emoticon_cell(width(), i);
        const QImage& picture = pictures_[i];
        if (!picture.isNull()) {
            // Fitted, aspect kept, centred the other way.
            QSize fitted = picture.size().scaled(cell.size(), Qt::KeepAspectRatio);
            const QRect target(cell.left() + (cell.width() - fitted.width()) / 2,
                               cell.top() + (cell.height() - fitted.height()) / 2, fitted.width(), fitted.height());
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, picture);
        }
        // Only the pressed cell and cells without a picture get a visible frame, since the white
        // frame vanishes on the white background.
        const bool red = i == pressed_ || picture.isNull();
        painter.setPen(QPen(red ? QColor(0xFF, 0, 0) : QColor(0xFF, 0xFF, 0xFF), 1));
        painter.setBrush(Qt::NoBrush);
        // The 1-pixel outline sits one pixel outside the cell on every side.
        painter.drawRect(cell.left() - 1, cell.top() - 1, cell_size + 1, cell_size + 1);
    }
}

void orbel_emoticon_list::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // A press between cells stores -1, which makes the release do nothing.
    pressed_ = cell_at(e->position().toPoint());
    update();
}

void orbel_emoticon_list::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || pressed_ < 0) return;
    // Releasing outside the pressed cell cancels the choice.
    if (orbel_emoticon_cell(width(), pressed_).contains(e->position().toPoint()) && target_) {
        target_->insertPlainText(orbel_to_qstring(vux_string(codes_[pressed_])));
        target_->setFocus();
    }
    // Clearing the press removes its red frame on the repaint.
    pressed_ = -1;
    update();
}
