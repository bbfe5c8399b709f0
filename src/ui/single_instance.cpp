#include "ui/single_instance.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorbis {
namespace {

// Whether `path` is owned by this user (a folder or a lock file another user
// put there is never taken for this user's own).
bool OwnedByMe(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && st.st_uid == ::getuid();
}

QString ErrorText(QLockFile::LockError e) {
  switch (e) {
    case QLockFile::PermissionError:
      return QStringLiteral("no permission");
    case QLockFile::LockFailedError:
      return QStringLiteral("held by another user's process");
    case QLockFile::UnknownError:
    case QLockFile::NoError:
      break;
  }
  return QStringLiteral("cannot be created");
}

// Whether `pid` is a process of this user running this very executable. A
// lock's process id may belong to another program by now.
bool IsCopyOfGame(qint64 pid) {
  if (pid <= 0) return false;
  const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
  const QString mine = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  return !exe.isEmpty() && exe == mine && OwnedByMe(QStringLiteral("/proc/%1").arg(pid));
}

}  // namespace

QString SingleInstance::FileName() {
  return QStringLiteral("quorbis-of-new-york-%1.lock").arg(::getuid());
}

QStringList SingleInstance::DefaultFolders() {
  QStringList folders;
  // Asking Qt for the runtime folder prints a warning when it is unset, and
  // there is no application object yet: the variables are read directly.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty()) folders << runtime;
  QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
  if (cache.isEmpty() && !qEnvironmentVariableIsEmpty("HOME"))
    cache = qEnvironmentVariable("HOME") + QStringLiteral("/.cache");
  if (!cache.isEmpty()) folders << cache;
  folders << QDir::tempPath();
  return folders;
}

SingleInstance::Outcome SingleInstance::Acquire() {
  return AcquireIn(DefaultFolders());
}

SingleInstance::Outcome SingleInstance::AcquireIn(const QStringList& folders) {
  QStringList problems;
  for (const QString& folder : folders) {
    const QFileInfo dir(folder);
    if (!dir.isDir()) {
      // The user's cache folder may simply not exist yet.
      if (!QDir().mkpath(folder)) {
        problems << QStringLiteral("%1: not a folder").arg(folder);
        continue;
      }
    }
    // A shared folder (the temporary one) belongs to root and is sticky; a
    // private folder must be this user's own.
    const bool shared = QFileInfo(folder).ownerId() == 0 && ::getuid() != 0;
    if (!shared && !OwnedByMe(folder)) {
      problems << QStringLiteral("%1: another user's folder").arg(folder);
      continue;
    }
    const QString path = QDir(folder).filePath(FileName());
    auto lock = std::make_unique<QLockFile>(path);
    // Never stale by age: a copy may run for days. A lock whose process has
    // gone is taken over all the same.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
      lock_ = std::move(lock);
      path_ = path;
      return Outcome::Acquired;
    }
    qint64 pid = 0;
    QString host, app;
    if (lock->error() == QLockFile::LockFailedError && OwnedByMe(path) &&
        lock->getLockInfo(&pid, &host, &app)) {
      if (IsCopyOfGame(pid)) {
        holder_pid_ = pid;
        return Outcome::HeldByLiveCopy;
      }
      // Its process id now belongs to another program: the copy that took it
      // is gone.
      if (lock->removeStaleLockFile() && lock->tryLock(0)) {
        lock_ = std::move(lock);
        path_ = path;
        return Outcome::Acquired;
      }
    }
    problems << QStringLiteral("%1: %2").arg(path, ErrorText(lock->error()));
  }
  problem_ = problems.join(QStringLiteral("; "));
  return Outcome::Unavailable;
}

bool AskToComeForward(qint64 pid) {
  // A signal that a program does not expect ends it: only a copy of the game
  // is asked.
  return IsCopyOfGame(pid) && ::kill(static_cast<pid_t>(pid), SIGUSR1) == 0;
}

}  // namespace quorbis
