// The history panel: one line added to a log that already holds 100, 1,000
// or 3,000 entries. An entry must cost the same however long the game runs.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/side_panel.h"

namespace {

void BM_HistoryAppend(benchmark::State& state) {
  quorbis::ui::HistoryPanel panel(nullptr);
  panel.resize(256, 400);
  panel.show();
  const QString line = QStringLiteral("Normal 2 paid $1,250 rent to Hard 1");
  for (int64_t i = 0; i < state.range(0); ++i) panel.Add(line);
  for (auto _ : state) panel.Add(line);
  state.counters["entries"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_HistoryAppend)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
