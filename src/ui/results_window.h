// The game in figures: every player's worth turn by turn as a line graph in
// the players' colours, and a table of what each player's money did.
#pragma once

#include <QDialog>

#include "engine/game_figures.h"
#include "state/game_state.h"

class QTableWidget;
class QLabel;

class QChartView;

namespace quorbis::ui {

class ResultsWindow : public QDialog {
  Q_OBJECT
 public:
  ResultsWindow(const Game& g, const GameStory& story, QWidget* owner);

  QChartView* chartView() const { return chart_view_; }
  QTableWidget* table() const { return table_; }
  // The rows of the table, top to bottom.
  static QStringList RowNames();

 private:
  QChartView* chart_view_;
  QTableWidget* table_;
};

}  // namespace quorbis::ui
