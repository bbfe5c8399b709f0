#include "ui/title_cover.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QtMath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace quorbis::ui {
namespace {

// Rows decoded per band, and rows shared with each neighbouring band so that
// the smooth scaling finds the same neighbours at a band's edge as it would in
// the whole picture.
constexpr int kBandRows = 48;
constexpr int kOverlap = 2;

// libjpeg reports a fatal error by calling error_exit, which must not return.
struct ErrorTrap {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}
// Warnings about damaged data go nowhere: the decoder carries on with grey.
void Quiet(j_common_ptr, int) {}

// Runs between libjpeg calls that may jump back to DrawCoverPicture: no object
// with a destructor may be alive in this frame while libjpeg runs (the
// QImage and the painter's saved state live only inside the drawing block).
bool DrawBands(QPainter& p, jpeg_decompress_struct& info, const QRect& window, const QRect& needed,
               std::vector<uchar>& rows) {
  const QSize full(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
  if (full.isEmpty() || window.isEmpty()) return false;
  const QSize covering = full.scaled(window.size(), Qt::KeepAspectRatioByExpanding);
  // Eighths, as the decoder scales; never larger than the file.
  info.scale_num =
      static_cast<unsigned>(qBound(1, (8 * covering.width() + full.width() - 1) / full.width(), 8));
  info.scale_denom = 8;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  info.out_color_space = JCS_EXT_BGRA;
#else
  info.out_color_space = JCS_EXT_ARGB;
#endif
  jpeg_calc_output_dimensions(&info);
  const int width = static_cast<int>(info.output_width);
  const int height = static_cast<int>(info.output_height);
  if (width <= 0 || height <= 0) return false;

  // Where the decoded picture lands, as if drawn whole.
  const QSize scaled = QSize(width, height).scaled(window.size(), Qt::KeepAspectRatioByExpanding);
  const QRect target(window.x() + (window.width() - scaled.width()) / 2,
                     window.y() + (window.height() - scaled.height()) / 2, scaled.width(),
                     scaled.height());
  const double sy = double(scaled.height()) / height;
  const QRect wanted = needed.intersected(window).intersected(target);
  if (wanted.isEmpty()) return true;
  const int lo = qBound(0, qFloor((wanted.top() - target.y()) / sy) - kOverlap, height);
  const int hi = qBound(lo, qCeil((wanted.bottom() + 1 - target.y()) / sy) + kOverlap, height);
  const auto edge = [&](int row) { return target.y() + qRound(row * sy); };

  jpeg_start_decompress(&info);
  if (lo > 0) jpeg_skip_scanlines(&info, static_cast<JDIMENSION>(lo));
  const int stride = width * 4;
  const int capacity = kBandRows + 2 * kOverlap;
  rows.resize(static_cast<size_t>(capacity) * static_cast<size_t>(stride));
  int first = static_cast<int>(info.output_scanline);  // picture row of the band's first row
  int have = 0;
  for (;;) {
    while (have < capacity && static_cast<int>(info.output_scanline) < hi) {
      JSAMPROW row = rows.data() + static_cast<ptrdiff_t>(have) * stride;
      if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
      ++have;
    }
    const bool last = static_cast<int>(info.output_scanline) >= hi;
    // The band's own rows: its overlap with a neighbour is drawn by that
    // neighbour, except at the picture's edges.
    const int from = first == 0 ? 0 : first + kOverlap;
    const int to = first + have == height ? height : first + have - kOverlap;
    if (to > from) {
      const QImage band(rows.data(), width, have, stride, QImage::Format_RGB32);
      p.save();
      p.setClipRect(QRect(window.x(), edge(from), window.width(), edge(to) - edge(from)),
                    Qt::IntersectClip);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(QRectF(target.x(), target.y() + first * sy, target.width(), have * sy), band);
      p.restore();
    }
    if (last) break;
    const int keep = 2 * kOverlap;
    std::memmove(rows.data(), rows.data() + static_cast<ptrdiff_t>(have - keep) * stride,
                 static_cast<size_t>(keep) * static_cast<size_t>(stride));
    first += have - keep;
    have = keep;
  }
  return true;
}

}  // namespace

bool DrawCoverPicture(QPainter& p, const QString& path, const QRect& window, const QRect& needed) {
  const QByteArray name = QFile::encodeName(path);
  std::FILE* file = std::fopen(name.constData(), "rb");
  if (!file) return false;
  jpeg_decompress_struct info{};
  ErrorTrap trap{};
  info.err = jpeg_std_error(&trap.mgr);
  trap.mgr.error_exit = Fail;
  trap.mgr.emit_message = Quiet;
  std::vector<uchar> rows;
  // Written only when DrawBands returns normally, never across the jump.
  volatile bool drawn = false;
  if (setjmp(trap.jump) == 0) {
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    drawn = DrawBands(p, info, window, needed, rows);
  }
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return drawn;
}

}  // namespace quorbis::ui
