/*
 * Draws the levels' regions once, in the constructor, and moves the finished drawing into the
 * dialog; the percentage goes to the computation as a fraction, 95 as 0.95.
 */
#include "plotwindow/RegionsDialog.h"

#include "render/RegionPicture.h"

namespace velk {

RegionsDialog::RegionsDialog(const SharedState &s, Prompts &prompts, const std::vector<LevelReport> &reports,
                             bool logX, QWidget *parent)
    : PictureDialog(s, prompts, "RegionsDialog", "PictureR", tr("信頼領域"), parent) {
  setWindowTitle(tr("信頼領域"));
  DrawingRecord drawing = blankDrawing();
  DRAW_REGIONS(s, drawing, levelRegions(reports, logX, s.BoundsPercent / 100.0), logX, s.BoundsPercent);
  showDrawing(std::move(drawing));
}

}  // namespace velk
