// The results window's line graph, built by a small module of its own
// (quorbis-worth-graph.so) that the game opens when the window first shows.
// Qt Charts, with the OpenGL libraries it brings, is about 1 MiB of resident
// pages from the moment it is loaded; linked into the program it would be
// loaded before the title screen, for a graph seen only at a game's end.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QChartView;
class QWidget;

namespace quorbis::ui {

struct WorthGraph {
  QString title;
  QFont title_font, legend_font, labels_font, axis_title_font;
  QColor ink, background, grid;
  // One line a player: name, colour, worth at the start of every turn.
  QStringList names;
  QList<QColor> colours;
  QList<QList<double>> worth;
};

// The module's one function: the graph as a child of `parent`. Both out
// pointers name the same widget.
using MakeWorthGraphFn = void (*)(const WorthGraph& graph, QWidget* parent, QWidget** widget,
                                  QChartView** view);
constexpr const char* kMakeWorthGraph = "quorbis_make_worth_graph";

// The module's function, opened once from beside the program or from
// ../lib/quorbis (an installed game); null when it cannot be found.
MakeWorthGraphFn WorthGraphMaker();

}  // namespace quorbis::ui
