// Feeds arbitrary settings files to the start-up defaults, the analysis
// choices and the file read dialog, which take the data size, the fit, the
// bounds, the B-life, the drive and the folder from them: every choice
// always lands in its range, and the dialog always ends in a folder that
// exists.

#include "FuzzSupport.h"
#include "entry/DataGrid.h"
#include "entry/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using velk::fuzz::require;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  velk::fuzz::offscreen();
  static QApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("store.ini"));
  {
    QFile f(ini);
    require(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the settings file");
    f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
  }
  velk::SettingsStore store(ini);
  auto s = velk::makeSharedState();
  velk::INIT_SETTINGS(*s, store);
  require(s->DataSize >= velk::kMinDataSize && s->DataSize <= velk::kMaxRows, "data size out of range");
  velk::readAnalysisChoices(*s, store);
  require(s->FitMethod == velk::FitMethodCode::LeastSquares ||
              s->FitMethod == velk::FitMethodCode::MaximumLikelihood,
          "fit method out of range");
  require(
      s->BoundsPercent == 80 || s->BoundsPercent == 90 || s->BoundsPercent == 95 || s->BoundsPercent == 99,
      "confidence out of range");
  require(s->BLifePercent >= 1 && s->BLifePercent <= 50, "B-life out of range");

  static velk::GridModel model;
  static velk::DataGrid grid(model);
  velk::LevelGrids grids{};
  grids[1] = &grid;
  velk::fuzz::SilentPrompts prompts;
  velk::LoadFileDialog dialog(*s, prompts, grids, store, dir.path());
  dialog.load();
  require(QFileInfo(dialog.folder()).isDir(), "the dialog ended in a folder that does not exist");
  require(prompts.messages == 0, "a stored drive or folder caused a message");
  return 0;
}
