#pragma once
// The recovery file: a copy of the whole session, kept in the user's data
// folder while the program runs, so that a session cut short (a crash, a
// power cut, a kill) can be taken up again at the next start.
//
// A change asks for a write; the write happens a moment later (delay), so a
// burst of typing is written once. The session is copied on the calling
// thread (the screens' thread), which is all the write costs there; the
// document is made and saved atomically on a thread of its own, so a slow,
// full or read-only disk never holds up the screens. The first failure is
// reported once; the session goes on, and later writes are tried as usual.
//
// One running program owns the folder's recovery file at a time (a lock
// file beside it): a second program started meanwhile keeps none.

#include "core/Outcome.h"

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace velk {

// Writes documents to one path on a thread of its own; each job makes the
// bytes there. A job waiting to start is replaced by a newer one.
class BackgroundWriter {
 public:
  using Job = std::function<QByteArray()>;
  // Runs on the writer's thread after each job: whether the file was
  // written, and what failed.
  using Done = std::function<void(const Status &written)>;

  BackgroundWriter(QString path, Done done);
  // Drops a waiting job and waits for the one under way.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter &) = delete;
  BackgroundWriter &operator=(const BackgroundWriter &) = delete;

  void submit(Job job);
  // Waits until no job is waiting or under way.
  void flush();
  // Drops a waiting job, waits for the one under way and ends the thread:
  // nothing is written afterwards.
  void stop();

 private:
  void run();

  const QString path_;
  const Done done_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  Job pending_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

class RecoveryFile {
 public:
  // folder: the user's data folder (QStandardPaths::AppDataLocation in the
  // program, a temporary folder in tests); made when missing.
  explicit RecoveryFile(QString folder);
  ~RecoveryFile();
  RecoveryFile(const RecoveryFile &) = delete;
  RecoveryFile &operator=(const RecoveryFile &) = delete;

  QString path() const { return path_; }
  QString folder() const { return folder_; }

  // Takes the folder's lock. False when another running program holds it
  // or the folder cannot be made: this program then keeps no recovery file.
  bool claim();
  bool claimed() const { return claimed_; }
  // Why the last claim failed when the folder itself refused (it cannot be
  // made or written); empty when another running program holds the lock.
  QString claimProblem() const { return claimProblem_; }

  // The file a session that did not end normally left behind (only once
  // claimed; nullopt when there is none).
  std::optional<QByteArray> leftOver() const;
  // Renames the left-over file aside ("recovery-YYYYMMDD-hhmmss.velkproj"
  // beside it), so it is kept but no longer offered; the new name, or an
  // empty text when it could not be renamed (it is then removed so it is
  // not offered again).
  QString setAside();

  // Copies the session, on the calling thread; the job it returns makes
  // the document on the writer's thread. Set before the first change.
  std::function<BackgroundWriter::Job()> snapshot;
  // The first write that failed, reported on the calling thread; later
  // failures are not reported again.
  std::function<void(const QString &message)> failed;

  // Something in the session changed: a write follows after delayMs (a
  // burst of changes within it gives one write).
  void changed();
  // The write a pending change asks for, now (and the delay timer stops).
  void writeNow();
  // Waits for the writes asked for so far (tests, and the end).
  void flush();
  // The normal end: no more writes, the file removed, the lock released.
  void finish();

  // An object that lives as long as this file: connections made with it
  // as their context end with it.
  QObject *context() { return &context_; }

  int delayMs = 1500;
  // Number of writes that succeeded and failed (reported on the calling
  // thread).
  int written() const { return written_; }
  int failures() const { return failures_; }

 private:
  void reported(const Status &written);

  QString folder_;
  QString path_;
  QString claimProblem_;
  std::unique_ptr<QLockFile> lock_;
  bool claimed_ = false;
  bool finished_ = false;
  bool warned_ = false;
  int written_ = 0;
  int failures_ = 0;
  QObject context_;
  QTimer timer_;
  std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace velk
