#pragma once
// The platform's print dialog, for the windows that print. Apart from the
// prompts every layer uses, so that printing stays out of the layers that
// never print.

class QPrinter;

namespace velk {

class PrinterChoice {
 public:
  virtual ~PrinterChoice() = default;
  // The print dialog for printer, which it sets up (printer, copies,
  // colour, a file to print to). True when the user chose to print;
  // Cancel is false.
  virtual bool choosePrinter(QPrinter &printer) = 0;
};

}  // namespace velk
