// Re-encoding pictures for upload: sizes after fitting a file and covering a
// box, failures, and transparency.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>

#include "gui/orbel_encode.h"
#include "orbel_test_support.h"

namespace {

// Smooth scaling hands work to Qt's global thread pool. Its idle threads are
// still winding down when the program ends, which the leak checker's stop of
// every thread cannot cope with (it crashes); let them finish first. Set up
// once for the folder's whole test program.
struct thread_pool_drain : ::testing::Environment {
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }
};
const auto* const drain = ::testing::AddGlobalTestEnvironment(new thread_pool_drain);

QByteArray png_of(int w, int h, QColor color = Qt::red) { return orbel_test_png(w, h, color); }

QImage jpeg_image(const QByteArray& bytes) {
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    return QImage::fromData(bytes, "JPEG");
}

struct size_case {
    const char* name;
    bool file;  // through encode_file_fitted, else the 640 x 960 box
    int w, h, out_w, out_h;
};

TEST(Encode, SizesAfterFittingAndCovering) {
    orbel_test_app();
    QTemporaryDir dir;
    const size_case cases[] = {
        {"file shrunk to 640 wide", true, 1280, 960, 640, 480},
        {"small file kept", true, 600, 900, 600, 900},
        {"tall file shrunk to 960 high", true, 800, 1920, 400, 960},
        {"bytes cover the box", false, 2560, 1920, 1280, 960},
        {"small bytes kept", false, 500, 500, 500, 500},
        // Over on one side only: enlarged until it covers the box.
        {"one side over is enlarged to cover", false, 800, 500, 1536, 960},
        // A panorama covers the box too.
        {"panorama covers the box", false, 3000, 500, 5760, 960},
        // Covering would make it 192000 x 960: bounded in pixels, proportions kept.
        {"long strip is bounded", false, 10000, 50, 57926, 289},
        {"tall bytes cover by width", false, 1280, 4000, 640, 2000},
    };
    for (const size_case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray source = png_of(c.w, c.h);
        QByteArray out;
        if (c.file) {
            const QString path = dir.filePath(QString::fromLatin1(c.name) + ".png");
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(source);
            file.close();
            ASSERT_TRUE(encode_file_fitted(path, out));
        } else {
            ASSERT_TRUE(encode_bytes_boxed(source, 640, 960, out));
        }
        const QImage image = jpeg_image(out);
        EXPECT_EQ(image.size(), QSize(c.out_w, c.out_h));
    }
}

TEST(Encode, BoxedSizes) {
    const struct {
        QSize picture, box, out;
    } cases[] = {
        {{500, 500}, {640, 960}, {500, 500}},       // inside: kept
        {{640, 960}, {640, 960}, {640, 960}},       // the box itself
        {{2560, 1920}, {640, 960}, {1280, 960}},    // wider proportions: by height
        {{1280, 4000}, {640, 960}, {640, 2000}},    // taller proportions: by width
        {{800, 500}, {640, 960}, {1536, 960}},      // enlarged to cover
        {{3000, 500}, {640, 960}, {5760, 960}},     // a panorama covers the box
        {{18000, 1000}, {640, 960}, {17280, 960}},  // 18:1 still does
        {{19000, 1000}, {640, 960}, {17854, 939}},  // past the pixel bound: shrunk whole
        {{641, 10}, {640, 960}, {32793, 511}},      // a strip: bounded, proportions kept
        {{10, 961}, {640, 960}, {417, 40153}},
        {{5000, 1}, {100, 100}, {65535, 12}},  // and no side past a JPEG's
        {{1, 5000}, {100, 100}, {12, 65535}},
        {{1 << 30, 1}, {640, 960}, {65535, 1}},  // one pixel high, the length bounded
        {{2, 1}, {1, INT32_MAX}, {5792, 2896}},  // a box past any bitmap: no overflow on the way
        // Covering takes it to about 2^62 by 2^31: their product is past 64 bits.
        {{INT32_MAX, 1}, {1, INT32_MAX}, {65535, 1}},
        {{100, 100}, {100, 100}, {100, 100}},
        {{101, 100}, {100, 100}, {101, 100}},
        {{0, 10}, {640, 960}, {}},  // no area: nothing
        {{10, 10}, {0, 960}, {}},
    };
    for (const auto& c : cases) {
        const QSize out = orbel_boxed_size(c.picture, c.box);
        EXPECT_EQ(out, c.out) << c.picture.width() << "x" << c.picture.height();
        EXPECT_LE(qint64(out.width()) * out.height(), orbel_max_boxed_pixels);
    }
}

TEST(Encode, UndecodableInputGivesNothing) {
    orbel_test_app();
    QByteArray out = "stale";
    EXPECT_FALSE(encode_bytes_boxed(QByteArray("\x89PNG\r\n\x1a\n", 8) + "broken", 640, 960, out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(encode_bytes_boxed(QByteArray(), 640, 960, out));
    EXPECT_FALSE(encode_file_fitted("/nonexistent/picture.png", out));
    EXPECT_FALSE(encode_jpeg(QImage(), out));
    EXPECT_TRUE(out.isEmpty());
}

TEST(Encode, TransparentAreasComeOutWhite) {
    orbel_test_app();
    QByteArray out;
    ASSERT_TRUE(encode_bytes_boxed(png_of(40, 40, Qt::transparent), 640, 960, out));
    const QImage image = jpeg_image(out);
    const QColor centre = image.pixelColor(20, 20);
    EXPECT_GT(centre.red(), 245);
    EXPECT_GT(centre.green(), 245);
    EXPECT_GT(centre.blue(), 245);
}

}  // namespace
