/*
 * Paints a banner: a strip image tiled across the full width, with a logo centred over it, scaled
 * to the height less 8 pixels at top and bottom; without a usable strip the area is plain white
 * and the logo is not drawn.
 */
#include "client/start/orbel_banner.h"

#include <QPainter>

#include "client/common/orbel_resources.h"

orbel_banner::orbel_banner(QWidget* parent)
    : QWidget(parent),
      strip_(orbel_load_png_resource(orbel_res_banner_strip)),
      logo_(orbel_load_png_resource(orbel_res_banner_logo)) {}

orbel_banner::~orbel_banner() = default;

// 360 wide, and as tall as the strip, or 64 when there is no strip.
QSize orbel_banner::sizeHint() const { return QSize(360, strip_ && strip_->height() > 0 ? strip_->height() : 64); }

void orbel_banner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    if (!strip_ || strip_->width() <= 0) {
        painter.fillRect(area, Qt::white);
        return;
    }
    // Copies up to and over the right edge: the last column is covered too.
    for (int x = area.left(); x < area.left() + area.width(); x += strip_->width())
        painter.drawPixmap(x, area.top(), strip_->pixmap());
    if (logo_ && logo_->height() > 0) {
        const int height = area.height() - 16;
        if (height <= 0) return;
        // Keeps the logo's aspect ratio, widened to 64 bits for the product: a 200×100 logo in an
        // 80-high area is drawn 128×64, centred at x = left + (width − 128) / 2.
        const int width = int(qint64(logo_->width()) * height / logo_->height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(area.left() + (area.width() - width) / 2, area.top() + 8, width, height),
                           logo_->pixmap());
    }
}
