/*
 * Implements the drawing helpers: fonts sized in pixels, a file-wide output scale, supersampled
 * rendering into images, JPG and PNG saving, and painters for emoji, fitted and outlined text,
 * gradients, skylines, towers and panels. Render and both savers read the same output scale set by
 * SetOutputScale, so a picture has to be rendered and saved under one scale for its pixel size and
 * its "@Nx" file name to agree. Every painter draws on the caller's QPainter in logical units, the
 * units Render's callback sees. Random choices come from Dice with seeds fixed by the caller or by
 * the tower style, so each run draws the same pixels.
 */
#include "paint_kit.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace artgen {

// The pixel size is rounded to the nearest whole pixel and kept at 1 or more, so a size such as
// 0.4 still gives a valid 1-pixel font; Display and Serif use the same rule.
QFont Sans(double px, bool bold, bool italic) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(std::max(1, int(std::lround(px))));
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

// A bold, semi-condensed face for titles and button captions.
QFont Display(double px) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(std::max(1, int(std::lround(px))));
  f.setWeight(QFont::Black);
  f.setBold(true);
  f.setStretch(QFont::SemiCondensed);
  return f;
}

QFont Serif(double px, bool bold, bool italic) {
  QFont f(QStringLiteral("DejaVu Serif"));
  f.setPixelSize(std::max(1, int(std::lround(px))));
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

namespace {
// Read by Render, which multiplies every picture size by it, and by ScaledName, which tags saved
// file names; it starts at 1, so plain names and sizes are the default.
int g_output_scale = 1;

QString ScaledName(const QString& path) {
  if (g_output_scale == 1) return path;
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const QString tag = QStringLiteral("@%1x").arg(g_output_scale);
  return dot < 0 ? path + tag : path.left(dot) + tag + path.mid(dot);
}
}  // namespace

// Values below 1, including 0 and negatives, are clamped to 1.
void SetOutputScale(int scale) {
  g_output_scale = scale < 1 ? 1 : scale;
}

int OutputScale() {
  return g_output_scale;
}

// Draws on an image that is the supersampling factor times (size times output scale) in each
// direction, with the painter scaled so that draw always works in w x h logical units, then
// shrinks it smoothly. Example: w 218, h 53, scale 3 at output scale 2 draws on 1308 x 318 with
// painter scale 6 and returns 436 x 106.
QImage Render(int w, int h, const std::function<void(QPainter&)>& draw, int scale,
              bool transparent) {
  w *= g_output_scale;
  h *= g_output_scale;
  QImage big(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
  // Opaque pictures start white, so anything left unpainted is white in a saved JPG; transparent
  // ones start fully clear.
  big.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
  {
    // The painter lives in its own block so that it has ended before the image is scaled or
    // returned.
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale * g_output_scale, scale * g_output_scale);
    draw(p);
  }
  // Without supersampling the image already has the output size.
  if (scale == 1) return big;
  return big.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The name gets the output scale's tag, and alpha is dropped because JPG has none; quality is 92
// of 100. A failed write is only reported on stderr, so the run goes on with the other pictures.
void SaveJpg(const QImage& img, const QString& file) {
  const QString path = ScaledName(file);
  if (!img.convertToFormat(QImage::Format_RGB32).save(path, "JPG", 92))
    std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
}

// Keeps the alpha channel; a failed write is reported the same way as in SaveJpg.
void SavePng(const QImage& img, const QString& file) {
  const QString path = ScaledName(file);
  if (!img.save(path, "PNG")) std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
}

namespace {

// Each emoji is rendered once at the font's native strike and trimmed.
const QImage& EmojiImage(const QString& emoji) {
  // Keyed by the emoji string and kept for the whole process; the image does not depend on the
  // output scale, since DrawEmoji scales it into whatever box it is given.
  static QHash<QString, QImage> cache;
  auto it = cache.find(emoji);
  if (it != cache.end()) return *it;
  // A 320-pixel square leaves room around a 200-pixel glyph, so the glyph is not clipped before
  // trimming.
  QImage img(320, 320, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    QFont f(QStringLiteral("Noto Color Emoji"));
    f.setPixelSize(200);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, emoji);
  }
  // Finds the bounds of every pixel with alpha above 8 out of 255, so faint fringes are trimmed
  // away. Starting x0 and y0 past the image and x1 and y1 at -1 lets an image with no such pixel
  // be told apart.
  int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      if (qAlpha(line[x]) > 8) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  // Nothing was drawn, for an emoji the font lacks or an empty string: a null image is cached, so
  // the scan is not repeated and DrawEmoji draws nothing.
  if (x1 < 0) return *cache.insert(emoji, QImage());
  return *cache.insert(emoji, img.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1));
}

}  // namespace

void DrawEmoji(QPainter& p, const QRectF& box, const QString& emoji, double opacity) {
  const QImage& img = EmojiImage(emoji);
  if (img.isNull()) return;
  // The smaller of the two ratios makes the image fit both sides of the box, and the space left
  // over is split evenly around the centre. Example: a 150 x 100 trim in a 60 x 60 box gives k 0.4
  // and a 60 x 40 target that starts 10 units below the box top.
  const double k = std::min(box.width() / img.width(), box.height() / img.height());
  const QSizeF size(img.width() * k, img.height() * k);
  const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2,
                      size.width(), size.height());
  // The opacity and the smoothing hint go back to the caller's values after drawing.
  p.save();
  p.setOpacity(opacity);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target, img);
  p.restore();
}

void FitText(QPainter& p, const QRectF& box, const QString& text, QFont font, const QColor& color,
             int flags) {
  // Tries sizes from the font's pixel size down, one pixel at a time, until the word-wrapped text
  // fits within half a pixel of the box. If nothing fits, the loop stops after trying 7, so the
  // text is drawn at 7 pixels even when it overflows; a starting size of 6 or less is used as it
  // is.
  double px = font.pixelSize();
  while (px > 6) {
    font.setPixelSize(int(px));
    const QRectF need = QFontMetricsF(font).boundingRect(box, flags | Qt::TextWordWrap, text);
    if (need.width() <= box.width() + 0.5 && need.height() <= box.height() + 0.5) break;
    px -= 1;
  }
  p.save();
  p.setFont(font);
  p.setPen(color);
  p.drawText(box, flags | Qt::TextWordWrap, text);
  p.restore();
}

void OutlinedText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                  const QColor& fill, const QColor& outline, double outline_width, int flags,
                  bool shadow) {
  // The path is placed by hand because QPainterPath::addText takes a baseline point, not a box: x
  // comes from the text's advance and the horizontal flags, y is the baseline chosen from the
  // vertical flags.
  const QFontMetricsF fm(font);
  const double w = fm.horizontalAdvance(text);
  double x = box.left();
  if (flags & Qt::AlignHCenter) x = box.center().x() - w / 2;
  if (flags & Qt::AlignRight) x = box.right() - w;
  double y = box.top() + fm.ascent();
  // Vertical centring balances ascent and descent around the box centre; with no vertical flag the
  // text hangs from the box top.
  if (flags & Qt::AlignVCenter) y = box.center().y() + (fm.ascent() - fm.descent()) / 2;
  if (flags & Qt::AlignBottom) y = box.bottom() - fm.descent();
  QPainterPath path;
  path.addText(x, y, font, text);
  p.save();
  // The shadow is the path filled and stroked at an offset down and right that grows with the
  // outline: an outline of 3 moves it 2.8 right and 3.9 down. The translation is undone by hand
  // before the outline is drawn.
  if (shadow) {
    p.translate(outline_width * 0.6 + 1, outline_width * 0.8 + 1.5);
    p.fillPath(path, QColor(0, 0, 0, 90));
    p.strokePath(path, QPen(QColor(0, 0, 0, 90), outline_width * 2, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
    p.translate(-(outline_width * 0.6 + 1), -(outline_width * 0.8 + 1.5));
  }
  // The pen is twice the outline width because half of a stroke falls inside the glyphs, where the
  // fill drawn next covers it; what shows is outline_width wide.
  if (outline_width > 0)
    p.strokePath(path,
                 QPen(outline, outline_width * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(path, fill);
  p.restore();
}

void VGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(r, g);
}

void DrawSkyline(QPainter& p, const QRectF& area, uint32_t seed, const QColor& body,
                 const QColor& window, double density) {
  // One Dice fixes the whole row, taking widths, heights, roofs and lit windows in drawing order,
  // so any extra draw from it shifts every building after it.
  Dice d(seed);
  // Starting up to 20 units left of the area keeps the first building from always touching the
  // left edge; the clip hides whatever lies outside.
  double x = area.left() - d.Range(0, 20);
  p.save();
  p.setClipRect(area);
  while (x < area.right()) {
    // Each building is 3.5 to 9 percent of the area's width and 25 to 100 percent of its height,
    // standing on the bottom edge.
    const double w = d.Range(area.width() * 0.035, area.width() * 0.09);
    const double h = area.height() * d.Range(0.25, 1.0);
    const QRectF b(x, area.bottom() - h, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRect(b);
    // Int(0, 5) picks one of six values and only 0, 1 and 2 add a top, so about half the buildings
    // stay flat.
    const int roof = d.Int(0, 5);
    if (roof == 0) {  // a needle
      p.drawRect(QRectF(b.center().x() - w * 0.04, b.top() - h * 0.18, w * 0.08, h * 0.18));
    } else if (roof == 1) {  // a pointed cap
      QPainterPath cap;
      cap.moveTo(b.left(), b.top());
      cap.lineTo(b.center().x(), b.top() - w * 0.7);
      cap.lineTo(b.right(), b.top());
      p.drawPath(cap);
    } else if (roof == 2) {  // a setback
      p.drawRect(QRectF(b.left() + w * 0.2, b.top() - h * 0.1, w * 0.6, h * 0.1));
    }
    // Windows: a few rows lit at random.
    const double cell = std::max(3.0, w / 7.0);
    // Window cells are a seventh of the building width but at least 3 units; rows step 1.6 cells
    // and columns 1.5 cells, and each window is lit with chance 0.45 times density, about 45
    // percent at density 1.
    for (double wy = b.top() + cell; wy < b.bottom() - cell; wy += cell * 1.6) {
      for (double wx = b.left() + cell * 0.8; wx < b.right() - cell; wx += cell * 1.5) {
        if (d.Unit() < 0.45 * density) {
          QColor c = window;
          // Lit windows vary between 45 and 100 percent of the window colour's own alpha.
          c.setAlphaF(d.Range(0.45, 1.0) * window.alphaF());
          p.fillRect(QRectF(wx, wy, cell * 0.7, cell * 0.8), c);
        }
      }
    }
    // The next building starts between 15 percent overlapping and 25 percent beyond this one's
    // width, so the row mixes touching, overlapping and gapped buildings.
    x += w + d.Range(-w * 0.15, w * 0.25);
  }
  p.restore();
}

namespace {

// Fills a tier's window area: a glass curtain gets one side-to-side gradient, three light diagonal
// bands and thin floor lines; other styles get a grid of panes, about 22 percent of them lit warm,
// drawn with the caller's Dice.
void TowerWindows(QPainter& p, const QRectF& r, const TowerStyle& s, Dice& d) {
  if (s.glass_curtain) {
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, s.glass.lighter(150));
    g.setColorAt(0.45, s.glass);
    g.setColorAt(1, s.glass.darker(150));
    // The gradient leaves 6 percent of the width bare at each side, where the facade shows as a
    // frame.
    p.fillRect(r.adjusted(r.width() * 0.06, 0, -r.width() * 0.06, 0), g);
    // Reflections.
    p.save();
    p.setClipRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 45));
    for (int i = 0; i < 3; ++i) {
      const double off = r.height() * (0.15 + 0.3 * i);
      QPainterPath band;
      band.moveTo(r.left(), r.top() + off);
      band.lineTo(r.right(), r.top() + off - r.width() * 0.8);
      band.lineTo(r.right(), r.top() + off - r.width() * 0.8 + r.height() * 0.06);
      band.lineTo(r.left(), r.top() + off + r.height() * 0.06);
      p.drawPath(band);
    }
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 60), std::max(0.5, r.width() / 60)));
    for (double y = r.top() + r.height() / 24; y < r.bottom(); y += r.height() / 24)
      p.drawLine(QPointF(r.left() + r.width() * 0.06, y), QPointF(r.right() - r.width() * 0.06, y));
    return;
  }
  // At least three columns, one per 9 units; the width is split into cols plus one so half a cell
  // of margin stays at each side. Example: width 88 gives 9 columns of 8.8 and rows 11.44 high.
  const int cols = std::max(3, int(r.width() / 9));
  const double cw = r.width() / (cols + 1);
  const double rh = std::max(4.0, cw * 1.3);
  for (double y = r.top() + rh * 0.5; y < r.bottom() - rh * 0.6; y += rh) {
    for (int c = 0; c < cols; ++c) {
      const double x = r.left() + cw * 0.5 + c * cw + cw * 0.15;
      QColor win = s.glass;
      if (d.Unit() < 0.22) win = QColor(255, 220, 130);
      // Vertical-line styles get tall narrow panes, the others shorter and wider ones.
      if (s.vertical_lines)
        p.fillRect(QRectF(x, y, cw * 0.5, rh * 0.92), win);
      else
        p.fillRect(QRectF(x, y + rh * 0.15, cw * 0.6, rh * 0.55), win);
    }
  }
}

}  // namespace

void DrawTower(QPainter& p, const QRectF& space, const TowerStyle& s) {
  // The seed is mixed from the facade colour, the tier count and the width, so a given style
  // always draws the same lit windows.
  Dice d(uint32_t(s.facade.rgb() ^ (s.tiers * 977) ^ int(s.width * 1000)));
  const double ground = space.bottom();
  const double full_w = space.width() * s.width;
  const double full_h = space.height() * s.height;
  // Flat and Slant add nothing above the body, which then takes the full height; Spire, Arches,
  // Antenna and Gothic keep 30 percent of the height for the crown, Dome, Pyramid and Lantern 20
  // percent.
  const bool has_crown = s.crown != Crown::Flat && s.crown != Crown::Slant;
  const bool tall_crown = s.crown == Crown::Spire || s.crown == Crown::Arches ||
                          s.crown == Crown::Antenna || s.crown == Crown::Gothic;
  const double body_h = full_h * (has_crown ? (tall_crown ? 0.7 : 0.8) : 1.0);
  const double cx = space.center().x();

  // Tier heights: a tall base and shorter setbacks above it.
  std::vector<double> heights;
  // One tier takes the whole body. With more, the base takes 55 percent and the others share the
  // remaining 45 evenly: a 100-unit body in four tiers is 55, 15, 15 and 15.
  if (s.tiers <= 1) {
    heights.push_back(body_h);
  } else {
    const double base = body_h * 0.55;
    heights.push_back(base);
    for (int i = 1; i < s.tiers; ++i) heights.push_back((body_h - base) / (s.tiers - 1));
  }
  double y = ground;
  double w = full_w;
  QRectF top_rect;
  // Tiers stack upward from the ground; each is a trapezoid narrowed at its top by taper, and with
  // setbacks the next tier starts at 78 percent of that top width.
  for (size_t i = 0; i < heights.size(); ++i) {
    const double h = heights[i];
    const double top_w = w * (1.0 - s.taper);
    QPainterPath tier;
    tier.moveTo(cx - w / 2, y);
    tier.lineTo(cx - top_w / 2, y - h);
    tier.lineTo(cx + top_w / 2, y - h);
    tier.lineTo(cx + w / 2, y);
    tier.closeSubpath();
    // The stops at 0.62 and 0.63 make a sharp edge between a lit left face and a shaded right
    // face.
    QLinearGradient g(QPointF(cx - w / 2, 0), QPointF(cx + w / 2, 0));
    g.setColorAt(0, s.facade.lighter(118));
    g.setColorAt(0.62, s.facade);
    g.setColorAt(0.63, s.facade.darker(135));
    g.setColorAt(1, s.facade.darker(160));
    p.setPen(QPen(s.facade.darker(220), std::max(0.6, w / 90)));
    p.setBrush(g);
    p.drawPath(tier);
    p.save();
    // Windows and vertical lines are clipped to the tier so that they follow a tapered outline.
    p.setClipPath(tier);
    // Windows keep 6 percent of the width clear at each side, 3 units at the top and 2 at the
    // bottom.
    const QRectF wr(cx - w / 2 + w * 0.06, y - h + 3, w * 0.88, h - 5);
    TowerWindows(p, wr, s, d);
    if (s.vertical_lines) {
      p.setPen(QPen(s.trim, std::max(0.8, w / 40)));
      for (double x = cx - w / 2 + w / 8; x < cx + w / 2; x += w / 8)
        p.drawLine(QPointF(x, y), QPointF(x, y - h));
    }
    p.restore();
    // A cornice line at each setback.
    p.setPen(QPen(s.trim, std::max(1.0, h / 60)));
    p.drawLine(QPointF(cx - top_w / 2, y - h), QPointF(cx + top_w / 2, y - h));
    // After the loop this holds the top tier, whose top width and top edge the crown is built on.
    top_rect = QRectF(cx - top_w / 2, y - h, top_w, h);
    y -= h;
    w = top_w * (s.tiers > 1 ? 0.78 : 1.0);
  }

  const double tw = top_rect.width();
  // Zero for Flat and Slant, whose body took the full height; Slant sizes its cut from the top
  // width instead.
  const double crown_h = full_h - body_h;
  const double ty = top_rect.top();
  p.setPen(QPen(s.trim.darker(170), std::max(0.6, tw / 70)));
  switch (s.crown) {
    case Crown::Flat:
      break;
    case Crown::Slant: {
      QPainterPath cut;
      cut.moveTo(cx - tw / 2, ty);
      cut.lineTo(cx + tw / 2, ty - tw * 0.6);
      cut.lineTo(cx + tw / 2, ty);
      cut.closeSubpath();
      p.setBrush(s.trim);
      p.drawPath(cut);
      break;
    }
    case Crown::Spire: {
      // A stepped base and a long needle.
      p.setBrush(s.facade);
      // Two stepped blocks fill the lowest 34 percent of the crown, and the needle rises from
      // there to the crown's top.
      p.drawRect(QRectF(cx - tw * 0.3, ty - crown_h * 0.18, tw * 0.6, crown_h * 0.18));
      p.drawRect(QRectF(cx - tw * 0.17, ty - crown_h * 0.34, tw * 0.34, crown_h * 0.16));
      p.setBrush(s.trim);
      QPainterPath needle;
      needle.moveTo(cx - tw * 0.08, ty - crown_h * 0.34);
      needle.lineTo(cx, ty - crown_h);
      needle.lineTo(cx + tw * 0.08, ty - crown_h * 0.34);
      needle.closeSubpath();
      p.drawPath(needle);
      break;
    }
    case Crown::Antenna:
      p.setBrush(s.trim);
      p.drawRect(QRectF(cx - tw * 0.035, ty - crown_h, tw * 0.07, crown_h));
      p.setBrush(QColor(255, 80, 60));
      p.drawEllipse(QPointF(cx, ty - crown_h), tw * 0.05, tw * 0.05);
      break;
    case Crown::Dome: {
      QRadialGradient g(QPointF(cx - tw * 0.15, ty - crown_h * 0.5), tw * 0.6);
      g.setColorAt(0, s.trim.lighter(140));
      g.setColorAt(1, s.trim.darker(130));
      p.setBrush(g);
      // The chord is the upper half of an ellipse centred on the top edge, so the dome rises 70
      // percent of the crown height; the finial above it reaches the top.
      p.drawChord(QRectF(cx - tw * 0.45, ty - crown_h * 0.7, tw * 0.9, crown_h * 1.4), 0, 180 * 16);
      p.drawRect(QRectF(cx - tw * 0.03, ty - crown_h, tw * 0.06, crown_h * 0.32));
      break;
    }
    case Crown::Pyramid: {
      QPainterPath roof;
      roof.moveTo(cx - tw / 2, ty);
      roof.lineTo(cx, ty - crown_h * 0.8);
      roof.lineTo(cx + tw / 2, ty);
      roof.closeSubpath();
      QLinearGradient g(QPointF(cx - tw / 2, 0), QPointF(cx + tw / 2, 0));
      g.setColorAt(0, s.trim.lighter(130));
      g.setColorAt(0.5, s.trim);
      g.setColorAt(0.51, s.trim.darker(130));
      g.setColorAt(1, s.trim.darker(150));
      p.setBrush(g);
      p.drawPath(roof);
      p.drawRect(QRectF(cx - tw * 0.025, ty - crown_h, tw * 0.05, crown_h * 0.22));
      break;
    }
    case Crown::Arches: {
      // Stacked sunburst arches with triangle windows, then a needle.
      double aw = tw;
      double ay = ty;
      // Four arches, each raised by 16 percent of the crown and 76 percent as wide as the one
      // below; each carries five triangle windows at angles from 0.15 to 0.85 of a half turn.
      const double step = crown_h * 0.16;
      for (int i = 0; i < 4; ++i) {
        const QRectF arch(cx - aw / 2, ay - step * 1.6, aw, step * 3.2);
        QLinearGradient g(arch.topLeft(), arch.topRight());
        g.setColorAt(0, s.trim.lighter(150));
        g.setColorAt(0.5, s.trim);
        g.setColorAt(1, s.trim.darker(140));
        p.setBrush(g);
        p.drawChord(arch, 0, 180 * 16);
        p.setBrush(QColor(40, 40, 60));
        for (int k = 0; k < 5; ++k) {
          const double a = M_PI * (0.15 + 0.175 * k);
          const QPointF c(cx - std::cos(a) * aw * 0.33, ay - std::sin(a) * step * 1.1);
          QPainterPath tri;
          tri.moveTo(c + QPointF(-aw * 0.03, step * 0.25));
          tri.lineTo(c + QPointF(0, -step * 0.35));
          tri.lineTo(c + QPointF(aw * 0.03, step * 0.25));
          tri.closeSubpath();
          p.drawPath(tri);
        }
        ay -= step;
        aw *= 0.76;
      }
      p.setBrush(s.trim.lighter(130));
      QPainterPath needle;
      // The needle starts one step above the last arch and ends at the crown's top.
      needle.moveTo(cx - tw * 0.05, ay - step);
      needle.lineTo(cx, ty - crown_h);
      needle.lineTo(cx + tw * 0.05, ay - step);
      needle.closeSubpath();
      p.drawPath(needle);
      break;
    }
    case Crown::Gothic: {
      QPainterPath roof;
      roof.moveTo(cx - tw * 0.42, ty);
      roof.lineTo(cx, ty - crown_h * 0.85);
      roof.lineTo(cx + tw * 0.42, ty);
      roof.closeSubpath();
      p.setBrush(s.trim);
      p.drawPath(roof);
      // Four pinnacles spread over the top, two near the edges and two near the middle, at factors
      // of 0.92 of the top width.
      for (double fx : {-0.5, -0.17, 0.17, 0.5}) {
        QPainterPath pin;
        const double px = cx + fx * tw * 0.92;
        pin.moveTo(px - tw * 0.05, ty);
        pin.lineTo(px, ty - crown_h * 0.4);
        pin.lineTo(px + tw * 0.05, ty);
        pin.closeSubpath();
        p.setBrush(s.facade.lighter(110));
        p.drawPath(pin);
      }
      // Drawn with the darkened trim pen set before the switch, the line carries the roof's peak
      // up to the crown top.
      p.drawLine(QPointF(cx, ty - crown_h * 0.85), QPointF(cx, ty - crown_h));
      break;
    }
    case Crown::Lantern: {
      p.setBrush(s.glass.lighter(140));
      p.drawRect(QRectF(cx - tw * 0.22, ty - crown_h * 0.3, tw * 0.44, crown_h * 0.3));
      QPainterPath cap;
      cap.moveTo(cx - tw * 0.26, ty - crown_h * 0.3);
      cap.lineTo(cx, ty - crown_h);
      cap.lineTo(cx + tw * 0.26, ty - crown_h * 0.3);
      cap.closeSubpath();
      p.setBrush(s.trim);
      p.drawPath(cap);
      break;
    }
  }
}

void Panel(QPainter& p, const QRectF& r, double radius, const QColor& top, const QColor& bottom,
           const QColor& border, double border_width) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 60));
  // The shadow is the same rounded shape 2.5 units lower, drawn first so that the panel covers all
  // of it but the bottom edge.
  p.drawRoundedRect(r.translated(0, 2.5), radius, radius);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.setBrush(g);
  p.setPen(border_width > 0 ? QPen(border, border_width) : QPen(Qt::NoPen));
  // Insetting by half the border width keeps the whole stroke inside r.
  const double inset = border_width / 2;
  p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
  // A gloss line along the top.
  p.setPen(QPen(QColor(255, 255, 255, 90), 1));
  p.setBrush(Qt::NoBrush);
  // The gloss ring sits one unit inside the border, with its radius shrunk by the same amount and
  // kept at zero or more.
  p.drawRoundedRect(
      r.adjusted(border_width + 1, border_width + 1, -border_width - 1, -border_width - 1),
      std::max(0.0, radius - border_width - 1), std::max(0.0, radius - border_width - 1));
  p.restore();
}

}  // namespace artgen
