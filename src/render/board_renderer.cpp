/*
 * Draws the board into layered images that share the layout in geo_ and the pixel ratio in ratio_.
 * DrawMap must succeed first: it lays out the board, prepares the sprites at the ratio and makes
 * three fresh surfaces, pic_m_ for the static board, pic_map_ for what is shown and pic_ex_ for
 * composing. UpdateMap copies pic_m_ onto a surface and writes names, prices and owner discs;
 * DrawPlayer then adds mortgage flags and resting tokens. pic_ex_ holds the board without one
 * token (ExchangePic), and DrawPlayerMove and EraseToken copy rectangles of it back into pic_map_
 * to wipe a token's earlier place. Every drawing method returns early while geo_ is invalid.
 */
#include "render/board_renderer.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/board_colors.h"
#include "render/colour_vision.h"
#include "render/sprites.h"
#include "state/asset_log.h"
#include "state/board.h"

namespace quorbis {

namespace {

// Fills every new surface, so it shows wherever the board picture leaves the surface uncovered.
const QColor kMapBackground(90, 131, 187);
// Also the background against which UpdateMap keeps owners' colours readable.
const QColor kBoardFill(209, 234, 219);
const QColor kDiceRed(255, 0, 0);

// QColor channels run 0..255, so the narrowing casts lose nothing.
Srgb ToSrgb(const QColor& c) {
  return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
          static_cast<uint8_t>(c.blue())};
}

QColor FromSrgb(Srgb c) {
  return QColor(c.r, c.g, c.b);
}

// A player's colour as text on `background`: at least 3:1.
QColor ReadableColour(Rgb c, const QColor& background) {
  return FromSrgb(ReadableOn(ToSrgb(ToQColor(c)), ToSrgb(background)));
}

// A small disc in the player's colour carrying his mark, so that a square
// or a token says whose it is without the colour.
void DrawMarkDisc(QPainter& p, const QRectF& r, const QColor& colour, const QString& mark) {
  // Saved and restored so that the antialiasing, pen, brush and font set here do not carry over
  // into the caller's later drawing.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // A colour above 7:1 against black counts as light and gets a black outline and letter; any
  // other gets white.
  const bool light = ContrastRatio(ToSrgb(colour), {0, 0, 0}) > 7.0;
  p.setPen(QPen(light ? QColor(0, 0, 0) : QColor(255, 255, 255), 1));
  p.setBrush(colour);
  p.drawEllipse(r);
  QFont f(kArialFace);
  f.setBold(true);
  // The letter takes 72% of the disc's height, never under 7 pixels: the 18-pixel token disc gives
  // 12 (12.96 truncated).
  f.setPixelSize(std::max(7, static_cast<int>(r.height() * 0.72)));
  p.setFont(f);
  p.setPen(light ? QColor(0, 0, 0) : QColor(255, 255, 255));
  p.drawText(r, Qt::AlignCenter, mark);
  p.restore();
}

// Classic inclusive boxes: (x1, y1)-(x2, y2) covers both corner pixels.
void FillBox(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c) {
  // A QRect built from two points includes both, and min/max accept the corners in any order:
  // (5,5)-(2,8) fills x 2..5, y 5..8.
  p.fillRect(
      QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
      c);
}
void LineBox(QPainter& p, int x1, int y1, int x2, int y2) {
  // With a one-pixel pen drawRect reaches x + width, so the outline lands on both corner pixels,
  // as FillBox does.
  p.drawRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

QString ToQString(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The colour bands of the six groups: each side names a first colour for its
// even squares and a second colour that takes over from a given position on.
struct SideBands {
  QColor first, second;
  // Bottom side, second_from 6: positions 2, 4 and 6 take green, 8 and 10 red; left side, 4: 2 and
  // 4 red, 6, 8 and 10 blue.
  int second_from;  // positions p greater than this take the second colour
};
const SideBands kBands[4] = {
    {QColor(0, 255, 0), QColor(255, 0, 0), 6},      // bottom
    {QColor(255, 0, 0), QColor(0, 0, 255), 4},      // left
    {QColor(255, 255, 0), QColor(255, 0, 255), 6},  // top
    {QColor(255, 0, 255), QColor(255, 128, 0), 4},  // right
};

// A failed load is reported as missing or unreadable and the built-in drawing is returned as it
// comes; only a loaded file is converted to ARGB32.
QImage LoadSprite(const QString& file, const QImage& fallback) {
  QImage img(file);
  if (img.isNull()) {
    ReportUnreadableAsset(file.toStdString(),
                          QFile::exists(file) ? "not a picture that can be read" : "missing");
    return fallback;
  }
  return img.convertToFormat(QImage::Format_ARGB32);
}

// Copies the layout rectangle `r` of `src` onto `dst` (both of one pixel
// ratio and 4 bytes a pixel), every device pixel it touches.
void CopyArea(QImage& dst, const QImage& src, const QRect& r) {
  const double k = dst.devicePixelRatio();
  // At ratio 1 layout and device pixels coincide; Source mode replaces the pixels, alpha included,
  // instead of blending.
  if (k == 1.0) {
    const QRect area = r.intersected(dst.rect()).intersected(src.rect());
    if (area.isEmpty()) return;
    QPainter p(&dst);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(area.topLeft(), src, area);
    return;
  }
  // Otherwise r is widened outward to whole device pixels: at ratio 1.5, layout x 3..4 covers
  // 4.5..7.5 and becomes device x 4..7.
  const QRect d = QRect(QPoint(static_cast<int>(std::floor(r.left() * k)),
                               static_cast<int>(std::floor(r.top() * k))),
                        QPoint(static_cast<int>(std::ceil((r.right() + 1) * k)) - 1,
                               static_cast<int>(std::ceil((r.bottom() + 1) * k)) - 1))
                      .intersected(dst.rect())
                      .intersected(src.rect());
  // The row copy moves 4 bytes a pixel, so any other depth copies nothing.
  if (d.isEmpty() || dst.depth() != 32 || src.depth() != 32) return;
  // One offset serves both images, so they must share origin and pixel ratio.
  for (int y = d.top(); y <= d.bottom(); ++y)
    std::memcpy(dst.scanLine(y) + d.left() * 4, src.constScanLine(y) + d.left() * 4,
                static_cast<size_t>(d.width()) * 4);
}

}  // namespace

// Device-independent size, so board-coordinate rectangles can be intersected with a surface at any
// ratio.
QRect LayoutRect(const QImage& img) {
  if (img.isNull()) return {};
  return QRect(QPoint(0, 0), img.deviceIndependentSize().toSize());
}

void DrawTransparent(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy,
                     int sw, int sh, QRgb key) {
  // A null image or any non-positive size draws nothing.
  if (dst.isNull() || src.isNull() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
  QImage piece = src.copy(sx, sy, sw, sh);
  // Nearest-pixel stretch keeps key pixels exact, so the key still matches.
  if (sw != w || sh != h) piece = piece.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  piece = piece.convertToFormat(QImage::Format_ARGB32);
  // The clip lies inside (x, y, w, h), so the piece indices dy - y and dx - x stay within the w x
  // h piece.
  const QRect clip = QRect(x, y, w, h).intersected(dst.rect());
  if (clip.isEmpty()) return;
  // Both accepted formats are 32 bits a pixel, so scan lines can be read as QRgb; any other format
  // replaces dst with a converted copy.
  if (dst.format() != QImage::Format_RGB32 && dst.format() != QImage::Format_ARGB32)
    dst = dst.convertToFormat(QImage::Format_ARGB32);
  // The key compares colour only: a key-coloured pixel is skipped whatever its alpha, as is any
  // fully transparent one.
  const QRgb key_rgb = key & 0xFFFFFF;
  for (int dy = clip.top(); dy <= clip.bottom(); ++dy) {
    auto* out = reinterpret_cast<QRgb*>(dst.scanLine(dy));
    const auto* in = reinterpret_cast<const QRgb*>(piece.constScanLine(dy - y));
    for (int dx = clip.left(); dx <= clip.right(); ++dx) {
      const QRgb s = in[dx - x];
      const int a = qAlpha(s);
      if (a == 0 || (s & 0xFFFFFF) == key_rgb) continue;
      if (a == 255) {
        out[dx] = s;
        continue;
      }
      const QRgb d = out[dx];
      // Rounded blend: a = 128, source 255 over 0 gives (32640 + 127) / 255 = 128. The result
      // keeps the larger alpha, so an opaque surface stays opaque.
      auto mix = [a](int sc, int dc) { return (sc * a + dc * (255 - a) + 127) / 255; };
      out[dx] = qRgba(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d)),
                      std::max(a, qAlpha(d)));
    }
  }
}

QFont BoardNameFont() {
  QFont f(kTahomaFace);
  f.setBold(true);
  f.setPixelSize(16);  // 12 points on a 96-dpi screen
  return f;
}

// Measured with the very font DrawName uses, so the move rectangles fit the drawn label.
int BoardNameWidth(const QString& name) {
  return QFontMetrics(BoardNameFont()).horizontalAdvance(name);
}

BoardRenderer::BoardRenderer(const std::string& map_path) : map_path_(ToQString(map_path)) {
  LoadPictures();
}

void BoardRenderer::LoadPictures() {
  // The order matches places in DrawMap: centre, then the corners bottom right, bottom left, top
  // left, top right. A failed picture stays null and DrawMap leaves its area unpainted.
  static const char* const kBoardFiles[5] = {"center.jpg", "rb.jpg", "lb.jpg", "lt.jpg", "rt.jpg"};
  for (int i = 0; i < 5; ++i) {
    const QString file = map_path_ + QLatin1String(kBoardFiles[i]);
    pic_src_[i] = QImage(file);
    if (pic_src_[i].isNull())
      ReportUnreadableAsset(file.toStdString(),
                            QFile::exists(file) ? "not a picture that can be read" : "missing");
  }
  for (int i = 0; i < kPlayerColorCount; ++i)
    pic_player_[i] =
        LoadSprite(map_path_ + QStringLiteral("token%1.png").arg(i), MakeTokenSprite(i));
  // Only classes 0, 3, 4 and 5 have marks, the ones StampStarMarks draws; the other entries stay
  // empty.
  for (int c : {0, 3, 4, 5})
    pic_class_[c] = LoadSprite(map_path_ + QStringLiteral("class%1.png").arg(c), MakeStarMark(c));
  pic_flag_ = LoadSprite(map_path_ + QStringLiteral("mortgage.png"), MakeMortgageMark());
  // ratio_ is never 0 after DrawMap, so this forces PrepareSprites to rebuild the sprites from the
  // new files.
  sprites_ratio_ = 0.0;
}

void BoardRenderer::PrepareSprites() {
  if (sprites_ratio_ == ratio_) return;
  sprites_ratio_ = ratio_;
  // Only at ratio 1 are the loaded files (or their fallbacks) used; any other ratio redraws the
  // built-in sprites.
  if (ratio_ == 1.0) {
    sprite_player_ = pic_player_;
    sprite_class_ = pic_class_;
    sprite_flag_ = pic_flag_;
    return;
  }
  // The same drawings as the files, made at the pixels they will cover.
  const auto at_ratio = [this](QImage img) {
    // Tagging the ratio makes the image's layout size its pixel size divided by the ratio.
    img.setDevicePixelRatio(ratio_);
    return img;
  };
  for (int i = 0; i < kPlayerColorCount; ++i)
    sprite_player_[i] = at_ratio(MakeTokenSprite(i, ratio_));
  for (int c : {0, 3, 4, 5}) sprite_class_[c] = at_ratio(MakeStarMark(c, ratio_));
  sprite_flag_ = at_ratio(MakeMortgageMark(ratio_));
}

void BoardRenderer::Blit(QImage& dst, int x, int y, int w, int h, const QImage& sprite) const {
  // Ratio 1 copies with the colour key, using DrawTransparent's default key; other ratios let the
  // painter scale smoothly and blend by alpha, with no key.
  if (ratio_ == 1.0) {
    DrawTransparent(dst, x, y, w, h, sprite, 0, 0, sprite.width(), sprite.height());
    return;
  }
  QPainter p(&dst);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(x, y, w, h), sprite);
}

QImage BoardRenderer::NewSurface(int w, int h) const {
  // Device pixels rounded up, at least one: 700 layout pixels at 1.25 give 875, 701 give 877.
  QImage img(std::max(1, static_cast<int>(std::ceil(w * ratio_))),
             std::max(1, static_cast<int>(std::ceil(h * ratio_))), QImage::Format_RGB32);
  img.setDevicePixelRatio(ratio_);
  img.fill(kMapBackground);
  return img;
}

const QImage& BoardRenderer::TokenSprite(int color_index) const {
  // An out-of-range colour index takes the first or last sprite instead of reading past the array.
  return pic_player_[std::clamp(color_index, 0, kPlayerColorCount - 1)];
}

bool BoardRenderer::DrawMap(const Game& g, int w, int h, double ratio) {
  // Computed into a local first, so a too-small area leaves geo_ and the surfaces of the last
  // layout in force.
  const BoardGeometry geo = ComputeBoardGeometry(w, h);
  if (!geo.Valid) return false;
  geo_ = geo;
  // A zero, negative, NaN or infinite ratio falls back to 1.
  ratio_ = ratio > 0 && std::isfinite(ratio) ? ratio : 1.0;
  PrepareSprites();
  const int b = geo.B, c = geo.CellWidth, k = geo.CornerSize;
  const int m = geo.BoardMin, M = geo.BoardMax, N = geo.N, F = geo.F;

  pic_m_ = NewSurface(b, h);
  pic_map_ = NewSurface(b, h);
  pic_ex_ = NewSurface(b, b);
  // The old move rectangle and ex_hide_ belonged to the discarded surfaces; -2 matches no player,
  // so EraseToken takes pic_m_ until ExchangePic runs.
  last_move_rect_ = QRect();
  ex_hide_ = -2;

  QPainter p(&pic_m_);
  p.setPen(Qt::black);
  FillBox(p, m, m, M, M, kBoardFill);
  LineBox(p, m, m, M, M);

  // The pictures, each scaled with a proper filter from its larger source.
  struct Place {
    int x, y, w, h;
  };
  // The centre spans the 11c - 1 pixels between the inner edges; pictures touching the outer edge
  // m start at m + 1 and lose a pixel so the frame line stays visible.
  const Place places[5] = {
      {N + 1, N + 1, 11 * c - 1, 11 * c - 1}, {F, F, k, k},         {m + 1, F, k - 1, k},
      {m + 1, m + 1, k - 1, k - 1},           {F, m + 1, k, k - 1},
  };
  for (int i = 0; i < 5; ++i) {
    if (pic_src_[i].isNull()) continue;
    const Place& pl = places[i];
    // Scaled straight from the source to the device pixels, then tagged with the ratio so it
    // covers pl.w x pl.h layout pixels.
    QImage scaled = pic_src_[i].scaled(std::max(1, static_cast<int>(std::lround(pl.w * ratio_))),
                                       std::max(1, static_cast<int>(std::lround(pl.h * ratio_))),
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio_);
    p.drawImage(QPointF(pl.x, pl.y), scaled);
  }

  LineBox(p, m, N, M, F);
  LineBox(p, N, m, F, M);

  // Only the even positions 2..10 of each side carry a colour band.
  for (int pos = 2; pos <= 10; pos += 2) {
    auto band = [&](int side, int x1, int y1, int x2, int y2) {
      const SideBands& sb = kBands[side];
      FillBox(p, x1, y1, x2, y2, pos > sb.second_from ? sb.second : sb.first);
    };
    // The bottom row counts leftward from F: with c = 32, position 2 spans x F - 63 .. F - 32.
    band(0, F - pos * c + 1, M - kBandDepth, F - (pos - 1) * c, M);
    band(1, m, F + 1 - pos * c, m + kBandDepth, F - (pos - 1) * c);
    band(2, N + (pos - 1) * c + 1, m, N + pos * c, m + kBandDepth);
    band(3, M - kBandDepth, N + (pos - 1) * c + 1, M, N + pos * c);
  }
  LineBox(p, m, N, m + kBandDepth, F);
  LineBox(p, M - kBandDepth, N, M, F);
  LineBox(p, N, m, F, m + kBandDepth);
  LineBox(p, N, M - kBandDepth, F, M);

  // Lines at N + i * c split each side into its 11 cells; the inner edges N and F themselves were
  // drawn by the LineBox calls above.
  for (int i = 1; i <= 10; ++i) {
    const int v = N + i * c;
    p.drawLine(m, v, N, v);
    p.drawLine(F, v, M, v);
    p.drawLine(v, m, v, N);
    p.drawLine(v, F, v, M);
  }

  // The salary reminder on GO.
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(Qt::black);
  board_font_.FontOutC(QStringLiteral("COLLECT $%1 SALARY").arg(static_cast<qlonglong>(g.Salary)),
                       p, F, F + 3, M, 0, 0, 14);
  board_font_.FontOutC(QStringLiteral("AS YOU PASS"), p, F, F + 15, M, 0, 0, 14);
  p.end();

  // Stamped into pic_m_, so every later copy of the static board carries them.
  StampStarMarks(g);
  return true;
}

void BoardRenderer::StampStarMarks(const Game& g) {
  if (!geo_.Valid) return;
  for (int s = 1; s < kSquareCount; ++s) {
    const Square& sq = g.Squares[s];
    // Only owned properties of the Building trust kind get a star mark.
    if (sq.Owner == -1 || sq.TrustType != TrustKind::Building || sq.Kind != SquareKind::Property)
      continue;
    const int cls = sq.StarClass;
    if (cls != 0 && (cls < 3 || cls > 5)) continue;  // no mark for a class without one
    const Point at = geo_.StarMark[s];
    Blit(pic_m_, at.X, at.Y, kMarkSize, kMarkSize, sprite_class_[cls]);
  }
}

void BoardRenderer::UpdateMap(const Game& g, Surface target) {
  if (!geo_.Valid) return;
  QImage& img = SurfaceImage(target);
  // Redrawing the shown surface leaves no earlier move frame for DrawPlayerMove to restore.
  if (target == Surface::Map) last_move_rect_ = QRect();
  QPainter p(&img);
  // Starting from the static board discards every label and token the surface held.
  p.drawImage(0, 0, pic_m_);
  p.setRenderHint(QPainter::TextAntialiasing);

  const int c = geo_.CellWidth, m = geo_.BoardMin, M = geo_.BoardMax, N = geo_.N, F = geo_.F;
  // Spacing of the two text lines within a cell: c = 40 gives 10 / 3, rounded to 3.
  const int gap = NearestEven((c - 30) / 3.0);
  const int band_edge_lo = m + kBandDepth, band_edge_hi = M - kBandDepth;

  for (int sq = 1; sq < kSquareCount; ++sq) {
    // Multiples of 12 are the corners, which carry no text.
    if (sq % 12 == 0) continue;
    const Square& s = g.Squares[sq];
    // An owner's colour alone may be too faint on the board: kept readable.
    const Rgb colour = SquareColor(g, sq);
    p.setPen(s.Owner >= 0 ? ReadableColour(colour, kBoardFill) : ToQColor(colour));
    const QString name = ToQString(std::string(SquareShortName(sq)));
    QString second;
    const bool special = s.Kind != SquareKind::Property && s.Kind != SquareKind::Tax;
    if (!special) {
      // Tax squares are never special, so they reach here and show only their price, as do squares
      // 15 and 39.
      const bool price_only = s.Kind == SquareKind::Tax || sq == 15 || sq == 39;
      second = ToQString(price_only ? PriceText(s) : PriceRentText(s));
    }
    auto& f = board_font_;
    if (sq < 12) {  // bottom row, written downwards
      const int i = sq - 1;
      if (special) {
        f.FontOutC(name, p, F - i * c, F + 4, F - (i + 1) * c, band_edge_hi, 2700, 17);
      } else {
        f.FontOutC(name, p, F - gap - i * c, F + 4, 0, band_edge_hi, 2700, 13);
        f.FontOutC(second, p, F - 2 * gap - i * c - 15, F + 4, 0, band_edge_hi, 2700, 11);
      }
    } else if (sq < 24) {  // left column
      // Here i runs 1..11 and the cell spans F - i * c .. F - (i - 1) * c; the bottom row's i
      // counts from 0.
      const int i = sq - 12;
      if (special) {
        f.FontOutC(name, p, band_edge_lo, F - i * c, N, F - (i - 1) * c, 0, 18);
      } else {
        f.FontOutC(name, p, band_edge_lo, F - i * c + gap + 2, N, 0, 0, 15);
        f.FontOutC(second, p, band_edge_lo, F - i * c + 2 * gap + 16, N, 0, 0, 13);
      }
    } else if (sq < 36) {  // top row, written upwards
      const int i = sq - 25;
      if (special) {
        f.FontOutC(name, p, N + i * c, N - 3, N + (i + 1) * c, band_edge_lo, 900, 17);
      } else {
        f.FontOutC(name, p, N + i * c + gap + 1, N - 3, 0, band_edge_lo, 900, 13);
        f.FontOutC(second, p, N + i * c + 2 * gap + 15, N - 3, 0, band_edge_lo, 900, 11);
      }
    } else {  // right column
      const int i = sq - 37;
      if (special) {
        f.FontOutC(name, p, F, N + i * c, band_edge_hi, N + (i + 1) * c, 0, 18);
      } else {
        f.FontOutC(name, p, F, N + i * c + gap + 2, band_edge_hi, 0, 0, 15);
        f.FontOutC(second, p, F, N + i * c + 2 * gap + 16, band_edge_hi, 0, 0, 13);
      }
    }
  }
  // Drawn after the names so the discs lie on top.
  DrawOwnerMarks(p, g);
}

void BoardRenderer::DrawOwnerMarks(QPainter& p, const Game& g) {
  // Each owned square carries its owner's mark in its colour band, beside
  // its name, so that ownership does not rest on the name's colour alone.
  const int c = geo_.CellWidth, m = geo_.BoardMin, M = geo_.BoardMax, N = geo_.N, F = geo_.F;
  // Disc diameter: the band depth less 4, narrower with a narrow cell, never under 10; c = 32
  // gives 21, c = 25 gives 17.
  const int d = std::max(10, std::min(kBandDepth - 4, c - 8));
  for (int sq = 1; sq < kSquareCount; ++sq) {
    if (sq % 12 == 0) continue;
    const Square& s = g.Squares[sq];
    // The owner is bounds-checked before it indexes Players.
    if (s.Kind != SquareKind::Property || s.Owner < 0 || s.Owner >= kPlayerRecords) continue;
    QRect band;
    if (sq < 12) {
      band = QRect(QPoint(F - sq * c, M - kBandDepth), QPoint(F - (sq - 1) * c, M));
    } else if (sq < 24) {
      const int pos = sq - 12;
      band = QRect(QPoint(m, F - pos * c), QPoint(m + kBandDepth, F - (pos - 1) * c));
    } else if (sq < 36) {
      const int pos = sq - 24;
      band = QRect(QPoint(N + (pos - 1) * c, m), QPoint(N + pos * c, m + kBandDepth));
    } else {
      const int pos = sq - 36;
      band = QRect(QPoint(M - kBandDepth, N + (pos - 1) * c), QPoint(M, N + pos * c));
    }
    QRectF disc(0, 0, d, d);
    disc.moveCenter(QRectF(band).center());
    DrawMarkDisc(p, disc, ToQColor(g.Players[s.Owner].Color), PlayerMark(g, s.Owner));
  }
}

// Cached per trimmed name, so each distinct name is measured once; the cache is never emptied.
int BoardRenderer::NameWidthOf(const Game& g, int player) {
  const QString name = ToQString(g.Players[player].Name.Trimmed());
  auto it = name_widths_.find(name);
  if (it != name_widths_.end()) return *it;
  const int w = BoardNameWidth(name);
  name_widths_.insert(name, w);
  return w;
}

void BoardRenderer::DrawName(QPainter& p, const Game& g, int player, int x, int y) {
  const Player& pl = g.Players[player];
  const QString name = ToQString(pl.Name.Trimmed());
  const QFont font = BoardNameFont();
  p.setFont(font);
  // drawText takes a baseline, so adding the ascent makes y the label's top edge.
  const int baseline = y + QFontMetrics(font).ascent();
  // A solid halo of the opposite lightness keeps every colour readable over
  // pictures, bands and the squares' own texts.
  const QColor colour = ToQColor(pl.Color);
  const bool light = ContrastRatio(ToSrgb(colour), {0, 0, 0}) > 7.0;
  p.setPen(light ? QColor(0, 0, 0, 230) : QColor(255, 255, 255, 235));
  // Eight one-pixel offsets make the halo; the name in its own colour goes last, on top.
  for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1), QPoint(-1, -1),
                         QPoint(1, 1), QPoint(-1, 1), QPoint(1, -1)})
    p.drawText(x + d.x(), baseline + d.y(), name);
  p.setPen(colour);
  p.drawText(x, baseline, name);
}

void BoardRenderer::DrawToken(QImage& dst, const Game& g, int player, int x, int y) {
  Blit(dst, x, y, kTokenWidth, kTokenHeight,
       sprite_player_[std::clamp(g.Players[player].ColorIndex, 0, kPlayerColorCount - 1)]);
  // The player's mark on the token's body, in his colour of the palette in
  // use.
  QPainter p(&dst);
  // An 18-pixel disc, 4 pixels in from the 26-pixel token's sides and 22 down its 48-pixel height.
  DrawMarkDisc(p, QRectF(x + 4, y + 22, kTokenWidth - 8, kTokenWidth - 8),
               ToQColor(g.Players[player].Color), PlayerMark(g, player));
}

// The mark is the upper-cased first letter of the trimmed name. When it is empty or any other
// seated player shares it, the seat number is used: "Anna" and "alex" become "1" and "2".
QString PlayerMark(const Game& g, int player) {
  const auto initial = [&g](int i) {
    const QString name = ToQString(g.Players[i].Name.Trimmed());
    return name.isEmpty() ? QString() : QString(name[0].toUpper());
  };
  const QString mine = initial(player);
  // Two players of one initial are told apart by their seat numbers.
  for (int i = 0; i < g.PlayerCount && i < kPlayerRecords; ++i)
    if (i != player && initial(i) == mine) return QString::number(player + 1);
  return mine.isEmpty() ? QString::number(player + 1) : mine;
}

void BoardRenderer::DrawPlayer(const Game& g, int hide, Surface target) {
  if (!geo_.Valid) return;
  QImage& img = SurfaceImage(target);
  // Flags go onto the target, not pic_m_, so they follow mortgaging without a new DrawMap.
  for (int s = 1; s < kSquareCount; ++s) {
    const Square& sq = g.Squares[s];
    if (sq.Kind != SquareKind::Property || !sq.Mortgaged) continue;
    const Point at = geo_.MortgageMark[s];
    Blit(img, at.X, at.Y, kMarkSize, kMarkSize, sprite_flag_);
  }
  // Only the first kLaneCount players have lanes; a hide value that is no player's index hides
  // none.
  const int count = std::min(g.PlayerCount, kLaneCount);
  for (int i = 0; i < count; ++i) {
    const Player& pl = g.Players[i];
    if (i == hide || pl.Bankrupt) continue;
    if (pl.Position < 0 || pl.Position >= kSquareCount) continue;
    const Point at = geo_.Lanes[i][pl.Position];
    // At rest a token carries its owner's mark and no name label, so that
    // it hides no more of the square's texts than itself; the name rides
    // above it while it moves.
    DrawToken(img, g, i, at.X, at.Y);
  }
}

void BoardRenderer::ExchangePic(const Game& g, int hide) {
  if (!geo_.Valid) return;
  pic_ex_.fill(kMapBackground);
  // Records whom pic_ex_ leaves out, so that EraseToken uses it only for that player.
  ex_hide_ = hide;
  UpdateMap(g, Surface::Ex);
  StampStarMarks(g);
  DrawPlayer(g, hide, Surface::Ex);
}

QRect BoardRenderer::MoveRect(int w, int x, int y) const {
  // The name is centred over the 26-pixel token: a 100-pixel name starts 37 pixels left of x.
  const int name_x = NearestEven(x - (w - kTokenWidth) / 2.0);
  // A name narrower than the token gets a fixed box: 26 + 16 = 42 wide.
  if (w < kTokenWidth) return QRect(x - 8, y - 24, 42, 80);
  // From 24 above the token, 80 pixels high, it holds the label 18 above the token and the
  // 48-pixel token, with margins.
  return QRect(name_x - 8, y - 24, w + 16, 80);
}

void BoardRenderer::Restore(const QRect& r) {
  // Copies pic_ex_ into pic_map_, so both must share the pixel ratio, as CopyArea needs.
  const QRect area = r.intersected(LayoutRect(pic_map_)).intersected(LayoutRect(pic_ex_));
  if (area.isEmpty()) return;
  CopyArea(pic_map_, pic_ex_, area);
}

QRect BoardRenderer::DrawPlayerMove(const Game& g, int x, int y) {
  if (!geo_.Valid || pic_map_.isNull()) return {};
  const int cur = g.CurPlayer;
  if (cur < 0 || cur >= kPlayerRecords) return {};
  const int w = NameWidthOf(g, cur);
  const QRect rect = MoveRect(w, x, y);
  Restore(rect);
  QRect changed = rect;
  // A jump longer than one step (the last frame, a card's move) would leave
  // the previous frame behind: restore that rectangle as well.
  if (!last_move_rect_.isNull() && !rect.contains(last_move_rect_)) {
    Restore(last_move_rect_);
    changed = changed.united(last_move_rect_);
  }
  last_move_rect_ = rect;
  // A bankrupt player's token is wiped but not redrawn.
  if (!g.Players[cur].Bankrupt) {
    DrawToken(pic_map_, g, cur, x, y);
    QPainter p(&pic_map_);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawName(p, g, cur, NearestEven(x - (w - kTokenWidth) / 2.0), y - 18);
  }
  // The rectangle the caller must repaint, clipped to the surface.
  return changed.intersected(LayoutRect(pic_map_));
}

QRect BoardRenderer::EraseToken(const Game& g, int player) {
  if (!geo_.Valid || player < 0 || player >= kLaneCount) return {};
  const Player& pl = g.Players[player];
  if (pl.Position < 0 || pl.Position >= kSquareCount) return {};
  const Point at = geo_.Lanes[player][pl.Position];
  const int w = NameWidthOf(g, player);
  // The label strip keeps 5 pixels of margin around the name; the token box adds 5 to its left and
  // right (26 + 10 = 36) and below (48 + 5 = 53).
  const QRect name_strip(NearestEven(at.X - (w - kTokenWidth) / 2.0) - 5, at.Y - 23, w + 10, 28);
  const QRect token(at.X - 5, at.Y, 36, 53);
  // The composition buffer is the board without this token, labels and other
  // tokens included; the static board serves when it was composed for another.
  const bool ex_fits = ex_hide_ == player && !pic_ex_.isNull();
  const QImage& source = ex_fits ? pic_ex_ : pic_m_;
  for (const QRect& r : {name_strip, token}) {
    const QRect area = r.intersected(LayoutRect(pic_map_)).intersected(LayoutRect(source));
    if (!area.isEmpty()) CopyArea(pic_map_, source, area);
  }
  last_move_rect_ = QRect();
  return name_strip.united(token).intersected(LayoutRect(pic_map_));
}

QRect BoardRenderer::DrawDice(int total) {
  if (!geo_.Valid || pic_map_.isNull()) return {};
  // Two-digit totals are wider and start 22 pixels further left: (b - 86) / 2 against (b - 130) /
  // 2.
  const int x = total < 10 ? geo_.DiceX1 : geo_.DiceX2;
  const int y = geo_.DiceY;
  QFont font(kArialFace);
  font.setBold(true);
  font.setPixelSize(75);  // 56 points
  const QFontMetrics fm(font);
  const QString text = QString::number(total);
  QPainterPath path;
  path.addText(x, y + fm.ascent(), font, text);
  QPainter p(&pic_map_);
  p.setRenderHint(QPainter::Antialiasing);
  // The shadow falls 2 pixels right and 3 down; then the pale 5-pixel outline and the red fill are
  // drawn at the true place.
  p.translate(2, 3);
  p.fillPath(path, QColor(0, 0, 0, 90));  // drop shadow
  p.translate(-2, -3);
  p.strokePath(path, QPen(QColor(255, 246, 224), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(path, kDiceRed);
  // The margins cover the outline's 2.5-pixel half width on every side and the shadow's offset to
  // the right and below.
  return path.boundingRect()
      .toAlignedRect()
      .adjusted(-4, -4, 6, 7)
      .intersected(LayoutRect(pic_map_));
}

// The game gets the geometry only when the renderer drew it, so both keep one layout.
bool LayOutBoard(Game& g, BoardRenderer& r, int w, int h, double ratio) {
  if (!r.DrawMap(g, w, h, ratio)) return false;
  ApplyBoardGeometry(g, r.geometry());
  return true;
}

}  // namespace quorbis
