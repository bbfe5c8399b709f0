/*
 * Draws the 22 by 24 icons of the player panel and the asset dialog. Each icon is first loaded
 * from a picture under appdata; where that picture is missing, it is painted as a plain coloured
 * plate, sometimes with a letter or digit. PanelIcon and ManageIcon choose an icon from a square's
 * owner, mortgage and star class, and hand on to GroupIcon, OwnIcon or TrustMortgagedIcon.
 * AssetGrid works out once where each square sits in the dialog's grid.
 */
#include "ui/asset_icons.h"

#include <QPainter>

#include "state/board.h"
#include "ui/look.h"

namespace quorbis::ui {
namespace {

// These are the file name part and the fallback colour of each group, indexed by group 1 to 6.
// Index 0 only ever yields the grey plain plate, because GroupIcon discards any picture loaded for
// it.
const char* const kGroupFiles[7] = {"", "green", "red", "blue", "yellow", "pink", "brown"};
const QColor kGroupColors[7] = {QColor(120, 120, 120), QColor(0, 200, 0),   QColor(230, 0, 0),
                                QColor(0, 0, 230),     QColor(235, 215, 0), QColor(230, 0, 230),
                                QColor(255, 128, 0)};

// The 19 by 21 plate sits 1.5 pixels in, so the one-pixel antialiased pen lies on pixel centres
// inside the 22 by 24 picture. With outline_only, the plate is left unfilled with a faint white
// edge, and `fill` is unused.
QPixmap PlainIcon(QColor fill, const QString& mark, QColor ink, bool outline_only = false) {
  QPixmap pix(22, 24);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(outline_only ? QColor(255, 255, 255, 110) : fill.darker(160), 1));
  p.setBrush(outline_only ? QBrush(Qt::NoBrush) : QBrush(fill));
  p.drawRoundedRect(QRectF(1.5, 1.5, 19, 21), 3, 3);
  if (!mark.isEmpty()) {
    p.setPen(ink);
    p.setFont(Arial(8, true));
    p.drawText(QRect(0, 0, 22, 24), Qt::AlignCenter, mark);
  }
  return pix;
}

QPixmap Loaded(const QString& name) {
  return Picture(QStringLiteral("appdata/") + name);
}

}  // namespace

const std::array<GridCell, 36>& AssetGrid() {
  // The grid is built on the first call. Rows are walked in order, and in each column the left
  // block's square comes before the right block's. A -1 marks an empty place that takes no cell,
  // so the first cells are square 2 (row 0, column 0, left), then 42 (row 0, column 0, right),
  // then 4.
  static const std::array<GridCell, 36> grid = [] {
    std::array<GridCell, 36> cells{};
    const int left[5][4] = {
        {2, 4, 6, -1}, {8, 10, 14, 16}, {18, 20, 22, -1}, {26, 28, 30, -1}, {32, 34, 38, 40}};
    const int right[5][4] = {
        {42, 44, 46, -1}, {1, 13, 25, 37}, {15, 39, -1, -1}, {7, 19, 31, 43}, {11, 23, 35, 47}};
    int n = 0;
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 4; ++col) {
        if (left[row][col] >= 0) cells[n++] = {left[row][col], row, col, false};
        if (right[row][col] >= 0) cells[n++] = {right[row][col], row, col, true};
      }
    }
    return cells;
  }();
  return grid;
}

QPixmap GroupIcon(int group, int index) {
  // On the fallback path, index 1 gives a grey plate marked M. Index 3 and above gives the group's
  // colour with the index as its digit: group 2, index 4 is a red plate marked 4. A lower index
  // gives the bare colour.
  if (group < 1 || group > 6) group = 0;
  QPixmap pix = Loaded(QStringLiteral("asset_%1_%2.png").arg(kGroupFiles[group]).arg(index));
  if (!pix.isNull() && group != 0) return pix;
  if (index == 1) return PlainIcon(QColor(150, 150, 150), QStringLiteral("M"), Qt::black);
  return PlainIcon(kGroupColors[group], index >= 3 ? QString::number(index) : QString(), Qt::black);
}

QPixmap TrustMortgagedIcon() {
  QPixmap pix = Loaded(QStringLiteral("asset_trust_1.png"));
  return pix.isNull() ? PlainIcon(QColor(150, 150, 150), QStringLiteral("M"), Qt::black) : pix;
}

QPixmap OwnIcon(int n) {
  QPixmap pix = Loaded(QStringLiteral("asset_own_%1.png").arg(n));
  if (!pix.isNull()) return pix;
  if (n == 0) return PlainIcon(QColor(225, 225, 225), QString(), Qt::black);
  if (n == kScratchSquare) return PlainIcon(QColor(), QString(), Qt::white, true);
  const int group = BuildingGroup(n);
  if (group > 0) return PlainIcon(kGroupColors[group], QString(), Qt::black);
  const bool utility = n == 15 || n == 39;
  return PlainIcon(QColor(27, 42, 71), utility ? QStringLiteral("U") : QStringLiteral("T"),
                   QColor(255, 201, 60));
}

QPixmap PanelIcon(const Game& g, int n, int p) {
  const Square& s = g.Squares[n];
  // A square nobody owns shows the outline plate, and one owned by another player shows the blank
  // light grey plate.
  if (s.Owner < 0) return OwnIcon(kScratchSquare);
  if (s.Owner != p) return OwnIcon(0);
  const int group = BuildingGroup(n);
  if (group > 0) return GroupIcon(group, s.Mortgaged ? 1 : s.StarClass);
  return s.Mortgaged ? TrustMortgagedIcon() : OwnIcon(n);
}

QPixmap ManageIcon(const Game& g, int n, DisposeKind mode, bool eligible) {
  if (!eligible) return OwnIcon(0);
  const Square& s = g.Squares[n];
  const int group = BuildingGroup(n);
  // In Unmortgage mode a card shows its mortgaged look; in every other mode it shows the square's
  // current star class. Only `eligible` decides the blank plate here, since ownership is not
  // checked.
  if (group > 0) return GroupIcon(group, mode == DisposeKind::Unmortgage ? 1 : s.StarClass);
  return mode == DisposeKind::Unmortgage ? TrustMortgagedIcon() : OwnIcon(n);
}

}  // namespace quorbis::ui
