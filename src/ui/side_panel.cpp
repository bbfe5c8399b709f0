/*
 * The right-hand column of the game screen, built from one small panel per possible player, an
 * enlarged panel for the selected player and a history log with a clock. SidePanel reads the Game,
 * turns a Player into a PanelText with TextOf and pushes it into the panels with SetText or
 * mutableText; the panels then paint from that text alone. StartGame must run first: it shows only
 * the first PlayerCount small panels, lays the column out and selects the current player.
 * CurrentPlayer refills the enlarged panel and moves the small panels so that it covers the
 * selected player's slot. HistoryPanel stores entries oldest first but shows them newest first.
 */
#include "ui/side_panel.h"

#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <QTime>

#include "render/board_renderer.h"
#include "state/board.h"
#include "state/holdings.h"
#include "ui/asset_icons.h"
#include "ui/look.h"
#include "ui/skin.h"

namespace quorbis::ui {
namespace {

QString Money(Dollars d) {
  return QString::fromStdString(FormatMoney(d));
}

// Icon cells of the enlarged panel in layout pixels: two blocks of four columns 26 apart, and five
// rows 28 apart. Icons are 22 by 24, so cells leave a small gap. A grid cell with right=1,
// column=2 and row=3 sits at (188, 208).
constexpr int kGridX[2][4] = {{18, 44, 70, 96}, {136, 162, 188, 214}};
constexpr int kGridY[5] = {124, 152, 180, 208, 236};

// PaintSkinBorder takes its pen colour from the palette's WindowText, so setting it here colours
// the outline; RoundPanelBorder records the radius 9 but sets no window mask.
void PreparePanel(QWidget* w) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, kPanelBorder);
  w->setPalette(pal);
  RoundPanelBorder(w, 9, kPixelUnit);
}

}  // namespace

QString TimeOfDay() {
  // The system's own time format, seconds included, without a time zone.
  QString format = QLocale::system().timeFormat(QLocale::LongFormat);
  // In Qt time formats 't' stands for the time zone, so removing it leaves only the time fields.
  format.remove(QLatin1Char('t'));
  format = format.trimmed();
  // A format that held nothing but the zone ends up empty here and falls back to 24-hour time with
  // seconds.
  if (format.isEmpty()) format = QStringLiteral("HH:mm:ss");
  return QLocale::system().toString(QTime::currentTime(), format);
}

// --- PlayerPanel -----------------------------------------------------------

PlayerPanel::PlayerPanel(int index, QWidget* parent, QSize size)
    : QWidget(parent), index_(index), base_size_(size) {
  // The panel takes its size at the current layout scale as soon as it is built; LayOut calls
  // Rescale again whenever the scale changes.
  Rescale();
  PreparePanel(this);
}

void PlayerPanel::PaintHeader(QPainter& p) {
  // Drawn in layout pixels: the painter carries the scale.
  const int width = LayoutRectOf(this).width();
  // Every coordinate below is in layout pixels; the painter passed in already carries the scale.
  p.fillRect(LayoutRectOf(this), kPanelColor);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRect icon(6, 6, 65, 65);
  p.drawPixmap(icon, Portrait(text_.icon));
  p.setPen(QColor(40, 40, 40));
  p.drawRect(icon.adjusted(0, 0, -1, -1));
  // The mark sits over the portrait's lower right corner (the portrait spans 6 to 71).
  if (!text_.mark.isEmpty())
    PaintPlayerMark(p, QRect(50, 50, 20, 20), text_.name_color, text_.mark);
  p.setFont(Arial(12, true));
  // A default QColor is invalid, so the raw player colour is used when no readable variant was
  // computed.
  p.setPen(text_.readable_name_color.isValid() ? text_.readable_name_color : text_.name_color);
  p.drawText(QRect(74, 4, 140, 20), Qt::AlignLeft | Qt::AlignVCenter, text_.name);
  if (text_.turn) {
    // When the marker picture cannot be loaded, a drawn arrow takes its place in the same spot.
    const QPixmap marker = Picture(QStringLiteral("appdata/turn.png"));
    if (!marker.isNull()) {
      p.drawPixmap(QRect(216, 6, 32, 24), marker);
    } else {
      p.setRenderHint(QPainter::Antialiasing);
      p.setBrush(QColor(255, 201, 60));
      p.setPen(QColor(140, 70, 0));
      const QPointF arrow[3] = {{220, 8}, {244, 18}, {220, 28}};
      p.drawPolygon(arrow, 3);
    }
  }
  p.setFont(Arial(12, true));
  p.setPen(text_.bankrupt ? QColor(120, 120, 120) : QColor(255, 255, 0));
  // The text box runs from x 74 to 2 pixels short of the right edge.
  p.drawText(QRect(74, 28, width - 76, 21), Qt::AlignLeft | Qt::AlignVCenter, text_.cash);
  p.setFont(Arial(10.5, true));
  p.setPen(Qt::black);
  p.drawText(QRect(74, 52, width - 76, 21), Qt::AlignLeft | Qt::AlignVCenter, text_.rank);
  if (text_.bankrupt) {
    // Only the 77-pixel header band is dimmed, so on the taller enlarged panel the body below
    // stays as it is.
    p.fillRect(QRect(0, 0, width, 77), QColor(60, 60, 60, 110));
    p.setPen(QColor(255, 230, 230));
    p.setFont(Arial(14.25, true));
    p.drawText(QRect(74, 0, width - 80, 77), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("BANKRUPT"));
  }
}

void PlayerPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The painter is scaled before anything is drawn, and the border comes last so that it lies over
  // the content.
  ScalePainter(p, this);
  PaintHeader(p);
  PaintSkinBorder(p, this);
}

void PlayerPanel::mousePressEvent(QMouseEvent* e) {
  // The same 65-by-65 portrait square that PaintHeader draws; the click position is turned back
  // into layout pixels so the test holds at any scale.
  if (QRect(6, 6, 65, 65).contains(Unscaled(e->position()))) emit iconClicked(index_);
}

// --- CurrentPanel ----------------------------------------------------------

CurrentPanel::CurrentPanel(Game& g, QWidget* parent) : PlayerPanel(4, parent, {256, 300}), g_(g) {
  // Without mouse tracking, move events would only arrive while a button is held, and hovering
  // would go unnoticed.
  setMouseTracking(true);
}

void CurrentPanel::Fill(int player) {
  player_ = player;
  const Player& pl = g_.Players[player];
  // The two lines are joined with "\r\n", which worthText returns as stored; paintEvent turns it
  // into a plain break.
  worth_ = QStringLiteral("Worth: ") + Money(pl.Worth) + QStringLiteral("      TAV: ") +
           Money(pl.TAV) + QStringLiteral("      Assets: ") +
           QString::number(AssetCount(g_, player)) + QStringLiteral("\r\n") +
           QStringLiteral("Dep: ") + Money(pl.Deposit) + QStringLiteral("            Loan: ") +
           Money(pl.Loan);
  // At most two cards are drawn: 3 becomes 2, and 0 or a negative count becomes 0.
  jail_cards_ = pl.JailCards >= 2 ? 2 : (pl.JailCards >= 1 ? 1 : 0);
  update();
}

QRect CurrentPanel::IconRect(int square) const {
  for (const GridCell& c : AssetGrid()) {
    // The same 22-by-24 cell geometry that paintEvent draws, in layout pixels; a square without a
    // cell gives an empty rectangle.
    if (c.square == square) return QRect(kGridX[c.right][c.column], kGridY[c.row], 22, 24);
  }
  return {};
}

int CurrentPanel::SquareAt(QPoint pt) const {
  for (const GridCell& c : AssetGrid()) {
    // The first cell that contains the point wins; -1 means the point is on the background.
    if (QRect(kGridX[c.right][c.column], kGridY[c.row], 22, 24).contains(pt)) return c.square;
  }
  return -1;
}

void CurrentPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect area = ScalePainter(p, this);
  PaintHeader(p);
  p.setFont(Arial(9));
  p.setPen(Qt::white);
  QString shown = worth_;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  p.drawText(QRect(6, 76, 248, 31), Qt::AlignLeft | Qt::AlignTop, shown);
  p.setPen(QColor(255, 255, 255, 60));
  p.drawLine(8, 112, area.width() - 8, 112);
  for (const GridCell& c : AssetGrid()) {
    p.drawPixmap(kGridX[c.right][c.column], kGridY[c.row], PanelIcon(g_, c.square, player_));
  }
  const QPixmap card = Picture(QStringLiteral("appdata/jailcard.png"));
  for (int k = 0; k < jail_cards_; ++k) {
    // Card slots lie 40 pixels apart: k=0 at x 18, k=1 at x 58, ending at 94, left of the winner
    // ribbon at 120.
    const QRect place(18 + 40 * k, 266, 36, 24);
    if (!card.isNull()) {
      p.drawPixmap(place, card);
    } else {
      p.fillRect(place, QColor(255, 246, 224));
      p.setPen(QColor(120, 60, 0));
      p.setFont(Arial(7, true));
      p.drawRect(place.adjusted(0, 0, -1, -1));
      p.drawText(place, Qt::AlignCenter, QStringLiteral("FREE"));
    }
  }
  if (text_.winner) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 201, 60));
    p.setPen(QPen(QColor(140, 70, 0), 2));
    const QRect ribbon(120, 262, 128, 30);
    p.drawRoundedRect(ribbon, 6, 6);
    p.setFont(Arial(14.25, true));
    p.setPen(QColor(120, 30, 0));
    p.drawText(ribbon, Qt::AlignCenter, QStringLiteral("WINNER"));
  }
  PaintSkinBorder(p, this);
}

void CurrentPanel::mouseMoveEvent(QMouseEvent* e) {
  // The hand cursor shows over any icon, but only Property squares raise squareHovered; every
  // other icon and the background raise backgroundHovered. Both fire on every move, even within
  // the same icon.
  const int square = SquareAt(Unscaled(e->position()));
  setCursor(square >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (square >= 0 && g_.Squares[square].Kind == SquareKind::Property) {
    emit squareHovered(square);
  } else {
    emit backgroundHovered();
  }
}

// --- HistoryPanel ----------------------------------------------------------

HistoryPanel::HistoryPanel(QWidget* parent) : QWidget(parent) {
  PreparePanel(this);
  // Caption, clock and log are placed in layout pixels here; resizeEvent rescales them.
  auto* caption = new QLabel(QStringLiteral("HISTORY"), this);
  caption->setFont(Arial(12, true));
  caption->setStyleSheet(QStringLiteral("color: white;"));
  caption->move(6, 4);
  clock_ = new QLabel(this);
  clock_->setFont(Arial(12, true));
  clock_->setStyleSheet(QStringLiteral("color: white;"));
  clock_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  clock_->setGeometry(104, 4, 144, 19);
  box_ = new QPlainTextEdit(this);
  box_->setObjectName(QStringLiteral("history"));
  box_->setReadOnly(true);
  box_->setFrameShape(QFrame::NoFrame);
  box_->setFont(Arial(9));
  box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box_->setStyleSheet(
      QStringLiteral("QPlainTextEdit { background: rgb(124,173,203); color: white; }"));
  box_->move(6, 26);
  // Set at once so the clock is not blank until the first tick.
  clock_->setText(TimeOfDay());
  // Ticks a little under a second apart mean each second of the clock sees at least one refresh.
  tick_.setInterval(970);
  connect(&tick_, &QTimer::timeout, this, [this] { clock_->setText(TimeOfDay()); });
  tick_.start();
}

QString HistoryPanel::ClockText() const {
  return clock_->text();
}

void HistoryPanel::Add(const QString& text) {
  // Newest first. The entry goes in at the top of the document, which costs
  // the same however long the log has grown (re-setting the whole text would
  // cost a little more with every line of a long game).
  entries_.append(TimeOfDay() + QStringLiteral("\r\n") + text);
  // The trailing break keeps the new entry apart from the one that was on top before.
  QString shown = entries_.back() + QLatin1Char('\n');
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QTextCursor top(box_->document());
  top.movePosition(QTextCursor::Start);
  top.insertText(shown);
  // The newest entry is at the top, so the view returns there.
  box_->verticalScrollBar()->setValue(0);
}

void HistoryPanel::Restore(const QStringList& entries) {
  entries_ = entries;
  // Text gives the entries newest first, each followed by "\r\n", which is the same layout that
  // repeated Add calls build up.
  QString shown = Text();
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box_->setPlainText(shown);
  box_->verticalScrollBar()->setValue(0);
}

QString HistoryPanel::Text() const {
  QString log;
  qsizetype size = 0;
  // Each entry takes its length plus 2 for "\r\n": entries "a" and "bc" reserve 7 and give
  // "bc\r\na\r\n".
  for (const QString& e : entries_) size += e.size() + 2;
  log.reserve(size);
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    log += *it + QStringLiteral("\r\n");
  return log;
}

void HistoryPanel::Clear() {
  // Both are cleared so that Text and Shown stay in step.
  entries_.clear();
  box_->clear();
}

void HistoryPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kPanelColor);
  PaintSkinBorder(p, this);
}

void HistoryPanel::resizeEvent(QResizeEvent*) {
  // Caption, clock and log at the layout scale; the panel's own size is
  // the side panel's to give.
  ScaleChildren(this);
  // The log starts at y 26 and stops 7 layout pixels above the bottom (26 + 7 = 33); qMax keeps
  // the height from going negative on a very short panel.
  box_->setGeometry(Sc(6), Sc(26), Sc(242), qMax(0, height() - Sc(33)));
}

// --- SidePanel -------------------------------------------------------------

SidePanel::SidePanel(Game& g, QWidget* parent) : QWidget(parent), g_(g) {
  // Panels for every possible player are made at once and kept hidden; StartGame shows those in
  // play.
  for (int i = 0; i < kMaxPlayers; ++i) {
    panels_[i] = new PlayerPanel(i, this);
    panels_[i]->move(Sc(7), Sc(i * 77 + 7));
    panels_[i]->hide();
    // A click on a small panel's portrait selects that player for the enlarged panel.
    connect(panels_[i], &PlayerPanel::iconClicked, this, [this](int i) { CurrentPlayer(i); });
  }
  current_ = new CurrentPanel(g_, this);
  current_->move(Sc(7), Sc(7));
  current_->hide();
  connect(current_, &CurrentPanel::squareHovered, this, &SidePanel::squareHovered);
  connect(current_, &CurrentPanel::backgroundHovered, this, &SidePanel::backgroundHovered);
  // The history's geometry is set by LayOut.
  history_ = new HistoryPanel(this);
}

PanelText SidePanel::TextOf(int player) const {
  const Player& pl = g_.Players[player];
  PanelText t;
  t.name = QString::fromStdString(pl.Name.Trimmed());
  t.name_color = ToColor(pl.Color);
  t.readable_name_color = ReadableText(t.name_color, kPanelColor);
  t.mark = PlayerMark(g_, player);
  t.cash = Money(pl.Cash);
  t.rank = QStringLiteral("Ranking: ") + QString::number(pl.Ranking);
  t.icon = pl.Icon;
  t.bankrupt = pl.Bankrupt;
  return t;
}

void SidePanel::StartGame() {
  history_->Clear();
  winner_ = -1;
  for (int i = 0; i < kMaxPlayers; ++i) {
    panels_[i]->setVisible(i < g_.PlayerCount);
    if (i >= g_.PlayerCount) continue;
    PanelText t = TextOf(i);
    // At the start every player is shown as ranked 1, and player 0 has the turn, whatever the
    // Player records say.
    t.rank = QStringLiteral("Ranking: 1");
    t.turn = i == 0;
    panels_[i]->SetText(t);
  }
  current_->show();
  // The column is laid out before the current player is selected, so PlacePanels works on the
  // rescaled panels.
  LayOut(height());
  CurrentPlayer(g_.CurPlayer);
}

void SidePanel::CurrentPlayer(int p) {
  // An index outside the players in play is ignored.
  if (p < 0 || p >= g_.PlayerCount) return;
  PanelText t = TextOf(p);
  t.turn = p == g_.CurPlayer;
  t.winner = p == winner_;
  current_->SetText(t);
  current_->Fill(p);
  PlacePanels(p);
  // Raised so that it is drawn over the small panel of p that it covers.
  current_->raise();
}

void SidePanel::PlacePanels(int p) {
  // The enlarged panel stands in for p's; those below it move down.
  for (int i = 0; i < g_.PlayerCount; ++i)
    panels_[i]->move(Sc(7), Sc((i > p && i != 0) ? i * 77 + 230 : i * 77 + 7));
  // panels_[p]->y() is already scaled, so it is used without Sc.
  current_->move(Sc(7), panels_[p]->y());
}

void SidePanel::RefreshCash() {
  for (int i = 0; i < g_.PlayerCount; ++i) {
    const Player& pl = g_.Players[i];
    // Bankrupt players keep the cash and rank they last showed.
    if (pl.Bankrupt) continue;
    PanelText& t = panels_[i]->mutableText();
    t.cash = Money(pl.Cash);
    t.rank = QStringLiteral("Ranking: ") + QString::number(pl.Ranking);
    panels_[i]->update();
  }
  // The enlarged panel follows its player's money too.
  const int p = current_->player();
  // The enlarged panel is refreshed even for a bankrupt player, and Fill rebuilds its worth line
  // from the new figures.
  if (p >= 0 && p < g_.PlayerCount) {
    PanelText& t = current_->mutableText();
    t.cash = Money(g_.Players[p].Cash);
    t.rank = QStringLiteral("Ranking: ") + QString::number(g_.Players[p].Ranking);
    current_->Fill(p);
  }
}

void SidePanel::SetTurnMarker(int player, bool visible) {
  // Checked against kMaxPlayers, not PlayerCount; only the small panel changes.
  if (player < 0 || player >= kMaxPlayers) return;
  panels_[player]->mutableText().turn = visible;
  panels_[player]->update();
}

void SidePanel::MarkBankrupt(int player) {
  if (player < 0 || player >= kMaxPlayers) return;
  PanelText& t = panels_[player]->mutableText();
  t.bankrupt = true;
  // A bankrupt player's turn marker is taken down with it.
  t.turn = false;
  panels_[player]->update();
  if (current_->player() == player) {
    current_->mutableText().bankrupt = true;
    current_->update();
  }
}

void SidePanel::ShowWinner(int player) {
  if (player < 0 || player >= g_.PlayerCount) return;
  // winner_ is set before CurrentPlayer so the ribbon flag is read from it; StartGame resets it.
  winner_ = player;
  CurrentPlayer(player);
}

void SidePanel::LayOut(int height) {
  // Panels and history at the layout scale (a larger window, larger panels).
  for (PlayerPanel* panel : panels_) panel->Rescale();
  current_->Rescale();
  // In layout pixels, the history starts below every slot plus the enlarged panel's extra 223:
  // with 4 players, 4*77+230 = 538.
  const int top = g_.PlayerCount * 77 + 230;
  // The history stops 7 pixels above the bottom and is never shorter than 40 layout pixels: for a
  // height of 800 at scale 1 with 4 players, it is 800 - 545 = 255.
  history_->setGeometry(Sc(7), Sc(top), Sc(256), qMax(Sc(40), height - Sc(7 + top)));
  const int p = current_->player();
  if (p >= 0 && p < g_.PlayerCount) PlacePanels(p);
}

void SidePanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kPanelColor);
}

}  // namespace quorbis::ui
