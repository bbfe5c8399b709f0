#include "ui/results_window.h"

#include <QChart>
#include <QChartView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "ui/look.h"
#include "ui/skin.h"

namespace quorbis::ui {
namespace {

const QColor kGold(255, 201, 60);
const QColor kNavyDeep(27, 42, 71);

QString Money(Dollars amount) {
  return QString::fromStdString(FormatMoney(amount));
}

// A money figure that may go either way, with its sign.
QString SignedMoney(Dollars amount) {
  return amount > 0 ? QStringLiteral("+") + Money(amount) : Money(amount);
}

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

  const int n = g.PlayerCount;
  // --- The graph ----------------------------------------------------------
  auto* chart = new QChart();
  chart->setTitle(QStringLiteral("Worth at the start of every turn"));
  chart->setTitleFont(Arial(11, true));
  chart->setTitleBrush(kNavyDeep);
  chart->setBackgroundBrush(kCardColor);
  chart->setBackgroundRoundness(10);
  chart->setMargins(QMargins(6, 4, 10, 4));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setFont(Arial(10, true));
  chart->legend()->setLabelColor(kNavyDeep);
  Dollars lo = 0;
  Dollars hi = 100;
  for (int p = 0; p < n; ++p) {
    auto* line = new QLineSeries(chart);
    line->setName(QString::fromStdString(g.Players[p].Name.Trimmed()));
    int turn = 0;
    for (const GameStory::WorthSample& s : story.worth) {
      ++turn;
      line->append(turn, static_cast<double>(s.worth[p]));
      lo = std::min(lo, s.worth[p]);
      hi = std::max(hi, s.worth[p]);
    }
    QPen pen(ToColor(g.Players[p].Color));
    pen.setWidthF(2.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    line->setPen(pen);
    chart->addSeries(line);
  }
  auto* x = new QValueAxis(chart);
  x->setTitleText(QStringLiteral("Turn"));
  x->setLabelFormat(QStringLiteral("%d"));
  x->setRange(1, std::max<qsizetype>(2, story.worth.size()));
  x->applyNiceNumbers();
  x->setLabelFormat(QStringLiteral("%d"));
  auto* y = new QValueAxis(chart);
  y->setTitleText(QStringLiteral("Worth ($)"));
  y->setRange(static_cast<double>(lo), static_cast<double>(hi) * 1.05);
  y->applyNiceNumbers();
  y->setLabelFormat(QStringLiteral("%.0f"));
  for (QValueAxis* axis : {x, y}) {
    axis->setLabelsFont(Arial(9));
    axis->setTitleFont(Arial(9, true));
    axis->setLabelsColor(kNavyDeep);
    axis->setTitleBrush(kNavyDeep);
    axis->setGridLineColor(QColor(0, 0, 0, 28));
  }
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(x);
    s->attachAxis(y);
  }
  chart_view_ = new QChartView(chart, this);
  chart_view_->setObjectName(QStringLiteral("worthGraph"));
  chart_view_->setRenderHint(QPainter::Antialiasing);
  chart_view_->setStyleSheet(QStringLiteral("background: transparent;"));
  chart_view_->setMinimumHeight(250);
  layout->addWidget(chart_view_, 3);

  // --- The table ----------------------------------------------------------
  const std::vector<PlayerFigures> figures = Summarise(story, n);
  const QStringList rows = RowNames();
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
    auto* head = new QTableWidgetItem(QIcon(Swatch(ToColor(g.Players[p].Color))),
                                      QString::fromStdString(g.Players[p].Name.Trimmed()));
    table_->setHorizontalHeaderItem(p, head);
    const Player& pl = g.Players[p];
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
      item->setToolTip(cells[r]);
      table_->setItem(r, p, item);
    }
  }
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
  if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
    const QSize room = screen->availableSize() - QSize(24, 48);
    want = want.boundedTo(room);
  }
  resize(want);
  setMinimumSize(want.boundedTo(QSize(720, 560)));
}

}  // namespace quorbis::ui
