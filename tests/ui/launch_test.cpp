// What the program checks before any window opens: its options and
// variables, and the one-copy lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "ui/command_line.h"
#include "ui/pump.h"
#include "ui/single_instance.h"

namespace quorbis::ui {
namespace {

using Action = CommandLine::Action;

// One row of the table: a label for failure messages, the arguments that follow the program name,
// the variables the parser may look up, the action it must choose and a piece of text the printed
// output must contain.
struct LaunchCase {
  const char* name;
  QStringList args;
  std::map<std::string, QString> env;
  Action action;
  const char* text_has;  // in the printed text (empty: nothing checked)
};

// Puts "quorbis" in front of the row's arguments as the program name. The parser reads variables
// through a lookup into the row's map, not the real environment, so the host's settings cannot
// change a result. A variable the row does not set comes back as a null QString.
CommandLine Parse(const LaunchCase& c) {
  return ParseCommandLine(QStringList{QStringLiteral("quorbis")} + c.args, [&](const char* n) {
    auto it = c.env.find(n);
    return it == c.env.end() ? QString() : it->second;
  });
}

// The rows sit on each side of every limit: 2147483647 runs and 2147483648 is refused, and
// 18446744073709551615 runs while one more is refused. The "help wins" row shows that --help
// prints even when QUORBIS_SEED is bad, so help is chosen before any variable is checked. The
// -platform and -reverse rows must still reach Run.
TEST(CommandLineTest, EachOptionAndVariableIsCheckedBeforeTheGameStarts) {
  const LaunchCase cases[] = {
      {"no options", {}, {}, Action::Run, ""},
      {"help", {"--help"}, {}, Action::Print, "Usage: quorbis"},
      {"short help", {"-h"}, {}, Action::Print, "--quit-after-ms"},
      {"version", {"--version"}, {}, Action::Print, "quorbis 1."},
      {"help wins over a bad variable", {"--help"}, {{"QUORBIS_SEED", "x"}}, Action::Print, ""},
      {"unknown option", {"--fullscreen"}, {}, Action::Refuse, "Usage:"},
      {"stray argument", {"save.qnb"}, {}, Action::Refuse, "'save.qnb'"},
      {"quit-after without value", {"--quit-after-ms"}, {}, Action::Refuse, ""},
      {"quit-after letters", {"--quit-after-ms", "abc"}, {}, Action::Refuse, "'abc'"},
      {"quit-after negative", {"--quit-after-ms", "-5"}, {}, Action::Refuse, ""},
      {"quit-after trailing junk", {"--quit-after-ms", "300ms"}, {}, Action::Refuse, ""},
      {"quit-after past int", {"--quit-after-ms", "2147483648"}, {}, Action::Refuse, ""},
      {"quit-after largest", {"--quit-after-ms", "2147483647"}, {}, Action::Run, ""},
      {"trace without a file", {"--trace"}, {}, Action::Refuse, ""},
      {"trace to an empty name", {"--trace", ""}, {}, Action::Refuse, "--trace"},
      {"help names the trace", {"--help"}, {}, Action::Print, "--trace FILE"},
      {"Qt's platform option", {"-platform", "offscreen"}, {}, Action::Run, ""},
      {"Qt's reverse option", {"-reverse"}, {}, Action::Run, ""},
      {"seed letters", {}, {{"QUORBIS_SEED", "abc"}}, Action::Refuse, "QUORBIS_SEED"},
      {"seed negative", {}, {{"QUORBIS_SEED", "-1"}}, Action::Refuse, ""},
      {"seed past 64 bits", {}, {{"QUORBIS_SEED", "18446744073709551616"}}, Action::Refuse, ""},
      {"seed as a float", {}, {{"QUORBIS_SEED", "1e5"}}, Action::Refuse, ""},
      {"seed largest", {}, {{"QUORBIS_SEED", "18446744073709551615"}}, Action::Run, ""},
      {"speed that wraps a pause", {}, {{"QUORBIS_SPEED", "1e-7"}}, Action::Refuse, "0.01"},
      {"speed zero", {}, {{"QUORBIS_SPEED", "0"}}, Action::Refuse, ""},
      {"speed negative", {}, {{"QUORBIS_SPEED", "-2"}}, Action::Refuse, ""},
      {"speed not a number", {}, {{"QUORBIS_SPEED", "fast"}}, Action::Refuse, "QUORBIS_SPEED"},
      {"speed infinite", {}, {{"QUORBIS_SPEED", "inf"}}, Action::Refuse, ""},
      {"speed nan", {}, {{"QUORBIS_SPEED", "nan"}}, Action::Refuse, ""},
      {"speed too fast", {}, {{"QUORBIS_SPEED", "100000"}}, Action::Refuse, ""},
      {"speed of the tests", {}, {{"QUORBIS_SPEED", "100"}}, Action::Run, ""},
  };
  // SCOPED_TRACE adds the row's label to every failure inside this pass, so a failure names its
  // row.
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandLine got = Parse(c);
    // Printing the parser's text on failure shows what it said about the input.
    EXPECT_EQ(got.action, c.action) << got.text.toStdString();
    // QString::contains of an empty string is true, so an empty text_has lets any output pass.
    EXPECT_TRUE(got.text.contains(QString::fromUtf8(c.text_has))) << got.text.toStdString();
    // A refusal names the program and says what is wrong on its first line.
    if (got.action == Action::Refuse) {
      // Only refusals are held to this prefix. Printed help and version text are not.
      EXPECT_TRUE(got.text.startsWith(QStringLiteral("quorbis: ")));
    }
  }
}

// Every option and both variables are set at once, so a flag cannot be dropped when others are
// present. The trace path holds a space and a slash. It must come back exactly as one argument.
TEST(CommandLineTest, GoodValuesReachTheGame) {
  const LaunchCase c{
      "all set",
      {"--quit-after-ms", "300", "--exit-on-title", "--continue", "--trace", "bug 12/game.jsonl"},
      {{"QUORBIS_SEED", "18446744073709551615"}, {"QUORBIS_SPEED", "2.5"}},
      Action::Run,
      ""};
  const CommandLine got = Parse(c);
  ASSERT_EQ(got.action, Action::Run);
  EXPECT_EQ(got.options.quit_after_ms, 300);
  EXPECT_TRUE(got.options.exit_on_title);
  EXPECT_TRUE(got.options.continue_game);
  EXPECT_EQ(got.options.trace_path, QStringLiteral("bug 12/game.jsonl"));
  ASSERT_TRUE(got.options.seed.has_value());
  // The largest 64-bit seed must come through without losing a digit. The ull suffix keeps the
  // literal unsigned.
  EXPECT_EQ(*got.options.seed, 18446744073709551615ull);
  EXPECT_DOUBLE_EQ(got.options.speed, 2.5);
  // With no options and no variables, the seed is absent and not zero, and the trace path is
  // empty.
  const CommandLine none = Parse({"none", {}, {}, Action::Run, ""});
  EXPECT_FALSE(none.options.seed.has_value());
  EXPECT_TRUE(none.options.trace_path.isEmpty());
}

// The speed factor is process-wide state. It is saved here and put back at the end, so later tests
// run at the speed they expect. EXPECT failures do not return early, so the restore always runs.
TEST(SpeedTest, PausesNeverWrapAtTheSlowestOrFastestFactor) {
  const double before = SpeedFactor();
  SetSpeedFactor(kMinSpeedFactor);
  // At the slowest factor a pause of 1000 becomes 100000, a hundredfold longer.
  EXPECT_EQ(Scaled(1000), 100000);
  EXPECT_EQ(Scaled(2147483647), 2147483647);  // saturates, never negative
  SetSpeedFactor(kMaxSpeedFactor);
  // At the fastest factor a pause of 1000 shrinks to 0.
  EXPECT_EQ(Scaled(1000), 0);
  SetSpeedFactor(1e-300);  // refused by the command line; still no wrap here
  // With a factor of 1e-300, even a pause of 1 would overflow int. It is clamped to 2147483647
  // instead.
  EXPECT_EQ(Scaled(1), 2147483647);
  SetSpeedFactor(before);
}

// --- The one-copy lock ---------------------------------------------------------

// A child process that takes the lock in `folder` and then waits to be
// killed, as a running copy would; returns its pid once it holds the lock.
pid_t CopyHoldingTheLock(const QString& folder) {
  // The child reports through this pipe whether it took the lock. The parent blocks on the read,
  // so the pid is only returned after the lock is held. Without that wait, the caller could look
  // before the child had acquired it.
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    // The lock lives in the child until SIGKILL. Its destructor never runs, so whatever it left in
    // the folder stays behind.
    SingleInstance lock;
    const char ok = lock.AcquireIn({folder}) == SingleInstance::Outcome::Acquired ? 'y' : 'n';
    // _exit instead of exit, so the forked copy does not run the test process's exit handlers.
    if (::write(ready[1], &ok, 1) < 0) ::_exit(1);
    // pause() keeps the child, and with it the lock, alive until it is killed.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  // If the child dies before writing, read returns 0. That counts as a failure, just like an
  // explicit 'n'.
  char ok = 'n';
  if (::read(ready[0], &ok, 1) != 1) ok = 'n';
  ::close(ready[0]);
  // A child that did not get the lock is killed and reaped here, so no stray process outlives the
  // test.
  if (ok != 'y') {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

// SIGKILL gives the copy no chance to clean up. waitpid reaps it, so its pid no longer names a
// live process when the lock is tried next.
void Kill(pid_t pid) {
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

TEST(SingleInstanceTest, OnlyALiveCopyKeepsTheNextFromStarting) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const pid_t first = CopyHoldingTheLock(dir.path());
  ASSERT_GT(first, 0);
  {
    SingleInstance second;
    // The parent's own attempt must see the child as a live copy. HolderPid must name exactly that
    // child.
    EXPECT_EQ(second.AcquireIn({dir.path()}), SingleInstance::Outcome::HeldByLiveCopy);
    EXPECT_EQ(second.HolderPid(), first);
  }
  // Killed without a chance to remove its lock file: the file stays, and the
  // next start takes it over.
  Kill(first);
  // The killed copy's lock file is still on disk. The next acquisition below must take it over,
  // not be blocked by it.
  ASSERT_TRUE(QFile::exists(QDir(dir.path()).filePath(SingleInstance::FileName())));
  SingleInstance next;
  EXPECT_EQ(next.AcquireIn({dir.path()}), SingleInstance::Outcome::Acquired);
}

TEST(SingleInstanceTest, ALockWhoseProcessIdWasReusedIsStale) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A lock left by a copy whose id now belongs to another live program (the
  // first process of the system).
  QFile stale(QDir(dir.path()).filePath(SingleInstance::FileName()));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  // The file holds pid 1, an empty line and this machine's host name. Pid 1 is alive, yet
  // acquisition still succeeds. So a live pid on this host is not by itself enough to count as a
  // running copy.
  stale.write(QByteArray("1\n\n") + QSysInfo::machineHostName().toUtf8() + "\n");
  stale.close();
  SingleInstance copy;
  EXPECT_EQ(copy.AcquireIn({dir.path()}), SingleInstance::Outcome::Acquired);
}

// Folders are tried in the order given. Each unusable one must be skipped in favour of the next,
// and LockPath shows where the lock ended up.
TEST(SingleInstanceTest, AFolderThatCannotHoldTheLockIsPassedOver) {
  QTemporaryDir usable;
  ASSERT_TRUE(usable.isValid());
  struct Case {
    const char* name;
    QString unusable;
  };
  const Case cases[] = {
      {"a runtime folder left pointing at /proc", QStringLiteral("/proc")},
      {"a folder that is a file", QStringLiteral("/proc/self/status")},
      {"a folder that cannot be made", QStringLiteral("/proc/quorbis-no-such-folder")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh SingleInstance for each row, so no lock from the previous row is still held.
    SingleInstance copy;
    EXPECT_EQ(copy.AcquireIn({c.unusable, usable.path()}), SingleInstance::Outcome::Acquired);
    EXPECT_TRUE(copy.LockPath().startsWith(usable.path()));
  }
  // Nowhere to hold it: the program is told why, and starts all the same.
  SingleInstance nowhere;
  // With no usable folder the outcome is Unavailable, and Problem names the folder that failed.
  EXPECT_EQ(nowhere.AcquireIn({QStringLiteral("/proc")}), SingleInstance::Outcome::Unavailable);
  EXPECT_TRUE(nowhere.Problem().contains(QStringLiteral("/proc")));
}

TEST(SingleInstanceTest, AnotherUsersFolderOrLockIsNeverTakenForACopy) {
  // Handing files to another uid needs root, so the test is skipped for other users.
  if (::getuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
  QTemporaryDir other, usable;
  ASSERT_TRUE(other.isValid() && usable.isValid());
  // Another user's runtime folder (after `su` without `-`).
  ASSERT_EQ(::chown(QFile::encodeName(other.path()).constData(), 65534, 65534), 0);
  SingleInstance copy;
  EXPECT_EQ(copy.AcquireIn({other.path(), usable.path()}), SingleInstance::Outcome::Acquired);
  EXPECT_TRUE(copy.LockPath().startsWith(usable.path()));
  EXPECT_TRUE(copy.Problem().isEmpty());

  // A lock file of this user's name that another user's live process holds.
  QTemporaryDir shared;
  ASSERT_TRUE(shared.isValid());
  // The child runs as root and takes the lock. Then the lock file is handed to another uid. Any
  // outcome except HeldByLiveCopy is accepted.
  const pid_t holder = CopyHoldingTheLock(shared.path());
  ASSERT_GT(holder, 0);
  const QByteArray lock_path =
      QFile::encodeName(QDir(shared.path()).filePath(SingleInstance::FileName()));
  ASSERT_EQ(::chown(lock_path.constData(), 65534, 65534), 0);
  SingleInstance third;
  EXPECT_NE(third.AcquireIn({shared.path()}), SingleInstance::Outcome::HeldByLiveCopy);
  Kill(holder);
}

}  // namespace
}  // namespace quorbis::ui
