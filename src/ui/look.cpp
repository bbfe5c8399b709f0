#include "ui/look.h"

#include "render/colour_vision.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "state/asset_log.h"

namespace quorbis::ui {
namespace {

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

namespace {
double g_layout_scale = 1.0;
}  // namespace

double LayoutScale() {
  return g_layout_scale;
}

void SetLayoutScale(double scale) {
  g_layout_scale = scale >= 1.0 && std::isfinite(scale) ? scale : 1.0;
}

double LayoutScaleFor(QSize client) {
  if (client.width() <= 0 || client.height() <= 0) return 1.0;
  return std::max(1.0, std::min(client.width() / 1024.0, client.height() / 768.0));
}

int Sc(double v) {
  return static_cast<int>(std::lround(v * g_layout_scale));
}

QRect Sc(const QRect& r) {
  // Both edges scaled, so that neighbours stay neighbours.
  const int left = Sc(r.x()), top = Sc(r.y());
  return QRect(left, top, Sc(r.x() + r.width()) - left, Sc(r.y() + r.height()) - top);
}

QSize Sc(QSize s) {
  return QSize(Sc(s.width()), Sc(s.height()));
}

QPoint Unscaled(QPointF p) {
  return QPoint(static_cast<int>(std::floor(p.x() / g_layout_scale)),
                static_cast<int>(std::floor(p.y() / g_layout_scale)));
}

QRect LayoutRectOf(const QWidget* w) {
  return QRect(0, 0, static_cast<int>(std::lround(w->width() / g_layout_scale)),
               static_cast<int>(std::lround(w->height() / g_layout_scale)));
}

QRect ScalePainter(QPainter& p, const QWidget* w) {
  if (g_layout_scale != 1.0) p.scale(g_layout_scale, g_layout_scale);
  return LayoutRectOf(w);
}

namespace {

const char* const kBaseGeometry = "quorbisBaseGeometry";
const char* const kBaseFont = "quorbisBaseFont";
const char* const kBaseScale = "quorbisScale";

void ScaleFont(QWidget* w) {
  QVariant base = w->property(kBaseFont);
  if (!base.isValid()) {
    // Only a font of its own: an inherited one grows with its parent.
    if (!w->testAttribute(Qt::WA_SetFont)) return;
    base = QVariant::fromValue(w->font());
    w->setProperty(kBaseFont, base);
  }
  QFont f = base.value<QFont>();
  // Rounded down: a text never outgrows the box scaled with it.
  if (f.pixelSize() > 0)
    f.setPixelSize(std::max(1, static_cast<int>(f.pixelSize() * g_layout_scale + 1e-6)));
  else if (f.pointSizeF() > 0)
    f.setPointSizeF(f.pointSizeF() * g_layout_scale);
  w->setFont(f);
}

}  // namespace

namespace {

void ScaleTree(QWidget* parent) {
  const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* w : children) {
    if (w->isWindow()) continue;
    // A widget placed by a layout follows it; the others were placed by hand
    // in layout pixels.
    if (!parent->layout()) {
      QVariant base = w->property(kBaseGeometry);
      if (!base.isValid()) {
        // A widget only moved, never sized, keeps taking its own size.
        base = w->testAttribute(Qt::WA_Resized) ? w->geometry() : QRect(w->pos(), QSize());
        w->setProperty(kBaseGeometry, base);
      }
      const QRect b = base.toRect();
      if (b.width() < 0) {
        ScaleFont(w);
        w->move(Sc(b.x()), Sc(b.y()));
        // Its size for its new font, as Qt gives it when first shown.
        w->adjustSize();
      } else {
        const QRect r = Sc(b);
        if (w->minimumSize() == w->maximumSize()) w->setFixedSize(r.size());
        w->setGeometry(r);
      }
    }
    ScaleFont(w);
    // Qt's compound widgets place their own parts.
    const bool compound = qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QComboBox*>(w) ||
                          qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QLineEdit*>(w);
    if (!compound) ScaleTree(w);
  }
}

}  // namespace

void ScaleChildren(QWidget* window) {
  if (window->property(kBaseScale).toDouble() == g_layout_scale) return;
  window->setProperty(kBaseScale, g_layout_scale);
  ScaleTree(window);
  ScaleFont(window);
}

void ApplyLayoutScale(QWidget* window) {
  if (window->property(kBaseScale).toDouble() == g_layout_scale) return;
  ScaleChildren(window);
  QVariant base = window->property(kBaseGeometry);
  if (!base.isValid()) {
    base = QRect(QPoint(0, 0), window->size());
    window->setProperty(kBaseGeometry, base);
  }
  const QSize size = Sc(base.toRect().size());
  if (size == window->size()) return;
  const QPoint centre = window->geometry().center();
  const bool fixed = window->minimumSize() == window->maximumSize();
  if (fixed)
    window->setFixedSize(size);
  else
    window->resize(size);
  if (window->isWindow() && window->isVisible()) {
    QRect r = window->geometry();
    r.moveCenter(centre);
    window->move(r.topLeft());
  }
}

void SetScaledFixedSize(QWidget* window, QSize base) {
  window->setProperty(kBaseGeometry, QRect(QPoint(0, 0), base));
  window->setFixedSize(Sc(base));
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
  const int smallest = qRound(7 * 96.0 / 72.0);
  while (font.pixelSize() > smallest && !TextFits(font, r, flags, text))
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

QColor ReadableText(const QColor& text, const QColor& background) {
  const auto srgb = [](const QColor& c) {
    return Srgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                static_cast<uint8_t>(c.blue())};
  };
  const Srgb r = ReadableOn(srgb(text), srgb(background));
  return QColor(r.r, r.g, r.b);
}

void PaintPlayerMark(QPainter& p, const QRectF& r, const QColor& colour, const QString& mark) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const bool light = colour.lightnessF() > 0.6;
  const QColor ink = light ? Qt::black : Qt::white;
  p.setPen(QPen(ink, 1.2));
  p.setBrush(colour);
  p.drawEllipse(r.adjusted(0.6, 0.6, -0.6, -0.6));
  QFont f = Arial(r.height() * 0.5, true);
  p.setFont(f);
  p.setPen(ink);
  p.drawText(r, Qt::AlignCenter, mark);
  p.restore();
}

void SetPictureRoot(const QString& app_path) {
  Root() = app_path;
  if (!Root().isEmpty() && !Root().endsWith('/')) Root() += '/';
  ForgetPictures();
}

QString PictureRoot() {
  return Root();
}

namespace {

QPixmap LoadPicture(const QString& relative) {
  QPixmap pix;
  const QString path = Root() + relative;
  if (!QFile::exists(path)) {
    ReportUnreadableAsset(path.toStdString(), "missing");
  } else if (!pix.load(path)) {
    ReportUnreadableAsset(path.toStdString(), "not a picture that can be read");
  }
  return pix;
}

// The "@2x" file beside `relative`, at twice its pixels, or null.
QPixmap LoadDoublePicture(const QString& relative) {
  const qsizetype dot = relative.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return {};
  const QString path = Root() + relative.left(dot) + QStringLiteral("@2x") + relative.mid(dot);
  if (!QFile::exists(path)) return {};
  const QSize single = QImageReader(Root() + relative).size();
  QPixmap pix;
  // Only a true double of the ordinary picture stands in for it.
  if (!pix.load(path) || !single.isValid() || pix.size() != single * 2) return {};
  pix.setDevicePixelRatio(2.0);
  return pix;
}

}  // namespace

QPixmap Picture(const QString& relative) {
  // A screen that shows more pixels than the picture holds (a dense screen,
  // a large window) gets its double where the art generator made one.
  const bool dense = LayoutScale() * qGuiApp->devicePixelRatio() > 1.0;
  const QString key = dense ? relative + QStringLiteral("@2x") : relative;
  auto it = Cache().find(key);
  if (it != Cache().end()) return *it;
  QPixmap pix = dense ? LoadDoublePicture(relative) : QPixmap();
  if (pix.isNull()) pix = Picture1x(relative);
  Cache().insert(key, pix);
  return pix;
}

QPixmap Picture1x(const QString& relative) {
  auto it = Cache().find(relative);
  if (it != Cache().end()) return *it;
  const QPixmap pix = LoadPicture(relative);
  Cache().insert(relative, pix);
  return pix;
}

void ForgetPictures() {
  Cache().clear();
}

QPixmap Portrait(int icon) {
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
