// Faults of the machine under the files the program writes. "Nothing lost"
// here means: a save that cannot finish is reported and leaves the file that
// was there byte for byte; a save cut off by the process dying leaves the
// old file or the new one, never a mixture; a settings store that cannot be
// written is recognised before anything relies on it, and reading it gives
// the defaults.

#include "TestState.h"
#include "core/DataFileWriter.h"
#include "core/Defaults.h"
#include "core/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

using namespace velk;

namespace {

QByteArray fileBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray levelBytes(int rows, const char *mark) {
  DataFileContent c{QStringLiteral("t(i) "), QStringLiteral("T"), 3, {}};
  for (int i = 1; i <= rows; ++i)
    c.rows.push_back({static_cast<float>(i) * 1.5f, 1 + i % 3, QString::fromLatin1(mark)});
  return *encodeDataFile(c);
}

TEST(MachineFaults, ASaveOntoAFolderIsRefusedAndTheFolderStays) {
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("run1.DAT"));
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
  const Status saved = saveDataFile(folder, levelBytes(3, "x"));
  EXPECT_FALSE(saved);
  EXPECT_TRUE(saved.message().contains(folder)) << saved.message().toStdString();
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/inside")).isDir());
}

// The save runs in a child process that is killed at a different moment
// each time; whatever the moment, the file is the old one or the new one.
TEST(MachineFaults, ASaveKilledMidwayLeavesTheOldFileOrTheNewOne) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("level.DAT"));
  const QByteArray oldBytes = levelBytes(10000, "old");
  const QByteArray newBytes = levelBytes(10000, "new");
  // The kill moments spread over three times a whole save, as long
  // as a save takes on this machine and in this build. On a busy machine a
  // save in a child can take much longer than the one measured here: when
  // no kill landed after the switch, the spread doubles and the trials run
  // again.
  QElapsedTimer timer;
  timer.start();
  ASSERT_TRUE(saveDataFile(dir.filePath(QStringLiteral("scratch.DAT")), newBytes));
  const double saveMicroseconds = static_cast<double>(timer.nsecsElapsed()) / 1000.0;
  int sawOld = 0, sawNew = 0;
  constexpr int kTrials = 24;
  for (double spread = 3.0; sawNew == 0 && spread <= 48.0; spread *= 2) {
    for (int trial = 0; trial < kTrials; ++trial) {
      const Status saved = saveDataFile(path, oldBytes);
      ASSERT_TRUE(saved) << saved.message().toStdString();
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        (void)saveDataFile(path, newBytes);
        _exit(0);
      }
      usleep(static_cast<useconds_t>(spread * saveMicroseconds * trial / kTrials));
      kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      const QByteArray now = fileBytes(path);
      ASSERT_TRUE(now == oldBytes || now == newBytes) << "trial " << trial << ": " << now.size() << " bytes";
      (now == oldBytes ? sawOld : sawNew) += 1;
    }
  }
  // Both outcomes occur, so the kill did land before and after the switch.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
}

TEST(MachineFaults, AStoreThatCannotBeWrittenIsRecognisedAndReadsAsDefaults) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath(QStringLiteral("a-file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.write("x");
  blocker.close();
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("a-folder.ini"))));
  struct Case {
    QString path;
    bool writable;
  };
  const Case cases[] = {
      {dir.filePath(QStringLiteral("new/deeper/store.ini")), true},
      {blocker.fileName(), true},
      {dir.filePath(QStringLiteral("a-file/store.ini")), false},
      {dir.filePath(QStringLiteral("a-file/deeper/store.ini")), false},
      {dir.filePath(QStringLiteral("a-folder.ini")), false},
  };
  for (const Case &c : cases) {
    SettingsStore store(c.path);
    EXPECT_EQ(store.writable(), c.writable) << c.path.toStdString();
    if (c.writable) continue;
    EXPECT_FALSE(store.write(settingsSection(), dataSizeKey(), QStringLiteral("5000")))
        << c.path.toStdString();
    auto s = test::makeDefaultState();
    INIT_SETTINGS(*s, store);
    readAnalysisChoices(*s, store);
    EXPECT_EQ(s->DataSize, 999) << c.path.toStdString();
    EXPECT_EQ(s->FitMethod, FitMethodCode::LeastSquares) << c.path.toStdString();
  }
  if (geteuid() != 0) {
    // Permissions only bind users other than root.
    const QString ro = dir.filePath(QStringLiteral("ro.ini"));
    SettingsStore(ro).write(settingsSection(), dataSizeKey(), QStringLiteral("5000"));
    QFile(ro).setPermissions(QFileDevice::ReadOwner);
    EXPECT_FALSE(SettingsStore(ro).writable());
    EXPECT_EQ(SettingsStore(ro).read(settingsSection(), dataSizeKey(), QString()), QStringLiteral("5000"));
  }
}

}  // namespace
