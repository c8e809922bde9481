// Feeds arbitrary clipboard texts to the import into a level's grid, in
// every column layout, onto an empty level and onto one that is nearly
// full: rows are only ever added from NextRow on, never beyond the data
// size, no cell holds a line break, every value added is a number, and an
// export of the result is well formed.

#include "FuzzSupport.h"
#include "core/NumberText.h"
#include "entry/ClipboardTransfer.h"
#include "entry/DataGrid.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>

using velk::fuzz::require;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  velk::fuzz::offscreen();
  static QApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString text = velk::fuzz::utf16Of(data, size);
  static const std::unique_ptr<velk::SharedState> base = velk::fuzz::defaultState();
  for (const int cols : {2, 3, 4}) {
    for (const int start : {1, base->DataSize - 2}) {
      velk::SharedState &s = *base;
      velk::GridModel model;
      velk::DataGrid grid(model);
      grid.setRows(s.DataSize + 1);
      grid.setCols(cols);
      s.NextRow = start;
      // Every question is answered OK: as many rows as fit are added.
      velk::SilentPrompts prompts;
      const int added = velk::importClipboard(s, grid, prompts, text, true);
      require(added >= 0 && s.NextRow == start + added, "NextRow does not follow the rows added");
      require(s.NextRow <= s.DataSize + 1, "rows beyond the data size");
      for (int c = 1; c < cols; ++c)
        require(grid.model().cell(start - 1, c).isEmpty(), "a row above NextRow changed");
      for (int r = start; r < s.NextRow; ++r) {
        for (int c = 1; c < cols; ++c) {
          const QString &cell = grid.model().cell(r, c);
          require(!cell.contains(u'\r') && !cell.contains(u'\n'), "a cell holds a line break");
          if (c == 1) require(velk::wholeNumericValue(cell).has_value(), "a value that is not a number");
        }
      }
      const QString out = velk::clipboardExport(s, grid);
      require(out.count(QStringLiteral("\r\n")) == s.NextRow - 1, "export line count");
    }
  }
  return 0;
}
