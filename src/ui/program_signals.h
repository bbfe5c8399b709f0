// Signals from outside turned into events of the program: SIGTERM, SIGINT
// and SIGHUP (the session ending, Ctrl+C, the terminal closing) end the
// program through its normal way out, so that whatever runs on the way out
// still runs; SIGUSR1, sent by a second start, brings the game forward.
//
//   CatchProgramSignals();            // first thing in main()
//   QApplication app(...);
//   ListenForProgramSignals(&app, on_end, on_forward);
#pragma once

#include <QObject>
#include <functional>

namespace quorbis::ui {

// Installs the handlers. A signal that arrives before the listener is set up
// waits for it.
void CatchProgramSignals();

// Runs `on_end` or `on_forward` from the event loop of `parent`'s thread for
// each signal caught.
void ListenForProgramSignals(QObject* parent, std::function<void()> on_end,
                             std::function<void()> on_forward);

}  // namespace quorbis::ui
