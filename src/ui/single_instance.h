// Only one copy of the game runs for each user at a time. Starting it again
// brings the running copy forward; the second copy then ends at once.
//
// The lock lives in the user's runtime folder, else the user's cache folder,
// else the temporary folder, always with the user's id in its name. A folder
// that is not the user's own or cannot hold the lock is passed over, and a
// lock left behind by a copy that was killed is taken over: only a copy that
// is alive keeps another from starting.
#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

namespace quorbis {

class SingleInstance {
 public:
  enum class Outcome {
    Acquired,        // this copy holds the lock
    HeldByLiveCopy,  // another copy of this user runs (see HolderPid)
    Unavailable,     // no folder could hold the lock (see Problem)
  };

  // Tries the default folders in turn.
  Outcome Acquire();
  // Tries `folders` in turn (tests give their own).
  Outcome AcquireIn(const QStringList& folders);

  // The folders tried by Acquire(), most private first.
  static QStringList DefaultFolders();
  // The lock's file name (the same in every folder).
  static QString FileName();

  // The process id of the copy that holds the lock (HeldByLiveCopy).
  qint64 HolderPid() const { return holder_pid_; }
  // Why no lock could be taken, in a few words (Unavailable).
  QString Problem() const { return problem_; }
  // The lock file this copy holds (Acquired).
  QString LockPath() const { return lock_ ? path_ : QString(); }

 private:
  std::unique_ptr<QLockFile> lock_;
  QString path_;
  qint64 holder_pid_ = 0;
  QString problem_;
};

// Asks the copy `pid` to come forward (see ui/signals.h). False when `pid` is
// not a copy of the game run by this user.
bool AskToComeForward(qint64 pid);

}  // namespace quorbis
