/*
 * Splits CSV text in a single pass: the outer loop builds one row per turn, the inner loop one
 * cell, and both share the cursor i and the line counter. The separator after a cell decides
 * whether the row goes on. On an error the rows finished so far stay in the output.
 */
#include "config/CsvReader.h"

namespace game {

bool CsvReader::Parse(std::string_view text, std::vector<CsvRow>& rows, std::string& error) {
  rows.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::size_t i = 0;
  int line = 1;
  while (i < text.size()) {
    CsvRow row;
    row.line = line;
    std::string cell;
    bool rowDone = false;
    while (!rowDone) {
      cell.clear();
      if (i < text.size() && text[i] == '"') {
        // Line breaks inside the quotes advance line, so the error needs the line where the quote
        // opened.
        const int quoteLine = line;
        ++i;
        for (;;) {
          if (i >= text.size()) {
            error = "line " + std::to_string(quoteLine) + ": quoted cell is not closed";
            return false;
          }
          const char c = text[i++];
          if (c == '"') {
            if (i < text.size() && text[i] == '"') {
              cell += '"';
              ++i;
              continue;
            }
            break;
          }
          if (c == '\n') ++line;
          cell += c;
        }
        if (i < text.size() && text[i] != ',' && text[i] != '\n' &&
            !(text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n'))) {
          error = "line " + std::to_string(line) + ": text after a closing quote";
          return false;
        }
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\n') {
          // Only a CR that belongs to a line end is dropped; one in the middle of a cell stays as
          // text.
          if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')) {
            ++i;
            continue;
          }
          cell += text[i++];
        }
      }
      // Steps over the CR that the check after a closing quote let through.
      if (i < text.size() && text[i] == '\r') ++i;
      row.cells.push_back(cell);
      if (i >= text.size()) {
        rowDone = true;
      } else if (text[i] == ',') {
        ++i;
        if (i >= text.size()) row.cells.emplace_back();  // a trailing comma ends in an empty cell
        rowDone = i >= text.size();
      } else {  // '\n'
        ++i;
        ++line;
        rowDone = true;
      }
    }
    // A line holding just "" also counts as empty.
    const bool empty = row.cells.size() == 1 && row.cells[0].empty();
    if (!empty) rows.push_back(std::move(row));
  }
  return true;
}

}  // namespace game
