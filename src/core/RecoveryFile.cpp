#include "core/RecoveryFile.h"

#include "core/DataFileWriter.h"
#include "core/Project.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <utility>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::RecoveryFile)
};
}  // namespace

BackgroundWriter::BackgroundWriter(QString path, Done done)
    : path_(std::move(path)), done_(std::move(done)), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  stop();
}

void BackgroundWriter::submit(Job job) {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    pending_ = std::move(job);
  }
  wake_.notify_one();
}

void BackgroundWriter::flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

void BackgroundWriter::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    pending_ = nullptr;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || pending_; });
    if (stopping_) break;
    Job job = std::move(pending_);
    pending_ = nullptr;
    busy_ = true;
    lock.unlock();
    const QByteArray bytes = job();
    // Replaced whole or not at all: a recovery file is never written in
    // place, where a kill part-way would leave half of it.
    const Status written = saveDataFile(path_, bytes, false);
    if (done_) done_(written);
    lock.lock();
    busy_ = false;
    if (!pending_) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

RecoveryFile::RecoveryFile(QString folder)
    : folder_(std::move(folder)), path_(QDir(folder_).filePath(QStringLiteral("recovery.velkproj"))) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, &context_, [this] { writeNow(); });
}

RecoveryFile::~RecoveryFile() {
  // Ended without finish (a test dropping the program): whatever was asked
  // for is written, the file stays as a crash would leave it.
  if (writer_) writer_->stop();
}

bool RecoveryFile::claim() {
  if (claimed_) return true;
  claimProblem_.clear();
  if (!QDir().mkpath(folder_)) {
    claimProblem_ = Tx::tr("フォルダーを作成できません。\n%1").arg(QDir::toNativeSeparators(folder_));
    return false;
  }
  lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(QStringLiteral("recovery.lock")));
  // A lock left by a program that has died is taken over.
  lock_->setStaleLockTime(0);
  bool locked = lock_->tryLock(0);
  qint64 pid = 0;
  QString host, app;
  if (!locked && lock_->error() == QLockFile::LockFailedError && !lock_->getLockInfo(&pid, &host, &app)) {
    // A lock that names no program: one killed while making it. Nobody
    // holds it.
    lock_->removeStaleLockFile();
    locked = lock_->tryLock(0);
  }
  if (!locked) {
    if (lock_->error() != QLockFile::LockFailedError) {
      claimProblem_ = Tx::tr("フォルダーに書き込めません。\n%1").arg(QDir::toNativeSeparators(folder_));
    }
    lock_.reset();
    return false;
  }
  claimed_ = true;
  writer_ = std::make_unique<BackgroundWriter>(path_, [this](const Status &written) {
    QMetaObject::invokeMethod(
        &context_, [this, written] { reported(written); }, Qt::QueuedConnection);
  });
  return true;
}

std::optional<QByteArray> RecoveryFile::leftOver() const {
  if (!claimed_ || !QFileInfo(path_).isFile()) return std::nullopt;
  Result<QByteArray> bytes = loadProjectBytes(path_);
  // A file too large or unreadable is still offered, as bytes the reader
  // will refuse with its message.
  return bytes ? std::move(*bytes) : QByteArray();
}

QString RecoveryFile::setAside() {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = QDir(folder_).filePath(QStringLiteral("recovery-%1.velkproj").arg(stamp));
  for (int n = 2; QFileInfo::exists(aside); ++n) {
    aside = QDir(folder_).filePath(QStringLiteral("recovery-%1-%2.velkproj").arg(stamp).arg(n));
  }
  if (QFile::rename(path_, aside)) return aside;
  QFile::remove(path_);
  return {};
}

void RecoveryFile::changed() {
  if (!claimed_ || finished_ || !snapshot) return;
  // The first change of a burst starts the delay; later ones ride along, so
  // steady typing is still written every delayMs.
  if (!timer_.isActive()) timer_.start(delayMs);
}

void RecoveryFile::writeNow() {
  timer_.stop();
  if (!claimed_ || finished_ || !snapshot || !writer_) return;
  writer_->submit(snapshot());
}

void RecoveryFile::flush() {
  if (timer_.isActive()) writeNow();
  if (writer_) writer_->flush();
  // The writer's reports arrive as queued calls.
  QCoreApplication::sendPostedEvents(&context_);
}

void RecoveryFile::finish() {
  if (finished_) return;
  finished_ = true;
  timer_.stop();
  if (writer_) writer_->stop();
  QCoreApplication::sendPostedEvents(&context_);
  if (claimed_) QFile::remove(path_);
  if (lock_) lock_->unlock();
  claimed_ = false;
}

void RecoveryFile::reported(const Status &written) {
  if (written) {
    ++written_;
    return;
  }
  ++failures_;
  if (!warned_) {
    warned_ = true;
    if (failed) failed(written.message());
  }
}

}  // namespace velk
