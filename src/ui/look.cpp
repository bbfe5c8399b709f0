/*
 * Keeps the game's fonts, colours and pictures behind plain functions. Pictures are read from a
 * root set by SetPictureRoot and kept in a process-wide cache keyed by the relative path. A
 * missing or unreadable file is reported once and cached as a null pixmap, so callers draw a
 * fallback. Setting the root clears the cache. Fonts are sized in pixels from points at 96 dpi,
 * and FittingFont shrinks one a pixel at a time until the text fits.
 */
#include "ui/look.h"

#include "render/colour_vision.h"

#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include "state/asset_log.h"

namespace quorbis::ui {
namespace {

// Function-local statics, so the root and cache exist on first use whatever the order of start-up.
QString& Root() {
  static QString root;
  return root;
}

QHash<QString, QPixmap>& Cache() {
  static QHash<QString, QPixmap> cache;
  return cache;
}

QFont MakeFont(const QString& family, double points, bool bold) {
  QFont f(family);
  // Points become pixels at 96 per 72: 10.5 points give 14 pixels and 12 give 16, with 1 pixel at
  // the least.
  f.setPixelSize(qMax(1, qRound(points * 96.0 / 72.0)));
  f.setBold(bold);
  return f;
}

}  // namespace

QFont Arial(double points, bool bold) {
  return MakeFont(QStringLiteral("Liberation Sans"), points, bold);
}

QFont Tahoma(double points, bool bold) {
  return MakeFont(QStringLiteral("DejaVu Sans"), points, bold);
}

QColor ToColor(Rgb c) {
  return QColor(static_cast<int>(RedOf(c)), static_cast<int>(GreenOf(c)),
                static_cast<int>(BlueOf(c)));
}

bool TextFits(const QFont& font, const QRect& r, int flags, const QString& text) {
  const QRect needed = QFontMetrics(font).boundingRect(r, flags, text);
  return needed.width() <= r.width() && needed.height() <= r.height();
}

QFont FittingFont(QFont font, const QRect& r, int flags, const QString& text) {
  // Seven points at 96 dpi give qRound(9.33) = 9 pixels.
  const int smallest = qRound(7 * 96.0 / 72.0);
  // A font already at 9 pixels or below comes back unchanged, even if the text still overflows.
  while (font.pixelSize() > smallest && !TextFits(font, r, flags, text))
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

QColor ReadableText(const QColor& text, const QColor& background) {
  const auto srgb = [](const QColor& c) {
    return Srgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                static_cast<uint8_t>(c.blue())};
  };
  // Alpha is dropped on the way in and out, so the result is opaque.
  const Srgb r = ReadableOn(srgb(text), srgb(background));
  return QColor(r.r, r.g, r.b);
}

void PaintPlayerMark(QPainter& p, const QRectF& r, const QColor& colour, const QString& mark) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Lightness above 0.6 takes black ink and anything darker white, so the initial stands out on
  // the disc.
  const bool light = colour.lightnessF() > 0.6;
  const QColor ink = light ? Qt::black : Qt::white;
  p.setPen(QPen(ink, 1.2));
  p.setBrush(colour);
  // The 0.6 inset is half of the 1.2-wide pen, which keeps the stroke inside r.
  p.drawEllipse(r.adjusted(0.6, 0.6, -0.6, -0.6));
  QFont f = Arial(r.height() * 0.5, true);
  p.setFont(f);
  p.setPen(ink);
  p.drawText(r, Qt::AlignCenter, mark);
  p.restore();
}

void SetPictureRoot(const QString& app_path) {
  Root() = app_path;
  // The trailing slash lets relative paths join directly: "/opt/q" becomes "/opt/q/". An empty
  // root stays empty, leaving paths relative to the working folder.
  if (!Root().isEmpty() && !Root().endsWith('/')) Root() += '/';
  // Otherwise pictures cached under the old root would still be returned.
  ForgetPictures();
}

QString PictureRoot() {
  return Root();
}

QPixmap Picture(const QString& relative) {
  auto it = Cache().find(relative);
  if (it != Cache().end()) return *it;
  QPixmap pix;
  const QString path = Root() + relative;
  if (!QFile::exists(path)) {
    ReportUnreadableAsset(path.toStdString(), "missing");
  } else if (!pix.load(path)) {
    ReportUnreadableAsset(path.toStdString(), "not a picture that can be read");
  }
  // Null results are cached too, so each missing file is reported once until ForgetPictures.
  Cache().insert(relative, pix);
  return pix;
}

void ForgetPictures() {
  Cache().clear();
}

QPixmap Portrait(int icon) {
  // An icon out of range falls back to portrait 0, file 1.jpg. Icon 4 reads appdata/5.jpg.
  if (icon < 0 || icon > 11) icon = 0;
  QPixmap pix = Picture(QStringLiteral("appdata/%1.jpg").arg(icon + 1));
  if (!pix.isNull()) return pix;
  // A plain face on a coloured disc, so that a missing file still tells the
  // portraits apart.
  static const QColor kShades[12] = {{231, 76, 60},  {155, 89, 182}, {52, 152, 219}, {26, 188, 156},
                                     {241, 196, 15}, {230, 126, 34}, {41, 128, 185}, {39, 174, 96},
                                     {192, 57, 43},  {142, 68, 173}, {22, 160, 133}, {211, 84, 0}};
  QPixmap plain(64, 64);
  plain.fill(QColor(200, 200, 200));
  QPainter p(&plain);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(kShades[icon]);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(6, 6, 52, 52));
  p.setPen(Qt::white);
  p.setFont(Arial(18, true));
  p.drawText(plain.rect(), Qt::AlignCenter, QString::number(icon + 1));
  return plain;
}

QPixmap SquarePicture(int square) {
  return Picture(QStringLiteral("maps/new york/image/%1.jpg").arg(square));
}

}  // namespace quorbis::ui
