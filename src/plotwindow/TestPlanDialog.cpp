/*
 * Shows a form of number boxes and two radio buttons, and keeps one answer line in step with them.
 * Every signal ends in update(), which reads the boxes afresh, so no parsed value is held between
 * calls. The radio choice decides both the caption of the shared last box and which of the two
 * planning functions is asked. A refusal from either function is shown as text in place of the
 * answer.
 */
#include "plotwindow/TestPlanDialog.h"

#include "analysis/TestPlanning.h"
#include "core/NumberText.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace velk {

namespace {

QLineEdit *numberBox(const char *name, const QString &text, QWidget *parent) {
  auto *box = new QLineEdit(text, parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

}  // namespace

TestPlanDialog::TestPlanDialog(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TestPlanDialog"));
  reliability_ = numberBox("TextReliability", QStringLiteral("90"), this);
  confidence_ = numberBox("TextConfidence", QStringLiteral("90"), this);
  shape_ = numberBox("TextShape", QStringLiteral("1.5"), this);
  fromLifetimes_ = captions_.add(new QRadioButton(this), QT_TR_NOOP("寿命倍数 L から台数を求める"));
  fromLifetimes_->setObjectName(QStringLiteral("OptionLifetimes"));
  // Checked before any signal is connected, so update() does not run here while givenLabel_ and
  // result_ are still null.
  fromLifetimes_->setChecked(true);
  fromUnits_ = captions_.add(new QRadioButton(this), QT_TR_NOOP("台数 n から寿命倍数を求める"));
  fromUnits_->setObjectName(QStringLiteral("OptionUnits"));
  given_ = numberBox("TextGiven", QStringLiteral("1"), this);
  givenLabel_ = new QLabel(this);
  result_ = new QLabel(this);
  result_->setObjectName(QStringLiteral("LabelResult"));
  result_->setWordWrap(true);
  // Three text lines are reserved, so a longer wrapped message does not push the widgets below it
  // about.
  result_->setMinimumHeight(3 * result_->fontMetrics().height());
  auto *note =
      captions_.add(new QLabel(this), QT_TR_NOOP("無故障で終えた試験が、片側の信頼水準 C で信頼度 R を"
                                                 "実証します (描かれる信頼限界は両側です)。"));
  note->setWordWrap(true);

  auto *form = new QFormLayout;
  form->addRow(captions_.add(new QLabel(this), QT_TR_NOOP("信頼度 R (%)")), reliability_);
  form->addRow(captions_.add(new QLabel(this), QT_TR_NOOP("信頼水準 C (%)")), confidence_);
  form->addRow(captions_.add(new QLabel(this), QT_TR_NOOP("形状パラメータ β")), shape_);
  form->addRow(fromLifetimes_);
  form->addRow(fromUnits_);
  form->addRow(givenLabel_, given_);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  captions_.add(buttons->button(QDialogButtonBox::Close), QT_TR_NOOP("閉じる"));
  buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("CommandClose"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(result_);
  layout->addWidget(note);
  layout->addWidget(buttons);
  for (QLineEdit *box : {reliability_, confidence_, shape_, given_})
    connect(box, &QLineEdit::textChanged, this, &TestPlanDialog::update);
  // The two buttons share a parent and so exclude each other: choosing either one toggles this
  // one, and a single connection covers both directions.
  connect(fromLifetimes_, &QRadioButton::toggled, this, &TestPlanDialog::update);
  update();
}

QString TestPlanDialog::resultText() const {
  return result_->text();
}

void TestPlanDialog::update() {
  setWindowTitle(tr("試験計画 (無故障試験)"));
  const bool fromLifetimes = fromLifetimes_->isChecked();
  givenLabel_->setText(fromLifetimes ? tr("寿命倍数 L") : tr("台数 n"));
  // Text that does not parse becomes NaN, which survives the division by 100 below instead of
  // passing for a real number.
  const auto number = [](const QLineEdit *box) {
    return parseDecimal(box->text()).value_or(std::numeric_limits<double>::quiet_NaN());
  };
  // R and C are typed in percent and used as fractions (90 becomes 0.9); the shape is taken as
  // typed.
  const double r = number(reliability_) / 100, c = number(confidence_) / 100, beta = number(shape_);
  const double given = number(given_);
  if (fromLifetimes) {
    const ZeroFailureUnits plan = zeroFailureUnits(r, c, beta, given);
    result_->setText(
        plan.refusal != PlanRefusal::None
            ? planRefusalText(plan.refusal)
            : tr("必要な台数: %1 台 (各 %2 寿命、故障なし)").arg(plan.units).arg(generalTextOfDouble(given)));
    return;
  }
  // The conversion to a 64-bit integer is undefined for NaN or values out of range, so it is made
  // only for whole numbers from 1 to 1e15, where a double still holds every integer exactly. 22 is
  // passed on as 22; 2.5 or an empty box is passed on as 0.
  const bool whole = std::isfinite(given) && given >= 1 && given <= 1e15 && std::floor(given) == given;
  const ZeroFailureLifetimes plan =
      zeroFailureLifetimes(r, c, beta, whole ? static_cast<std::int64_t>(given) : 0);
  result_->setText(plan.refusal != PlanRefusal::None ? planRefusalText(plan.refusal)
                                                     : tr("必要な試験長: 各 %1 寿命 (%2 台、故障なし)")
                                                           .arg(formatNumber(plan.lifetimes, u"#0.0000"))
                                                           .arg(static_cast<std::int64_t>(given)));
}

void TestPlanDialog::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    // captions_ resets only the widgets registered with it. The window title, givenLabel_ and
    // result_ are not among them, so update() has to write those again.
    captions_.retranslate();
    update();
  }
}

}  // namespace velk
