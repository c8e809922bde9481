#pragma once
// Which grid column holds what for each data format. Column 0 is the row
// heading; then come the value, the count (formats with counts) and the
// mark (every format but the complete one). Each format has its own number
// of columns, so a grid's column count tells its layout back.

#include "core/SharedState.h"

#include <cstdint>

namespace velk {

struct ColumnLayout {
  static constexpr int valueColumn = 1;
  int columns = 2;      // grid columns, the row heading included
  int countColumn = 0;  // 0: no count column, every row counts 1
  int markColumn = 0;   // 0: no mark column, every row is a failure

  constexpr bool hasCount() const { return countColumn != 0; }
  constexpr bool hasMark() const { return markColumn != 0; }

  static constexpr ColumnLayout ofFormat(std::int16_t dataFormat) {
    switch (dataFormat) {
      case DataFormatCode::Censored:
        return {3, 0, 2};
      case DataFormatCode::CensoredCounts:
      case DataFormatCode::Interval:
        return {4, 2, 3};
      default:
        return {2, 0, 0};
    }
  }
  static constexpr ColumnLayout ofColumns(int columns) {
    return columns == 4   ? ofFormat(DataFormatCode::CensoredCounts)
           : columns == 3 ? ofFormat(DataFormatCode::Censored)
                          : ofFormat(DataFormatCode::Complete);
  }
};

}  // namespace velk
