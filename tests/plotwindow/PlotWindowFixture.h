#pragma once
// The plot window with scripted prompts and printer and a recording flow,
// over a level store the test fills. Tests derive from it: fill s, make
// the window (create), give it what else it needs, then load it.

#include "RecordingFlow.h"
#include "ScriptedPrinter.h"
#include "ScriptedPrompts.h"
#include "TestState.h"
#include "plotwindow/PlotWindow.h"

#include <QAction>
#include <QImage>
#include <QLatin1String>
#include <QPushButton>

#include <memory>

namespace velk::test {

struct PlotWindowFixture {
  std::unique_ptr<SharedState> s = makeDefaultState();
  ScriptedPrompts prompts;
  ScriptedPrinter printer;
  RecordingFlow flow;
  std::unique_ptr<PlotWindow> w;

  void create() { w = std::make_unique<PlotWindow>(*s, prompts, printer, flow); }
  void createAndLoad() {
    create();
    w->load();
  }
  QAction *action(const char *name) const { return w->findChild<QAction *>(QLatin1String(name)); }
  QPushButton *button(int i) const {
    return w->findChild<QPushButton *>(QStringLiteral("Command(%1)").arg(i));
  }
  QImage image() const { return w->picture()->surface().image().copy(); }
};

}  // namespace velk::test
