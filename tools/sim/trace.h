// Writes every game event as one JSON object per line, enough to replay and
// audit a game: who threw what, where each token went, every payment and its
// cause, every purchase, bank business, bet and jail decision.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "engine/autoplay.h"

namespace quorbis::sim {

// The trace format's version, written in the first line of every trace
// (TRACE.md beside this file describes the format).
inline constexpr int kTraceVersion = 3;

// The name of an event type in traces ("throw", "purchase" ...).
const char* EventName(EventType t);
// "rent", "tax", "card", "bail", "loan", "payment".
const char* CauseName(DebtCause c);

// What each field of a GameEvent is called in a trace line of its type
// (nullptr: the field is not written).
struct EventLayout {
  const char* player;
  const char* other;
  const char* square;
  const char* a;
  const char* b;
  bool b_is_cause = false;  // b is written as a cause's name
  const char* c = nullptr;
  const char* d = nullptr;
};
EventLayout LayoutOf(EventType t);
// The reverse of EventName and CauseName; false for an unknown name.
bool EventTypeFromName(std::string_view name, EventType* type);
bool CauseFromName(std::string_view name, int64_t* cause);

// Receives every line a TraceWriter writes (without its newline), whether or
// not it writes a file.
class TraceLineSink {
 public:
  virtual ~TraceLineSink() = default;
  virtual void OnTraceLine(std::string_view line) = 0;
};

// Formats one event as a JSON object (no newline) into `out`.
void FormatEvent(std::string& out, int64_t game, int64_t turn, const GameEvent& e);

class TraceWriter final : public GameEventListener {
 public:
  // Takes ownership of an open file; with nullptr it writes only to the sink.
  // Writes the version line first.
  explicit TraceWriter(std::FILE* file, TraceLineSink* sink = nullptr);
  ~TraceWriter() override;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // The line that opens each game: its number, the seats in turn order with
  // their levels and the seat each came from, and the starting cash.
  void BeginGame(int64_t game, std::span<const RobotLevel> levels, std::span<const int> seats,
                 Dollars cash);
  void set_autoplay(const Autoplay* autoplay) { autoplay_ = autoplay; }
  void OnGameEvent(const Game& g, const GameEvent& e) override;
  void OnGameCommand(const Game& g, const Command& c) override;
  // Flushes and closes the file. False when any write failed.
  bool Close();

 private:
  void WriteLine();

  std::FILE* file_;
  TraceLineSink* sink_ = nullptr;
  const Autoplay* autoplay_ = nullptr;
  int64_t game_ = 0;
  std::string line_;
  bool ok_ = true;
};

}  // namespace quorbis::sim
