/*
 * Builds the results dialog for a game: a title, a line graph of each player's worth per recorded
 * sample, a table of per-player figures, and an OK button that accepts. The constructor does all
 * the work in one pass. It reads the Game for names, colours, current worth and bankruptcy, and
 * the GameStory for the worth samples and, through Summarise, the per-player tallies. The graph
 * comes from whatever function WorthGraphMaker returns; without one a plain label takes its place
 * and chartView() stays null. RowNames fixes the table's row order, which the per-player cells
 * list must follow.
 */
#include "ui/results_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/look.h"
#include "ui/skin.h"
#include "ui/worth_graph.h"

namespace quorbis::ui {
namespace {

const QColor kGold(255, 201, 60);
const QColor kNavyDeep(27, 42, 71);

QString Money(Dollars amount) {
  return QString::fromStdString(FormatMoney(amount));
}

// A money figure that may go either way, with its sign.
QString SignedMoney(Dollars amount) {
  // Only amounts above zero get a plus; zero and negative amounts are shown just as Money formats
  // them.
  return amount > 0 ? QStringLiteral("+") + Money(amount) : Money(amount);
}

// A 14 by 14 transparent pixmap with a filled circle ringed in white, used as the player's mark in
// the column header.
QPixmap Swatch(QColor c) {
  QPixmap pix(14, 14);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 1.5));
  p.setBrush(c);
  p.drawEllipse(QRectF(1, 1, 12, 12));
  return pix;
}

}  // namespace

// Row r of every column is cells[r] in the constructor, so a row added, removed or moved here
// needs the same change in that list.
QStringList ResultsWindow::RowNames() {
  return {QStringLiteral("Worth now"),          QStringLiteral("Rent paid"),
          QStringLiteral("Rent received"),      QStringLiteral("Squares bought"),
          QStringLiteral("Squares taken over"), QStringLiteral("Buildings upgraded"),
          QStringLiteral("Casino net"),         QStringLiteral("Bank interest earned"),
          QStringLiteral("Bank interest paid"), QStringLiteral("Times sent to jail"),
          QStringLiteral("Turns in jail"),      QStringLiteral("Luck money"),
          QStringLiteral("Chance money"),       QStringLiteral("How the game went")};
}

ResultsWindow::ResultsWindow(const Game& g, const GameStory& story, QWidget* owner)
    : QDialog(owner) {
  setObjectName(QStringLiteral("results"));
  setWindowTitle(QStringLiteral("Results"));
  setFont(Arial(10));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kDialogColor);
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 12, 18, 14);
  layout->setSpacing(8);

  auto* title = new QLabel(QStringLiteral("THE GAME IN FIGURES"), this);
  title->setObjectName(QStringLiteral("resultsTitle"));
  title->setFont(Arial(18, true));
  title->setStyleSheet(QStringLiteral("color: rgb(255, 201, 60); background: transparent;"));
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);

  // n is both the number of graph lines and the number of table columns; Players is read at
  // indices 0 to n-1.
  const int n = g.PlayerCount;
  // --- The graph ----------------------------------------------------------
  WorthGraph graph;
  graph.title = QStringLiteral("Worth at the start of every turn");
  graph.title_font = Arial(11, true);
  graph.legend_font = Arial(10, true);
  graph.labels_font = Arial(9);
  graph.axis_title_font = Arial(9, true);
  graph.ink = kNavyDeep;
  graph.background = kCardColor;
  graph.grid = QColor(0, 0, 0, 28);
  for (int p = 0; p < n; ++p) {
    graph.names << QString::fromStdString(g.Players[p].Name.Trimmed());
    graph.colours << ToColor(g.Players[p].Color);
    QList<double> line;
    // One point per worth sample, in story order; every sample's worth must hold an entry for each
    // player index below n.
    for (const GameStory::WorthSample& s : story.worth) line << static_cast<double>(s.worth[p]);
    graph.worth << line;
  }
  QWidget* graph_widget = nullptr;
  // Left null when no graph maker exists, so chartView() then returns null.
  chart_view_ = nullptr;
  if (MakeWorthGraphFn make = WorthGraphMaker()) {
    // graph_widget is used right after this, so the maker has to set it.
    make(graph, this, &graph_widget, &chart_view_);
  } else {
    graph_widget = new QLabel(QStringLiteral("The graph cannot be shown."), this);
  }
  graph_widget->setObjectName(QStringLiteral("worthGraph"));
  graph_widget->setStyleSheet(QStringLiteral("background: transparent;"));
  graph_widget->setMinimumHeight(250);
  // Stretch 3 against the table's 2 gives the graph three fifths of any spare height.
  layout->addWidget(graph_widget, 3);

  // --- The table ----------------------------------------------------------
  const std::vector<PlayerFigures> figures = Summarise(story, n);
  const QStringList rows = RowNames();
  // One row per entry of RowNames and one column per player.
  table_ = new QTableWidget(static_cast<int>(rows.size()), n, this);
  table_->setObjectName(QStringLiteral("figures"));
  table_->setVerticalHeaderLabels(rows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setAlternatingRowColors(true);
  table_->setFont(Arial(9.75));
  table_->horizontalHeader()->setFont(Arial(10, true));
  table_->verticalHeader()->setFont(Arial(9.75, true));
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Fixed rows of 21 pixels make verticalHeader()->length() a known figure for the minimum height
  // below.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(21);
  table_->setStyleSheet(QStringLiteral(
      "QTableWidget { background: rgb(246,240,222); alternate-background-color: rgb(236,226,200);"
      " color: rgb(27,42,71); gridline-color: rgb(214,200,170); border: 2px solid rgb(255,128,0);"
      " border-radius: 6px; }"
      "QHeaderView::section { background: rgb(27,42,71); color: white; padding: 2px 8px;"
      " border: none; border-right: 1px solid rgb(60,84,130); }"
      "QTableCornerButton::section { background: rgb(27,42,71); border: none; }"));
  for (int p = 0; p < n; ++p) {
    // The column header shows the player's colour swatch and trimmed name.
    auto* head = new QTableWidgetItem(QIcon(Swatch(ToColor(g.Players[p].Color))),
                                      QString::fromStdString(g.Players[p].Name.Trimmed()));
    table_->setHorizontalHeaderItem(p, head);
    const Player& pl = g.Players[p];
    // A bankrupt player's worth shows as 0 whatever Worth holds, and the casino row reads "no
    // bets" instead of a signed figure when the player made none.
    const PlayerFigures& f = figures[p];
    const QStringList cells = {
        Money(pl.Bankrupt ? 0 : pl.Worth),
        Money(f.rent_paid),
        Money(f.rent_received),
        QString::number(f.squares_bought),
        QString::number(f.squares_taken_over),
        QString::number(f.buildings_upgraded),
        f.bets == 0 ? QStringLiteral("no bets") : SignedMoney(f.casino_net),
        Money(f.interest_earned),
        Money(f.interest_paid),
        QString::number(f.times_jailed),
        QString::number(f.turns_in_jail),
        SignedMoney(f.luck_money),
        SignedMoney(f.chance_money),
        QString::fromStdString(DescribeOutcome(g, f)),
    };
    for (int r = 0; r < cells.size(); ++r) {
      auto* item = new QTableWidgetItem(cells[r]);
      item->setTextAlignment(Qt::AlignCenter);
      // The tooltip repeats the text so a cell clipped in a narrow column can still be read.
      item->setToolTip(cells[r]);
      table_->setItem(r, p, item);
    }
  }
  // All rows (14 rows of 21 pixels, 294) plus the header height plus 6 pixels for the frame, so
  // every row can show at the minimum size.
  table_->setMinimumHeight(table_->verticalHeader()->length() +
                           table_->horizontalHeader()->height() + 6);
  layout->addWidget(table_, 2);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  ok->setFont(Arial(11, true));
  ok->setMinimumSize(110, 32);
  ok->setCursor(Qt::PointingHandCursor);
  ok->setStyleSheet(QStringLiteral(
      "QPushButton { color: white; border: 2px solid rgb(255,201,60); border-radius: 8px;"
      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(255,160,40),"
      " stop:1 rgb(214,96,0)); }"
      "QPushButton:hover { background: rgb(255,150,30); }"
      "QPushButton:focus { border-color: white; }"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(ok);
  layout->addLayout(buttons);

  // Large enough to read on a 1024 x 768 screen, never larger than the screen.
  QSize want(980, 700);
  // The owner's screen when there is an owner, else the primary screen; with neither, the size
  // stays 980 by 700.
  if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
    // Keeps 24 by 48 pixels spare inside the screen's available area.
    const QSize room = screen->availableSize() - QSize(24, 48);
    // For example, an available area of 1024 by 728 gives room of 1000 by 680, so the window opens
    // at 980 by 680.
    want = want.boundedTo(room);
  }
  resize(want);
  // The minimum is the smaller of the chosen size and 720 by 560 in each dimension, so it never
  // exceeds the opening size: 980 by 680 gives 720 by 560, and room of 700 by 500 gives 700 by
  // 500.
  setMinimumSize(want.boundedTo(QSize(720, 560)));
}

}  // namespace quorbis::ui
