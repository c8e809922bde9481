#include "plotwindow/FamilyDialog.h"

#include "analysis/PlotAnalysis.h"
#include "render/FamilyPicture.h"

#include <algorithm>

namespace velk {

FamilyDialog::FamilyDialog(const SharedState &s, Prompts &prompts, int level,
                           const std::vector<PaperPoint> &points, const FamilyFit &fit, QWidget *parent)
    : PictureDialog(s, prompts, "FamilyDialog", "PictureF", familyName(fit.model), parent) {
  setWindowTitle(tr("分布の比較 ― %1").arg(familyName(fit.model)));
  // The B-life of the settings, with bounds at their confidence when bounds
  // are shown.
  DrawingRecord drawing = blankDrawing();
  DRAW_FAMILY(drawing, level, s.LevelStyle[std::clamp(level, 1, kMaxLevels)].Color, points, fit,
              s.BLifePercent, s.BoundsShown ? s.BoundsPercent / 100.0 : 0);
  showDrawing(std::move(drawing));
}

}  // namespace velk
