#pragma once
// A plot context for tests: default state, a surface (recording unless
// told otherwise) and the plot window's variables with the label table
// filled. What a drawing has to say is in w.Messages.

#include "RecordingSurface.h"
#include "TestState.h"
#include "render/Plot.h"

#include <QStringList>

#include <memory>

namespace velk::test {

template <typename Surface = RecordingSurface>
struct PlotFixture {
  std::unique_ptr<SharedState> s = makeDefaultState();
  Surface surface;
  PlotWindowState w;
  PlotContext c{*s, surface, w};
  PlotFixture() { DEF_Init(w); }
  QStringList messageTexts() const {
    QStringList out;
    for (const PlotMessage &m : w.Messages) out << m.text;
    return out;
  }
};

}  // namespace velk::test
