// The title picture drawn from its file a band of rows at a time must look
// exactly like the picture decoded whole and drawn scaled: no seam between
// bands, no row shifted, the same crop for wide and tall windows, and a
// repaint of a small area drawing the same pixels there.
#include "ui/title_cover.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>

namespace quorbis::ui {
namespace {

// Stripes a few rows high over a smooth shade: a band drawn one row off or
// scaled with the wrong neighbours shows at once.
QImage StripedPicture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    const bool stripe = (y / 5) % 3 == 0;
    for (int x = 0; x < w; ++x)
      line[x] = stripe ? qRgb(240, 40 + (x * 200) / w, 30)
                       : qRgb((x * 255) / w, (y * 255) / h, 120 + ((x + y) % 40));
  }
  return img;
}

// The cover as it was drawn before: decoded whole at the same eighth-step
// scale, then drawn scaled to cover the window.
QImage Reference(const QString& path, QSize window) {
  QImageReader reader(path);
  const QSize full = reader.size();
  const QSize covering = full.scaled(window, Qt::KeepAspectRatioByExpanding);
  const int eighths = std::clamp((8 * covering.width() + full.width() - 1) / full.width(), 1, 8);
  reader.setScaledSize(QSize((full.width() * eighths + 7) / 8, (full.height() * eighths + 7) / 8));
  const QImage pic = reader.read().convertToFormat(QImage::Format_RGB32);
  QImage out(window, QImage::Format_RGB32);
  out.fill(Qt::magenta);
  QPainter p(&out);
  const QSize scaled = pic.size().scaled(window, Qt::KeepAspectRatioByExpanding);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect((window.width() - scaled.width()) / 2, (window.height() - scaled.height()) / 2,
                    scaled.width(), scaled.height()),
              pic);
  return out;
}

int LargestDifference(const QImage& a, const QImage& b, const QRect& r) {
  int worst = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q))});
    }
  return worst;
}

class TitleCover : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("cover.jpg"));
    ASSERT_TRUE(StripedPicture(1920, 1200).save(path_, "JPG", 90));
  }
  QTemporaryDir dir_;
  QString path_;
};

TEST_F(TitleCover, BandsDrawWhatTheWholePictureDraws) {
  struct Case {
    QSize window;
    QRect needed;  // empty: the whole window
  };
  const Case cases[] = {
      {{1024, 768}, {}},                  // narrower than the picture: sides cut
      {{1280, 600}, {}},                  // wider: top and bottom cut
      {{700, 1000}, {}},                  // tall
      {{333, 211}, {}},                   // odd sizes, a small eighth
      {{1920, 1200}, {}},                 // the file's own size
      {{2400, 1400}, {}},                 // larger than the file
      {{1024, 768}, {80, 419, 218, 53}},  // a title button repainted
      {{1024, 768}, {900, 30, 80, 16}},   // the version line
      {{1024, 768}, {0, 767, 1024, 1}},   // the last row alone
      {{1280, 600}, {500, 0, 300, 3}},    // the first rows alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.window.width() << "x" << c.window.height() << " needed " << c.needed.x()
                 << "," << c.needed.y() << " " << c.needed.width() << "x" << c.needed.height());
    const QRect window(QPoint(0, 0), c.window);
    const QRect needed = c.needed.isEmpty() ? window : c.needed;
    QImage drawn(c.window, QImage::Format_RGB32);
    drawn.fill(Qt::magenta);
    {
      QPainter p(&drawn);
      p.setClipRect(needed);  // as a paint event's region would
      ASSERT_TRUE(DrawCoverPicture(p, path_, window, needed));
    }
    const QImage want = Reference(path_, c.window);
    EXPECT_LE(LargestDifference(drawn, want, needed), 2);
  }
}

TEST_F(TitleCover, AnUnreadableFileDrawsNothing) {
  const QString empty = dir_.filePath(QStringLiteral("empty.jpg"));
  const QString garbage = dir_.filePath(QStringLiteral("garbage.jpg"));
  const QString png = dir_.filePath(QStringLiteral("cover.png"));
  QFile(empty).open(QIODevice::WriteOnly);
  QFile g(garbage);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write("not what the name says\x01\x02\x03", 26);
  g.close();
  ASSERT_TRUE(StripedPicture(64, 40).save(png, "PNG"));
  for (const QString& path : {dir_.filePath(QStringLiteral("missing.jpg")), empty, garbage, png}) {
    SCOPED_TRACE(path.toStdString());
    QImage canvas(200, 100, QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    QPainter p(&canvas);
    EXPECT_FALSE(DrawCoverPicture(p, path, canvas.rect(), canvas.rect()));
  }
}

}  // namespace
}  // namespace quorbis::ui
