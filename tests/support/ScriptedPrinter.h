#pragma once
// The print dialog played by a test.

#include "ui/PrinterChoice.h"

#include <functional>

namespace velk::test {

struct ScriptedPrinter : PrinterChoice {
  // Plays the user in the print dialog: sets the printer up and answers
  // OK (true) or Cancel. Without it every print dialog is cancelled.
  std::function<bool(QPrinter &)> printDialog;
  int printDialogs = 0;  // print dialogs shown

  bool choosePrinter(QPrinter &printer) override {
    ++printDialogs;
    return printDialog ? printDialog(printer) : false;
  }
};

}  // namespace velk::test
