#pragma once
// Reader of the CSV files of the configuration tables: comma-separated cells, double-quoted
// cells with "" for a quote (commas and line breaks allowed inside), LF or CRLF line ends,
// an optional UTF-8 byte-order mark. Empty lines are skipped.
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CsvRow {
  int line = 0;  // 1-based line on which the row starts
  std::vector<std::string> cells;
};

class CsvReader {
 public:
  // Splits text into rows; false with error ("line N: ...") on an unterminated quote or
  // text after a closing quote.
  static bool Parse(std::string_view text, std::vector<CsvRow>& rows, std::string& error);
};

}  // namespace game
