#pragma once
// A FlowRequests for window tests: records every request and answers
// close requests from a script (true unless told otherwise).

#include "ui/Flow.h"

#include <QString>
#include <QStringList>

namespace velk::test {

class RecordingFlow : public FlowRequests {
 public:
  QStringList requests;
  bool allowClose = true;

  void settingsCommitted() override { requests << QStringLiteral("settingsCommitted"); }
  void backToSettings() override { requests << QStringLiteral("backToSettings"); }
  void plotRequested() override { requests << QStringLiteral("plotRequested"); }
  void dataEntryRequested() override { requests << QStringLiteral("dataEntryRequested"); }
  bool closeRequested(Screen screen) override {
    static const char *const names[] = {"close:Settings", "close:DataEntry", "close:Plot"};
    requests << QString::fromLatin1(names[static_cast<int>(screen)]);
    return allowClose;
  }
};

}  // namespace velk::test
