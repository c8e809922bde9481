#pragma once
// "Ｘ軸の尺を指定してください": XScale::Normal or XScale::Logarithmic.
// The choice decides the X axis of the next plot and of every redraw: a
// logarithmic axis makes the minimum-value paper Weibull paper and the
// maximum-value paper Frechet paper.

#include "core/SharedState.h"
#include "ui/Controls.h"

#include <QDialog>

namespace velk {

// The X-scale dialog (F8) described above. Window ID VK07010B (its
// objectName).
class XScaleDialog : public QDialog {
  Q_OBJECT
 public:
  // The button of the scale in force has the focus; closing the dialog by
  // its close box or Esc leaves XScaleKind as it was.
  explicit XScaleDialog(SharedState &s, QWidget *parent = nullptr);
  void chooseNormal();
  void chooseLogarithmic();

 protected:
  void changeEvent(QEvent *event) override;

 private:
  void fit();
  SharedState &s_;
  Captions captions_{"velk::XScaleDialog"};
};

}  // namespace velk
