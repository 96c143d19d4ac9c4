/*
 * Turns image files or image bytes into JPEG at quality 100. Each input is size-checked before it
 * is decoded, then read as stored, with orientation metadata not applied. encode_file_fitted
 * shrinks the image into 640 x 960, and encode_bytes_boxed scales it to orbel_boxed_size. Both
 * finish in encode_jpeg, which first flattens the image onto white.
 */
#include "gui/orbel_encode.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The longest side a JPEG can have.
constexpr qint64 max_jpeg_side = 65535;

QImage read_image(QIODevice* device) {
    QImageReader reader(device);
    // Pixels stay as stored: an orientation tag in the file does not rotate the result.
    reader.setAutoTransform(false);
    return reader.read();
}

}  // namespace

QImage scale(const QImage& image, int width, int height, bool keep_aspect) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return {};
    float fx = float(width) / float(image.width());
    float fy = float(height) / float(image.height());
    if (keep_aspect) fx = fy = std::min(fx, fy);
    // Sizes are truncated: 1000 x 500 into 640 x 960 with keep_aspect gives factor 0.64 and 640 x
    // 320.
    const int w = int(float(image.width()) * fx);
    const int h = int(float(image.height()) * fy);
    // A very small factor can truncate a side to zero, and the result is then a null image.
    if (w <= 0 || h <= 0) return {};
    return image.convertToFormat(QImage::Format_ARGB32).scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool encode_jpeg(const QImage& image, QByteArray& out) {
    out.clear();
    if (image.isNull()) return false;
    // An opaque white canvas: drawing onto it blends any transparency into white.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    if (!writer.write(flat)) return false;
    buffer.close();
    out = std::move(bytes);
    return !out.isEmpty();
}

bool encode_file_fitted(const QString& path, QByteArray& out) {
    out.clear();
    // A missing file reports size 0 here and fails at open below instead.
    if (QFileInfo(path).size() > orbel_max_picture_bytes) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QImage image = read_image(&file);
    if (image.isNull()) return false;
    const qint64 w = image.width(), h = image.height();
    if (w > 640 || h > 960) {
        // True when the picture is wider than 2:3, so the width bound binds: 1280 x 960 gives 640
        // x 480, while 1000 x 2000 takes the else branch and gives 480 x 960.
        if (h * 640 < w * 960)
            image = scale(image, 640, int(h * 640 / w), true);
        else
            image = scale(image, int(w * 960 / h), 960, true);
    }
    return encode_jpeg(image, out);
}

QSize orbel_boxed_size(QSize picture, QSize box) {
    const qint64 w = picture.width(), h = picture.height(), a = box.width(), b = box.height();
    if (w <= 0 || h <= 0 || a <= 0 || b <= 0) return {};
    // A picture that already fits is returned unchanged, never enlarged.
    if (w <= a && h <= b) return picture;
    qint64 tw = a, th = h * a / w;
    // Takes the box height when the picture is relatively wider than the box: 800 x 500 in 640 x
    // 960 gives 800 * 960 / 500 = 1536 x 960.
    if (w * b > h * a) {
        tw = w * b / h;
        th = b;
    }
    // Only an extreme strip gets past the bounds: it shrinks, keeping its
    // proportions as closely as whole pixels allow.
    // (Both sides are at least 1; their product is never formed before the
    // bound is known to hold, so no box overflows it.)
    if (tw > orbel_max_boxed_pixels / th) {
        // Scales both sides by the square root of the area ratio, so the area drops to about the
        // bound and the proportions are kept.
        const double f = std::sqrt(double(orbel_max_boxed_pixels) / (double(tw) * double(th)));
        tw = std::max<qint64>(1, qint64(double(tw) * f));
        th = std::max<qint64>(1, qint64(double(th) * f));
        // A side cut to one pixel leaves the other past the bound.
        if (tw > orbel_max_boxed_pixels / th) (tw >= th ? tw : th) = orbel_max_boxed_pixels / std::min(tw, th);
    }
    // The two caps run in turn, each shortening the other side in proportion.
    if (tw > max_jpeg_side) {
        th = std::max<qint64>(1, th * max_jpeg_side / tw);
        tw = max_jpeg_side;
    }
    if (th > max_jpeg_side) {
        tw = std::max<qint64>(1, tw * max_jpeg_side / th);
        th = max_jpeg_side;
    }
    return QSize(int(tw), int(th));
}

bool encode_bytes_boxed(const QByteArray& bytes, int box_width, int box_height, QByteArray& out) {
    out.clear();
    if (bytes.size() > orbel_max_picture_bytes) return false;
    // QBuffer needs a non-const array, so it reads a copy of the bytes.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly)) return false;
    QImage image = read_image(&buffer);
    if (image.isNull()) return false;
    const QSize target = orbel_boxed_size(image.size(), QSize(box_width, box_height));
    if (target.isEmpty()) return false;
    // The target is already in proportion, so ignoring the aspect here only avoids a second
    // rounding.
    if (target != image.size()) image = scale(image, target.width(), target.height(), false);
    return encode_jpeg(image, out);
}
