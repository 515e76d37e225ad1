#pragma once
// Key-value preferences kept in one SQLite file ("prefs.sqlite" in a data folder).
//
// Writes go through: every Set/Delete is its own committed transaction (WAL journal,
// synchronous=FULL), so a value is on disk when the call returns and a crash never leaves a
// half-written value. Reads are served from a copy in memory, so a value is visible at once.
// A write that fails (disk full, I/O error) keeps the new value in memory, logs an error and
// is retried by the next Save(), which writes every such value in one transaction.
//
// A file that is not a valid database is moved aside as "prefs.sqlite.corrupt-<n>" (kept,
// never deleted), an error is logged and a new file is started. A file that cannot be opened
// for another reason (no permission, locked) is left alone and the store runs in memory.
//
// Keys and values are bound as data (prepared statements): any text is a valid key.
// A key holds either a text or an integer; Get of the other kind gives the default.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class KeyValueStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  KeyValueStore();
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Opens (or creates) <folder>/prefs.sqlite; the folder is created when missing. An empty
  // folder opens a store in memory. False when the store had to fall back to memory.
  bool Open(const std::string& folder);
  // Opens a store in memory only (nothing is written anywhere).
  void OpenInMemory();
  // Writes what is still pending and closes the file.
  void Close();

  bool IsOpen() const { return open_; }
  // True when values reach a file.
  bool IsPersistent() const { return db_ != nullptr && !path_.empty(); }
  // The database file ("" in memory).
  const std::string& Path() const { return path_; }
  // The name a broken file was moved to by the last Open ("" when none was).
  const std::string& MovedAsidePath() const { return movedAside_; }

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  bool HasKey(std::string_view key) const;

  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every value whose write failed earlier, in one transaction. True when nothing is
  // left pending.
  bool Save();
  // Number of values waiting for a successful write.
  std::size_t PendingCount() const { return pending_.size() + (pendingDeleteAll_ ? 1 : 0); }

  // Writes committed to the file since it was opened. A write is one commit: a Set or Delete
  // that reached the file, a DeleteAll, or a Save that had something to write.
  std::uint64_t WriteCount() const { return writeCount_; }

  // Stands in for a failing disk or a process that dies, for tests: the next `okWrites` writes
  // reach the file, then every later one fails (Fail: as a disk error would, the value stays
  // pending) or never happens (Stop: the file keeps what it has, values change in memory only
  // and Close writes nothing). Close ends the fault, as a restart would.
  enum class Fault { Fail, Stop };
  void InjectFault(std::uint64_t okWrites, Fault fault);
  void ClearFault();
  // True once a Stop fault has cut the file off.
  bool Stopped() const { return stopped_; }

 private:
  struct Value {
    bool isInt = false;
    std::int64_t i = 0;
    std::string s;
  };

  bool OpenFile(const std::string& path, std::string& error, bool& corrupt);
  bool LoadAll(std::string& error);
  // Keeps the value and writes it through; a failed write stays pending for Save.
  void Set(std::string_view key, Value value);
  // Writes one key (its value, or its absence) to the file; a failure leaves it pending.
  void WriteThrough(const std::string& key, const char* what);
  // Whether the injected fault lets the next write reach the file.
  bool FaultAllows();
  bool WriteKey(const std::string& key);
  bool WriteDeleteAll();
  bool Exec(const char* sql);
  void CloseDb();
  std::string MoveAside(const std::string& path);

  sqlite3* db_ = nullptr;
  bool open_ = false;
  std::string path_;
  std::string movedAside_;
  std::map<std::string, Value, std::less<>> values_;
  // Keys whose last write did not reach the file (a key absent from values_ is a delete).
  std::set<std::string, std::less<>> pending_;
  bool pendingDeleteAll_ = false;
  std::uint64_t writeCount_ = 0;
  std::optional<Fault> fault_;
  std::uint64_t faultAfter_ = 0;
  bool stopped_ = false;
};

}  // namespace engine
