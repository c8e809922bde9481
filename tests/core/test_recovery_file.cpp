// The recovery file: written whole or not at all whatever moment the
// program dies at; a write never holds up the thread that asked for it; a
// disk that refuses the file is reported once and the session goes on; one
// program at a time owns the folder; a normal end removes the file.

#include "TestState.h"
#include "core/Project.h"
#include "core/RecoveryFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <random>

using namespace velk;

namespace {

QCoreApplication &app() {
  static int argc = 1;
  static char name[] = "test_core";
  static char *argv[] = {name, nullptr};
  static QCoreApplication *a = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  (void)a;
  return *QCoreApplication::instance();
}

// Session number k: every part of it says k, so a file made of two
// sessions shows.
Project session(int k) {
  auto s = test::makeDefaultState();
  Project p;
  p.settings = *s;
  p.settings.DataFormat = 3;
  p.settings.LevelCount = 3;
  p.settings.DataSize = kMaxRows;
  p.settings.TitleText = QString::number(k);
  p.heading = QStringLiteral("h%1").arg(k);
  p.currentLevel = static_cast<std::int16_t>(1 + k % 3);
  for (int level = 1; level <= 3; ++level) {
    p.levels[level].format = 3;
    const int rows = 2000 + (k * 37 + level) % 1000;
    for (int r = 0; r < rows; ++r) {
      p.levels[level].rows.push_back({static_cast<float>(k) + 0.5f, level, QStringLiteral("m%1").arg(k)});
    }
  }
  return p;
}

// The session number a document holds; -1 when its parts disagree.
int sessionOf(const Project &p) {
  const int k = p.settings.TitleText.toInt();
  if (p.heading != QStringLiteral("h%1").arg(k) || p.currentLevel != 1 + k % 3) return -1;
  for (int level = 1; level <= 3; ++level) {
    const auto &rows = p.levels[level].rows;
    if (static_cast<int>(rows.size()) != 2000 + (k * 37 + level) % 1000) return -1;
    for (const DataFileRow &r : rows) {
      if (r.value != static_cast<float>(k) + 0.5f || r.count != level ||
          r.mark != QStringLiteral("m%1").arg(k)) {
        return -1;
      }
    }
  }
  return k;
}

// A child writes session after session, saying on a pipe which one each
// finished write held; it is killed at a moment that differs from trial to
// trial. The next start finds the last session whose write finished, or
// the one being written when the kill came, never a mixture or a damaged
// file.
TEST(RecoveryFile, AProgramKilledAtAnyMomentLeavesTheLastSessionWritten) {
  app();
  QTemporaryDir dir;
  std::mt19937 rng(11);
  // From the child's start to a few of its writes (one takes some
  // milliseconds).
  std::uniform_int_distribution<int> wait(5000, 400000);
  int restored = 0;
  // Sixteen trials, and more until nine found a session: a slow start, as
  // under a sanitizer on a busy machine, makes more kills land before the
  // first write.
  for (int trial = 0; trial < 16 || (restored < 9 && trial < 64); ++trial) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RecoveryFile file(dir.path());
      if (!file.claim()) _exit(3);
      int k = 0;
      file.snapshot = [&k] {
        const int now = k;
        return [now] { return writeProject(session(now)); };
      };
      for (;;) {
        ++k;
        file.writeNow();
        file.flush();
        if (write(fds[1], &k, sizeof k) != sizeof k) _exit(4);
      }
    }
    close(fds[1]);
    usleep(static_cast<useconds_t>(wait(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    int last = 0, k = 0;
    while (read(fds[0], &k, sizeof k) == sizeof k) last = k;
    close(fds[0]);

    RecoveryFile next(dir.path());
    ASSERT_TRUE(next.claim()) << "the dead program's lock is taken over";
    const std::optional<QByteArray> left = next.leftOver();
    if (last == 0 && !left) continue;  // killed before its first write finished
    ASSERT_TRUE(left) << "trial " << trial;
    const Result<Project> p = readProject(*left, session(0).settings);
    ASSERT_TRUE(p) << "trial " << trial << ": " << p.message().toStdString();
    const int found = sessionOf(*p);
    EXPECT_TRUE(found == last || found == last + 1)
        << "trial " << trial << ": found " << found << ", last " << last;
    ++restored;
    // Put aside, as a Cancel at the question does: the next trial starts
    // without one.
    EXPECT_FALSE(next.setAside().isEmpty());
    EXPECT_FALSE(next.leftOver());
  }
  EXPECT_GT(restored, 8);
}

TEST(RecoveryFile, AWriteNeverHoldsUpTheThreadThatAskedForIt) {
  app();
  QTemporaryDir dir;
  RecoveryFile file(dir.path());
  ASSERT_TRUE(file.claim());
  std::atomic<bool> release{false};
  std::atomic<bool> started{false};
  std::atomic<int> made{0};
  file.snapshot = [&] {
    return [&] {
      started = true;
      // A disk that hangs.
      while (!release) usleep(1000);
      ++made;
      return writeProject(session(1));
    };
  };
  QElapsedTimer t;
  t.start();
  file.writeNow();
  while (!started) usleep(100);
  for (int i = 0; i < 4; ++i) file.writeNow();
  EXPECT_LT(t.elapsed(), 1000);
  EXPECT_EQ(made, 0);
  release = true;
  file.flush();
  // The first job ran; the four after it were replaced by the last.
  EXPECT_EQ(made, 2);
  EXPECT_EQ(file.written(), 2);
}

// A disk that refuses the file (a full one, a folder standing where the
// file goes): the first failure is reported once, later writes are tried
// and fail quietly, a file written before stays whole, and once the disk
// takes it again the writes go on.
TEST(RecoveryFile, ADiskThatRefusesTheFileIsReportedOnce) {
  app();
  QTemporaryDir dir;
  RecoveryFile file(dir.path());
  ASSERT_TRUE(file.claim());
  int k = 1;
  file.snapshot = [&k] {
    const int now = k;
    return [now] { return writeProject(session(now)); };
  };
  QStringList reported;
  file.failed = [&reported](const QString &m) { reported << m; };
  file.writeNow();
  file.flush();
  ASSERT_EQ(file.written(), 1);
  const QByteArray first = [&] {
    QFile f(file.path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();

  // A full disk: no file may grow beyond 64 KiB.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  for (k = 2; k <= 4; ++k) {
    file.writeNow();
    file.flush();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(file.failures(), 3);
  ASSERT_EQ(reported.size(), 1);
  EXPECT_TRUE(reported[0].contains(file.path())) << reported[0].toStdString();
  QFile f(file.path());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), first);
  f.close();

  // A folder where the file goes: refused too, still no second message.
  ASSERT_TRUE(QFile::remove(file.path()));
  ASSERT_TRUE(QDir().mkpath(file.path()));
  file.writeNow();
  file.flush();
  EXPECT_EQ(file.failures(), 4);
  EXPECT_EQ(reported.size(), 1);
  ASSERT_TRUE(QDir(file.path()).removeRecursively());
  k = 9;
  file.writeNow();
  file.flush();
  EXPECT_EQ(file.written(), 2);
  const Result<Project> p = readProjectFile(file.path(), session(0).settings);
  ASSERT_TRUE(p) << p.message().toStdString();
  EXPECT_EQ(sessionOf(*p), 9);
}

TEST(RecoveryFile, AFolderThatCannotBeMadeKeepsNoFile) {
  app();
  QTemporaryDir dir;
  QFile blocker(dir.filePath(QStringLiteral("a-file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  RecoveryFile file(dir.filePath(QStringLiteral("a-file/VELK0000")));
  EXPECT_FALSE(file.claim());
  EXPECT_TRUE(file.claimProblem().contains(QStringLiteral("VELK0000"))) << file.claimProblem().toStdString();
  file.snapshot = [] { return [] { return QByteArray("x"); }; };
  file.changed();
  file.writeNow();
  file.flush();
  EXPECT_EQ(file.written() + file.failures(), 0);
}

TEST(RecoveryFile, OneProgramOwnsTheFolderAndANormalEndRemovesTheFile) {
  app();
  QTemporaryDir dir;
  {
    RecoveryFile first(dir.path());
    ASSERT_TRUE(first.claim());
    RecoveryFile second(dir.path());
    EXPECT_FALSE(second.claim()) << "a second program keeps no recovery file";
    EXPECT_TRUE(second.claimProblem().isEmpty()) << "and that is no fault to report";
    first.snapshot = [] { return [] { return writeProject(session(3)); }; };
    first.writeNow();
    first.flush();
    EXPECT_TRUE(QFileInfo::exists(first.path()));
    // Dropped without finish: as a crash leaves it.
  }
  {
    RecoveryFile again(dir.path());
    ASSERT_TRUE(again.claim());
    ASSERT_TRUE(again.leftOver());
    again.finish();
    EXPECT_FALSE(QFileInfo::exists(again.path()));
  }
  RecoveryFile last(dir.path());
  ASSERT_TRUE(last.claim());
  EXPECT_FALSE(last.leftOver());
}

// The first change starts the delay; changes within it ride along, so a
// burst of typing is one write.
TEST(RecoveryFile, ABurstOfChangesIsOneWrite) {
  app();
  QTemporaryDir dir;
  RecoveryFile file(dir.path());
  ASSERT_TRUE(file.claim());
  file.delayMs = 50;
  int copies = 0;
  file.snapshot = [&copies] {
    ++copies;
    return [] { return writeProject(session(2)); };
  };
  for (int i = 0; i < 20; ++i) file.changed();
  EXPECT_EQ(copies, 0);
  QElapsedTimer t;
  t.start();
  while (copies == 0 && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  file.flush();
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(file.written(), 1);
}

}  // namespace
