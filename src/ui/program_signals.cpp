/*
 * Turns POSIX signals into calls on the event loop. CatchProgramSignals makes a nonblocking pipe
 * and installs a handler for SIGTERM, SIGINT, SIGHUP and SIGUSR1 that writes one byte per signal.
 * ListenForProgramSignals then watches the read end, running on_forward for each SIGUSR1 byte and
 * on_end for any other. Catch must run first; without the pipe, listening does nothing.
 */
#include "ui/program_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace quorbis::ui {
namespace {

// A handler may do almost nothing safely: it writes one byte into a pipe that
// the event loop reads.
int g_pipe[2] = {-1, -1};

constexpr char kEnd = 'E';
constexpr char kForward = 'F';

void OnSignal(int sig) {
  // errno is saved and restored so the interrupted code never sees an error left by the write.
  const int saved = errno;
  const char byte = sig == SIGUSR1 ? kForward : kEnd;
  // A full pipe already holds the same request.
  if (g_pipe[1] >= 0 && ::write(g_pipe[1], &byte, 1) < 0) {
  }
  errno = saved;
}

}  // namespace

void CatchProgramSignals() {
  // Once the pipe exists a second call does nothing; if pipe2 fails, no handler is installed.
  if (g_pipe[0] >= 0) return;
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction sa {};
  sa.sa_handler = &OnSignal;
  sigemptyset(&sa.sa_mask);
  // SA_RESTART lets interrupted system calls resume instead of failing.
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGUSR1}) ::sigaction(sig, &sa, nullptr);
}

void ListenForProgramSignals(QObject* parent, std::function<void()> on_end,
                             std::function<void()> on_forward) {
  if (g_pipe[0] < 0) return;
  auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, parent);
  QObject::connect(notifier, &QSocketNotifier::activated, parent,
                   [on_end = std::move(on_end), on_forward = std::move(on_forward)] {
                     char bytes[16];
                     ssize_t n;
                     // The read end is nonblocking, so this loop drains every pending byte and
                     // stops once read has nothing left to return.
                     while ((n = ::read(g_pipe[0], bytes, sizeof bytes)) > 0) {
                       for (ssize_t i = 0; i < n; ++i) {
                         if (bytes[i] == kForward) {
                           if (on_forward) on_forward();
                         } else if (on_end) {
                           on_end();
                         }
                       }
                     }
                   });
}

}  // namespace quorbis::ui
