#include "ui/pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace quorbis::ui {
namespace {

// The program refuses a bad QUORBIS_SPEED before it gets here; a test
// program that sets one runs at real time.
double ReadSpeedFactor() {
  return ParseSpeedFactor(qEnvironmentVariable("QUORBIS_SPEED")).value_or(1.0);
}

double& Factor() {
  static double factor = ReadSpeedFactor();
  return factor;
}

int g_depth = 0;
bool g_loops_ending = false;
std::function<void()>& OutermostCallback() {
  static std::function<void()> callback;
  return callback;
}

}  // namespace

std::optional<double> ParseSpeedFactor(const QString& text) {
  bool ok = false;
  const double f = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(f) || f < kMinSpeedFactor || f > kMaxSpeedFactor) return std::nullopt;
  return f;
}

double SpeedFactor() {
  return Factor();
}

void SetSpeedFactor(double factor) {
  if (std::isfinite(factor) && factor > 0) Factor() = factor;
}

int Scaled(int ms) {
  if (ms <= 0) return 0;
  // However slow the factor, a pause saturates rather than wrapping round
  // into a negative or absurd length.
  const double scaled = std::round(ms / Factor());
  if (scaled >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  return static_cast<int>(scaled);
}

int NestingDepth() {
  return g_depth;
}

NestedWait::NestedWait() {
  ++g_depth;
}

NestedWait::~NestedWait() {
  if (--g_depth == 0 && OutermostCallback()) OutermostCallback()();
}

void SetOnOutermostLevel(std::function<void()> callback) {
  OutermostCallback() = std::move(callback);
}

void WaitMs(int ms, const std::function<bool()>& stop) {
  NestedWait nested;
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer tick;
  // Short ticks so that a stop condition set by a timer or a click is seen
  // promptly even when no further event arrives.
  tick.setInterval(std::clamp(ms, 1, 25));
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (clock.elapsed() >= ms || (stop && stop())) loop.quit();
  });
  if (ms <= 0) {
    QCoreApplication::processEvents();
    return;
  }
  tick.start();
  loop.exec();
  // A loop that ends before its time with nothing to stop it was told to by
  // the application quitting.
  if (clock.elapsed() + 1 < ms && !(stop && stop())) g_loops_ending = true;
}

bool EventLoopsEnding() {
  return g_loops_ending;
}

void PumpEvents() {
  NestedWait nested;
  QCoreApplication::processEvents();
}

}  // namespace quorbis::ui
