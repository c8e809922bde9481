#pragma once
// A plot context for tests: default state, a surface (recording unless
// told otherwise), the plot window's variables with the label table
// filled, and scripted prompts.

#include "Plot.h"
#include "RecordingSurface.h"
#include "ScriptedPrompts.h"
#include "TestState.h"

#include <memory>

namespace velk::test {

template <typename Surface = RecordingSurface>
struct PlotFixture {
  std::unique_ptr<SharedState> s = makeDefaultState();
  Surface surface;
  PlotWindowState w;
  ScriptedPrompts prompts;
  PlotContext c{*s, surface, w, prompts};
  PlotFixture() { DEF_Init(w); }
};

}  // namespace velk::test
