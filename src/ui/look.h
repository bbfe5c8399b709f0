// The game's look in one place: fonts, colours, and the pictures read from
// "appdata/" and "maps/new york/" with a plain drawing when one is missing.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

#include "state/game_state.h"

namespace quorbis::ui {

// Liberation Sans stands in for Arial and DejaVu Sans for Tahoma. Sizes are
// the classic point sizes at 96 dots per inch, set in pixels so that every
// screen lays the windows out alike.
QFont Arial(double points, bool bold = false);
QFont Tahoma(double points, bool bold = false);

inline const QColor kBackdrop{90, 131, 187};
inline const QColor kPanelColor{124, 173, 203};
inline const QColor kPanelBorder{255, 128, 0};
inline const QColor kHelpColor{209, 234, 219};
inline const QColor kDialogColor{38, 58, 96};
inline const QColor kCardColor{246, 240, 222};
inline const QColor kButtonText{255, 255, 255};

QColor ToColor(Rgb c);
// Whether `text` drawn with `flags` in `font` stays inside `r`.
bool TextFits(const QFont& font, const QRect& r, int flags, const QString& text);
// `font`, made smaller step by step (to 7 points at the least) until `text`
// fits `r`: a long figure or hint never runs out of its window.
QFont FittingFont(QFont font, const QRect& r, int flags, const QString& text);
// `text` darkened or lightened, hue kept, to at least 3:1 on `background`.
QColor ReadableText(const QColor& text, const QColor& background);
// A disc in the player's colour with his mark (initial) on it.
void PaintPlayerMark(QPainter& p, const QRectF& r, const QColor& colour, const QString& mark);

// The folders the pictures come from (set once at start-up).
void SetPictureRoot(const QString& app_path);
QString PictureRoot();

// A picture relative to the program folder ("appdata/1.jpg"); null when the
// file is missing or unreadable. Loaded once and kept.
// On a screen of more pixels (LayoutScale() times the screen's pixel ratio
// above 1) the art generator's "@2x" double is loaded where there is one, a
// picture of twice the pixels and a pixel ratio of 2 (same size on screen).
QPixmap Picture(const QString& relative);
// Always the ordinary file.
QPixmap Picture1x(const QString& relative);
// Drops every kept picture (tests that add or remove files).
void ForgetPictures();

// Portrait 0..11 ("appdata/1.jpg" ... "appdata/12.jpg"), or a plain drawing.
QPixmap Portrait(int icon);
// The picture of a property square ("maps/new york/image/N.jpg"); null when
// missing, so that callers leave the picture area blank.
QPixmap SquarePicture(int square);

// The layout scale. The game's windows, panels and board are laid out in
// layout pixels for a 1024 x 768 main window; a larger main window draws them
// all this many times larger (never smaller than 1), so that the panels, the
// history and the game windows grow with the board. The main window sets it
// from its size; the windows read it when they are shown.
double LayoutScale();
void SetLayoutScale(double scale);
// The scale for a main window's client area: min(w / 1024, h / 768), at
// least 1.
double LayoutScaleFor(QSize client);
// Layout pixels to widget pixels at the current scale.
int Sc(double v);
QRect Sc(const QRect& r);
QSize Sc(QSize s);
// Widget pixels (a mouse position) to layout pixels.
QPoint Unscaled(QPointF p);
// A widget's rectangle in layout pixels.
QRect LayoutRectOf(const QWidget* w);
// Sets the painter to draw in layout pixels on `w` (widget pixels over the
// scale) and returns the widget's rectangle in layout pixels.
QRect ScalePainter(QPainter& p, const QWidget* w);
// Lays a fixed-coordinate window out at the current scale: its size and the
// geometry of every child widget not placed by a layout, and their fonts,
// from what they were given at scale 1 (kept on first use, so that the
// window can be laid out again when the scale changes). The window keeps its
// centre.
void ApplyLayoutScale(QWidget* window);
// The same for the children only: the widget's own size is its parent's to give.
void ScaleChildren(QWidget* widget);
// Gives a window its fixed size of `base` layout pixels at the current scale
// (and keeps `base` for ApplyLayoutScale).
void SetScaledFixedSize(QWidget* window, QSize base);

// Pixels from the twips of the window layouts (15 to the pixel).
constexpr int Px(int twips) {
  return twips / 15;
}

}  // namespace quorbis::ui
