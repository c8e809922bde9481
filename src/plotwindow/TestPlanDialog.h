#pragma once
// "試験計画": planning a zero-failure demonstration test with a known
// Weibull shape. From the reliability R to show, the one-sided confidence C
// and the shape beta, either the units needed for L lifetimes each, or the
// lifetimes each of n units must run; the answer follows every change.

#include "ui/Controls.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace velk {

class TestPlanDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TestPlanDialog(QWidget *parent = nullptr);
  // The answer, or what is wrong with the inputs.
  QString resultText() const;

 protected:
  void changeEvent(QEvent *event) override;

 private:
  void update();
  Captions captions_{"velk::TestPlanDialog"};
  QLineEdit *reliability_ = nullptr;
  QLineEdit *confidence_ = nullptr;
  QLineEdit *shape_ = nullptr;
  QRadioButton *fromLifetimes_ = nullptr;
  QRadioButton *fromUnits_ = nullptr;
  QLineEdit *given_ = nullptr;
  QLabel *givenLabel_ = nullptr;
  QLabel *result_ = nullptr;
};

}  // namespace velk
