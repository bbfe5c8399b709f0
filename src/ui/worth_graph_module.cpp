// The worth graph on Qt Charts, built as the module quorbis-worth-graph.so.
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>

#include "ui/worth_graph.h"

// Builds the chart in a fixed order: series first, then both axes, then each series attached to
// both; the view becomes the parent's child and owns the chart.
extern "C" Q_DECL_EXPORT void quorbis_make_worth_graph(const quorbis::ui::WorthGraph& graph,
                                                       QWidget* parent, QWidget** widget,
                                                       QChartView** view) {
  auto* chart = new QChart();
  chart->setTitle(graph.title);
  chart->setTitleFont(graph.title_font);
  chart->setTitleBrush(graph.ink);
  chart->setBackgroundBrush(graph.background);
  chart->setBackgroundRoundness(10);
  chart->setMargins(QMargins(6, 4, 10, 4));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setFont(graph.legend_font);
  chart->legend()->setLabelColor(graph.ink);
  // The y range starts at 0..100 and only widens, so all-positive worths still show from zero and
  // an empty game keeps a usable scale.
  double lo = 0;
  double hi = 100;
  qsizetype turns = 0;
  for (qsizetype p = 0; p < graph.names.size(); ++p) {
    auto* line = new QLineSeries(chart);
    line->setName(graph.names[p]);
    int turn = 0;
    // value(p) gives an empty list when worth has fewer entries than names, leaving that line
    // empty; turns count from 1.
    for (double worth : graph.worth.value(p)) {
      ++turn;
      line->append(turn, worth);
      lo = std::min(lo, worth);
      hi = std::max(hi, worth);
    }
    turns = std::max<qsizetype>(turns, turn);
    QPen pen(graph.colours.value(p));
    pen.setWidthF(2.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    line->setPen(pen);
    chart->addSeries(line);
  }
  auto* x = new QValueAxis(chart);
  x->setTitleText(QStringLiteral("Turn"));
  x->setLabelFormat(QStringLiteral("%d"));
  // With one turn or none the range is still 1..2, so the axis never collapses to one value.
  x->setRange(1, std::max<qsizetype>(2, turns));
  x->applyNiceNumbers();
  x->setLabelFormat(QStringLiteral("%d"));
  auto* y = new QValueAxis(chart);
  y->setTitleText(QStringLiteral("Worth ($)"));
  // Five percent headroom over the top, e.g. hi 200 gives 210, before nice numbers round the
  // bounds outward.
  y->setRange(lo, hi * 1.05);
  y->applyNiceNumbers();
  y->setLabelFormat(QStringLiteral("%.0f"));
  for (QValueAxis* axis : {x, y}) {
    axis->setLabelsFont(graph.labels_font);
    axis->setTitleFont(graph.axis_title_font);
    axis->setLabelsColor(graph.ink);
    axis->setTitleBrush(graph.ink);
    axis->setGridLineColor(graph.grid);
  }
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(x);
    s->attachAxis(y);
  }
  auto* chart_view = new QChartView(chart, parent);
  chart_view->setRenderHint(QPainter::Antialiasing);
  *widget = chart_view;
  *view = chart_view;
}
