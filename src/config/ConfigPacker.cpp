/*
 * Turns the CSV sheets of a content folder into the binary file that ConfigManager loads. Build
 * packs one sheet per registered table into a payload and puts its byte count in front, and Pack
 * writes the result to disk through a temporary file. PackTable checks a sheet's header, then
 * encodes its rows field by field. Errors pile up across rows and tables so that one run reports
 * as many as it can, and a single error is enough to stop the output from being produced. Warnings
 * do not stop it.
 */
#include "config/ConfigPacker.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "config/ConfigRecords.h"
#include "config/CsvReader.h"
#include "config/DynamicPacket.h"
#include "config/SheetGenCommonFunc.h"

namespace game {
namespace {

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  // Lowest byte first, whatever the machine's own order: 258 becomes 02 01 00 00.
  for (int s = 0; s < 32; s += 8) out.push_back(static_cast<std::uint8_t>(u >> s));
}

void PutFloat(std::vector<std::uint8_t>& out, float f) {
  // Stores the bit pattern, not a converted number, so 1.0 is 0x3f800000 and is written as 00 00
  // 80 3f.
  PutInt32(out, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(f)));
}

void PutText(std::vector<std::uint8_t>& out, std::string_view s) {
  // The length counts bytes, not characters, and has no terminator after the text. An empty text
  // is just four zero bytes. Sizes above the int32 range must be refused before this call, as
  // EncodeCell does.
  PutInt32(out, static_cast<std::int32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

std::string Lower(std::string s) {
  // Changes ASCII letters only, so the result does not depend on the locale and UTF-8 bytes pass
  // through unchanged.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Checks that a text-stored cell parses as its kind; the cell is stored as written.
bool CheckTextCell(FieldKind kind, const std::string& cell, std::string& error) {
  // The parsed value is thrown away, since only success matters here. The separators must be the
  // ones used when the stored text is parsed after loading, or a cell could pass here and mean
  // something else there.
  switch (kind) {
    case FieldKind::Text:
      return true;
    case FieldKind::ListInt:
      return SheetGenCommonFunc::GetListInt(cell, ';', &error).has_value();
    case FieldKind::ListFloat:
      return SheetGenCommonFunc::GetListFloat(cell, ';', &error).has_value();
    case FieldKind::ListString:
      return true;
    case FieldKind::DictIntInt:
      return SheetGenCommonFunc::GetDictIntInt(cell, '|', ';', &error).has_value();
    case FieldKind::DictIntFloat:
      return SheetGenCommonFunc::GetDictIntFloat(cell, '|', ';', &error).has_value();
    case FieldKind::DictIntString:
      return SheetGenCommonFunc::GetDictIntString(cell, '|', ';', &error).has_value();
    case FieldKind::DictStringInt:
      return SheetGenCommonFunc::GetDictStringInt(cell, '|', ';', &error).has_value();
    case FieldKind::DictStringFloat:
      return SheetGenCommonFunc::GetDictStringFloat(cell, '|', ';', &error).has_value();
    case FieldKind::DictStringString:
      return SheetGenCommonFunc::GetDictStringString(cell, '|', ';', &error).has_value();
    // Int, Float and Bool are not stored as text and EncodeCell handles them itself, so they do
    // not get here.
    default:
      return false;
  }
}

// Encodes one cell; false with error when it does not parse as its kind.
bool EncodeCell(FieldKind kind, const std::string& cell, std::vector<std::uint8_t>& out,
                std::string& error) {
  // Each case appends to out only after its checks have passed, so a refused cell adds no bytes.
  switch (kind) {
    case FieldKind::Int: {
      auto v = SheetGenCommonFunc::ParseInt(cell, &error);
      if (!v) return false;
      PutInt32(out, *v);
      return true;
    }
    case FieldKind::Float: {
      auto v = SheetGenCommonFunc::ParseFloat(cell, &error);
      if (!v) return false;
      PutFloat(out, *v);
      return true;
    }
    case FieldKind::Bool: {
      const std::string t = Lower(Trim(cell));
      if (t == "1" || t == "true") {
        out.push_back(1);
      } else if (t == "0" || t == "false") {
        out.push_back(0);
      } else {
        error = "not a bool (1, 0, true or false): '" + cell + "'";
        return false;
      }
      return true;
    }
    default:
      if (!IsValidUtf8(cell)) {
        error = "text is not valid UTF-8";
        return false;
      }
      // The length in front of a text is an int32, and a larger size would turn negative.
      if (cell.size() > 0x7fffffffu) {
        error = "text too long";
        return false;
      }
      if (!CheckTextCell(kind, cell, error)) return false;
      PutText(out, cell);
      return true;
  }
}

}  // namespace

std::filesystem::path ConfigPacker::TableFile(const std::filesystem::path& contentDir,
                                              std::string_view table) {
  return contentDir / "config" / (std::string(table) + ".csv");
}

bool ConfigPacker::PackTable(const ConfigTableInfo& table, std::string_view csvText,
                             std::string_view label, std::vector<std::uint8_t>& payload,
                             std::vector<std::string>& errors, std::vector<std::string>& warnings) {
  // The error list is shared by all tables, so success is judged by whether it grew during this
  // call and not by whether it is empty.
  const std::size_t errorsBefore = errors.size();
  const std::string where(label);
  std::vector<CsvRow> rows;
  std::string parseError;
  if (!CsvReader::Parse(csvText, rows, parseError)) {
    errors.push_back(where + ":" + parseError);
    return false;
  }
  if (rows.empty()) {
    errors.push_back(where + ":1: no header row");
    return false;
  }
  // Header: every field exactly once, nothing else; columns in any order.
  const CsvRow& header = rows.front();
  // Maps a trimmed column name to its position in the sheet, which lets the rows be written in
  // field order later.
  std::unordered_map<std::string, std::size_t> column;
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    const std::string name = Trim(header.cells[c]);
    bool known = false;
    for (const auto& f : table.fields) known = known || f.name == name;
    if (!known) {
      errors.push_back(where + ":" + std::to_string(header.line) + ": column " +
                       std::to_string(c + 1) + ": unknown column '" + name + "'");
    } else if (!column.emplace(name, c).second) {
      errors.push_back(where + ":" + std::to_string(header.line) + ": column " +
                       std::to_string(c + 1) + ": column '" + name + "' appears twice");
    }
  }
  for (const auto& f : table.fields) {
    if (!column.count(std::string(f.name)))
      errors.push_back(where + ":" + std::to_string(header.line) + ": missing column '" +
                       std::string(f.name) + "' (" + std::string(FieldKindName(f.kind)) + ")");
  }
  // Must come before the rows are read: column.at below throws for a field that has no column.
  if (errors.size() != errorsBefore) return false;

  // Rows are collected here and reach the payload only when the whole table is good, so a bad row
  // cannot leave half a table behind.
  std::vector<std::uint8_t> body;
  std::set<std::string> keys;
  const std::size_t recordCount = rows.size() - 1;
  if (recordCount > 0x7fffffffu) {
    errors.push_back(where + ": too many rows");
    return false;
  }
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    const std::string at = where + ":" + std::to_string(row.line);
    // Guards the indexing by column below. The row is skipped but the loop goes on, so later rows
    // are still checked.
    if (row.cells.size() != header.cells.size()) {
      errors.push_back(at + ": " + std::to_string(row.cells.size()) + " cells, the header has " +
                       std::to_string(header.cells.size()));
      continue;
    }
    // Walks the declared fields, not the header, because the loader reads in declared order. With
    // fields Id, Name and a header of Name, Id, the Id cell is still written first.
    for (const auto& f : table.fields) {
      const std::size_t c = column.at(std::string(f.name));
      std::string error;
      const std::string& cell = row.cells[c];
      if (!EncodeCell(f.kind, cell, body, error)) {
        errors.push_back(at + ": column " + std::string(f.name) + ": " + error);
      } else if (IsStoredAsText(f.kind) && !cell.empty() &&
                 (cell.front() == '"' || cell.back() == '"')) {
        warnings.push_back(at + ": column " + std::string(f.name) +
                           ": the reader drops double quotes at the start and end of a text");
      }
    }
    // Keys are compared as trimmed text, so " 7" and "7" count as a repeat. Both rows are still
    // packed.
    const std::string key = Trim(row.cells[column.at(std::string(table.keyField))]);
    if (!keys.insert(key).second)
      warnings.push_back(at + ": column " + std::string(table.keyField) + ": key " + key +
                         " repeats an earlier row; the later row wins");
  }
  if (errors.size() != errorsBefore) return false;
  // The count is every row after the header, repeated keys included, because it tells the reader
  // how many records follow.
  PutInt32(payload, static_cast<std::int32_t>(recordCount));
  payload.insert(payload.end(), body.begin(), body.end());
  return true;
}

bool ConfigPacker::Build(const std::filesystem::path& contentDir,
                         std::vector<std::uint8_t>& fileBytes, std::vector<std::string>& errors,
                         std::vector<std::string>& warnings) {
  std::vector<std::uint8_t> payload;
  bool ok = true;
  // The registry order becomes the order of the tables in the payload. It must match the order in
  // which ConfigManager reads them, since nothing in the data marks where a table begins.
  for (const auto& table : ConfigTableRegistry()) {
    const auto path = TableFile(contentDir, table.name);
    const std::string label = "config/" + std::string(table.name) + ".csv";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      errors.push_back(label + ": cannot open " + path.string());
      ok = false;
      continue;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
      errors.push_back(label + ": read error");
      ok = false;
      continue;
    }
    // PackTable stands before "&& ok" so that it runs even after an earlier table has failed. The
    // other way round, the short circuit would hide the errors of later sheets.
    ok = PackTable(table, text, label, payload, errors, warnings) && ok;
  }
  if (!ok) return false;
  // The count in front is an int32, so a bigger payload could not be described.
  if (payload.size() > 0x7fffffffu) {
    errors.push_back("configuration data larger than 2 GiB");
    return false;
  }
  // fileBytes is touched only from here on, so a failed build leaves the caller's bytes as they
  // were. A 10-byte payload gives a count of 10 and a 14-byte file.
  fileBytes.clear();
  PutInt32(fileBytes, static_cast<std::int32_t>(payload.size()));
  fileBytes.insert(fileBytes.end(), payload.begin(), payload.end());
  return true;
}

bool ConfigPacker::Pack(const std::filesystem::path& contentDir,
                        const std::filesystem::path& outFile, std::vector<std::string>& errors,
                        std::vector<std::string>& warnings) {
  std::vector<std::uint8_t> bytes;
  if (!Build(contentDir, bytes, errors, warnings)) return false;
  std::error_code ec;
  // A bare file name has no parent, and there is no folder to create for it.
  if (outFile.has_parent_path()) {
    std::filesystem::create_directories(outFile.parent_path(), ec);
    if (ec) {
      errors.push_back("cannot create " + outFile.parent_path().string() + ": " + ec.message());
      return false;
    }
  }
  std::filesystem::path tmp = outFile;
  // Appends to the file name, so the temporary file sits in the same folder as the target. The
  // rename then stays within one folder and the old file remains in place until the new one is
  // complete.
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check has to follow it to see a late write failure. A
    // failed open ends in the same check.
    out.close();
    if (!out) {
      errors.push_back("cannot write " + tmp.string());
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, outFile, ec);
  if (ec) {
    // The message is built before the cleanup because remove overwrites ec.
    errors.push_back("cannot replace " + outFile.string() + ": " + ec.message());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace game
