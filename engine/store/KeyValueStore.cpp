/*
 * Keeps preferences in an in-memory map and mirrors changes to one SQLite table. Open checks the
 * file and loads it into values_, after which the getters read the map alone; when no file can be
 * used, db_ stays null and the same calls work on the map. Setters and deletes change the map
 * first, then WriteThrough has WriteKey copy the key's present state to the table. Failures are
 * remembered in pending_ or pendingDeleteAll_, and Save replays them in one transaction.
 */
#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// One prepared statement, finalised on scope exit.
class Stmt {
 public:
  // A failed prepare throws nothing and only sets rc_, so ok() has to be tested before binding or
  // stepping.
  Stmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Stmt() { sqlite3_finalize(stmt_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  int rc() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }
  // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy, so the viewed text
  // may go away after this call.
  void BindText(int i, std::string_view s) {
    sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  void BindInt(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
  int Step() { return sqlite3_step(stmt_); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff
// gives 11, SQLITE_CORRUPT. A direct comparison would miss such variants.
bool IsCorruptCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The text is fetched before its length because the fetch may convert the value, and the count
// must describe the converted form. NULL and empty text both give an empty string.
std::string ColumnText(sqlite3_stmt* s, int col) {
  const unsigned char* p = sqlite3_column_text(s, col);
  int n = sqlite3_column_bytes(s, col);
  if (!p || n <= 0) return {};
  return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
}

// These numbers are stored in the kind column, so changing them would misread existing files.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() { Close(); }

void KeyValueStore::OpenInMemory() {
  Close();
  open_ = true;
}

// Returns true only with a file behind the store. open_ is set before anything can fail, so after
// a false return reads and writes still work, starting from an empty map.
bool KeyValueStore::Open(const std::string& folder) {
  Close();
  movedAside_.clear();
  open_ = true;
  if (folder.empty()) {
    Log::Warning("Preferences: no data folder given; values are kept in memory only");
    return false;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Log::Error("Preferences: cannot create the data folder " + folder + " (" + ec.message() +
               "); values are kept in memory only");
    return false;
  }
  std::string path = (fs::path(folder) / kFileName).string();
  std::string error;
  bool corrupt = false;
  if (OpenFile(path, error, corrupt)) return true;
  if (!corrupt) {
    Log::Error("Preferences: cannot open " + path + " (" + error +
               "); the file is left as it is and values are kept in memory only");
    return false;
  }
  movedAside_ = MoveAside(path);
  if (movedAside_.empty()) {
    Log::Error("Preferences: " + path + " is not a valid store (" + error +
               ") and cannot be moved aside; values are kept in memory only");
    return false;
  }
  Log::Error("Preferences: " + path + " is not a valid store (" + error + "); kept as " +
             movedAside_ + ", starting a new one");
  if (OpenFile(path, error, corrupt)) return true;
  Log::Error("Preferences: cannot start a new store at " + path + " (" + error +
             "); values are kept in memory only");
  return false;
}

// Can run twice within one Open, so it first resets what an earlier try may have left. On failure,
// corrupt tells Open whether to move the file aside.
bool KeyValueStore::OpenFile(const std::string& path, std::string& error, bool& corrupt) {
  corrupt = false;
  values_.clear();
  pending_.clear();
  pendingDeleteAll_ = false;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    corrupt = IsCorruptCode(rc);
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  path_ = path;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);

  auto fail = [&](int code) {
    error = sqlite3_errmsg(db_);
    corrupt = corrupt || IsCorruptCode(code);
    CloseDb();
    return false;
  };

  {
    // Opening does not read the file yet, so one that is no database shows up at this first
    // statement. A sound file yields a single row "ok"; otherwise the first row already names a
    // problem.
    Stmt check(db_, "PRAGMA quick_check");
    if (!check.ok()) return fail(check.rc());
    int step = check.Step();
    if (step == SQLITE_ROW) {
      std::string result = ColumnText(check.get(), 0);
      if (result != "ok") {
        error = "integrity check: " + result;
        corrupt = true;
        CloseDb();
        return false;
      }
    } else if (step != SQLITE_DONE) {
      return fail(step);
    }
  }
  {
    // WAL keeps readers and the writer apart; where the file system cannot do WAL the rollback
    // journal stays, and synchronous=FULL makes each commit durable either way.
    Stmt wal(db_, "PRAGMA journal_mode=WAL");
    if (!wal.ok()) return fail(wal.rc());
    int step = wal.Step();
    if (step != SQLITE_ROW && step != SQLITE_DONE) return fail(step);
  }
  if (!Exec("PRAGMA synchronous=FULL")) return fail(sqlite3_errcode(db_));
  if (!Exec("CREATE TABLE IF NOT EXISTS prefs ("
            "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT)")) {
    return fail(sqlite3_errcode(db_));
  }
  // CREATE TABLE IF NOT EXISTS accepts an existing prefs table whatever its columns, so a
  // different layout surfaces when LoadAll prepares its SELECT.
  if (!LoadAll(error)) {
    // A table of another shape under our name is not ours to change: keep the file aside.
    corrupt = true;
    CloseDb();
    return false;
  }
  return true;
}

bool KeyValueStore::LoadAll(std::string& error) {
  Stmt q(db_, "SELECT key, kind, ival, sval FROM prefs");
  if (!q.ok()) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) {
    Value v;
    std::string key = ColumnText(q.get(), 0);
    int kind = sqlite3_column_int(q.get(), 1);
    if (kind == kKindInt) {
      v.isInt = true;
      v.i = sqlite3_column_int64(q.get(), 2);
    } else if (kind == kKindText) {
      v.s = ColumnText(q.get(), 3);
    } else {
      Log::Warning("Preferences: key '" + key + "' has an unknown kind and is skipped");
      continue;
    }
    values_[std::move(key)] = std::move(v);
  }
  // Any other code means reading broke off; the rows gathered so far are dropped rather than
  // served as a partial set.
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    values_.clear();
    return false;
  }
  return true;
}

// Takes the first free number: with .corrupt-1 present, the file becomes .corrupt-2. A leftover
// -wal also rules a name out, since SQLite would pair it with the moved file. An empty result
// means no free name or a failed rename.
std::string KeyValueStore::MoveAside(const std::string& path) {
  std::error_code ec;
  std::string target;
  for (int n = 1; n < 10000; ++n) {
    std::string candidate = path + ".corrupt-" + std::to_string(n);
    if (!fs::exists(candidate, ec) && !fs::exists(candidate + "-wal", ec)) {
      target = candidate;
      break;
    }
  }
  if (target.empty()) return {};
  fs::rename(path, target, ec);
  if (ec) return {};
  // The journal files belong to the broken file: they move with it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::error_code e2;
    if (fs::exists(path + suffix, e2)) fs::rename(path + suffix, target + suffix, e2);
  }
  return target;
}

bool KeyValueStore::Exec(const char* sql) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
  sqlite3_free(msg);
  return rc == SQLITE_OK;
}

void KeyValueStore::CloseDb() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  path_.clear();
}

// Save comes before the maps are cleared, because it reads them, and before ClearFault, so an
// injected fault also applies to this last write. A second call finds open_ false and does
// nothing.
void KeyValueStore::Close() {
  if (!open_) return;
  if (db_ && !stopped_ && !Save()) {
    Log::Error("Preferences: " + std::to_string(PendingCount()) +
               " value(s) could not be written before closing");
  }
  CloseDb();
  values_.clear();
  pending_.clear();
  pendingDeleteAll_ = false;
  open_ = false;
  writeCount_ = 0;
  ClearFault();
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.isInt) return std::string(defaultValue);
  return it->second.s;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->second.isInt) return defaultValue;
  std::int64_t v = it->second.i;
  // SetInt stores only int values, but the column holds 64 bits: a stored 3000000000 gives the
  // default instead of a wrapped number.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    return defaultValue;
  }
  return static_cast<int>(v);
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.count(key) != 0; }

// Reads the key's state from values_, so the map must be updated first: a missing key becomes a
// DELETE, while an integer 3 becomes a row with kind 0, ival 3 and a null sval. Inside Save the
// statement joins the open transaction; otherwise it commits by itself.
bool KeyValueStore::WriteKey(const std::string& key) {
  if (!db_) return true;
  auto it = values_.find(key);
  if (it == values_.end()) {
    Stmt del(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!del.ok()) return false;
    del.BindText(1, key);
    return del.Step() == SQLITE_DONE;
  }
  Stmt put(db_, "INSERT OR REPLACE INTO prefs (key, kind, ival, sval) VALUES (?1, ?2, ?3, ?4)");
  if (!put.ok()) return false;
  put.BindText(1, key);
  if (it->second.isInt) {
    put.BindInt(2, kKindInt);
    put.BindInt(3, it->second.i);
    sqlite3_bind_null(put.get(), 4);
  } else {
    put.BindInt(2, kKindText);
    sqlite3_bind_null(put.get(), 3);
    put.BindText(4, it->second.s);
  }
  return put.Step() == SQLITE_DONE;
}

bool KeyValueStore::WriteDeleteAll() { return db_ == nullptr || Exec("DELETE FROM prefs"); }

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Value v;
  v.s = std::string(value);
  Set(key, std::move(v));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  Value v;
  v.isInt = true;
  v.i = value;
  Set(key, std::move(v));
}

void KeyValueStore::Set(std::string_view key, Value value) {
  std::string k(key);
  values_[k] = std::move(value);
  WriteThrough(k, "writing");
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  std::string k(key);
  values_.erase(it);
  WriteThrough(k, "deleting");
}

// While a clear is pending, single writes are held back without entering pending_, because Save
// will empty the table and rewrite the whole map. A successful write also removes the mark of an
// earlier failed one.
void KeyValueStore::WriteThrough(const std::string& key, const char* what) {
  if (!db_ || pendingDeleteAll_ || stopped_) return;
  if (FaultAllows() && WriteKey(key)) {
    pending_.erase(key);
    ++writeCount_;
    return;
  }
  if (stopped_) return;
  pending_.insert(key);
  Log::Error(std::string("Preferences: ") + what + " '" + key + "' failed (" + sqlite3_errmsg(db_) +
             "); kept in memory, retried on Save");
}

bool KeyValueStore::FaultAllows() {
  if (!fault_ || writeCount_ < faultAfter_) return true;
  if (*fault_ == Fault::Stop) stopped_ = true;
  return false;
}

// The limit is absolute: with 5 writes done and okWrites 2, faultAfter_ is 7, so the writes that
// find the count at 5 and 6 pass and the next is refused. Refused writes do not raise the count.
void KeyValueStore::InjectFault(std::uint64_t okWrites, Fault fault) {
  fault_ = fault;
  faultAfter_ = writeCount_ + okWrites;
}

void KeyValueStore::ClearFault() {
  fault_.reset();
  stopped_ = false;
}

// Older pending keys are dropped because the clear overrides them; if it fails, one flag stands
// for the whole job.
void KeyValueStore::DeleteAll() {
  values_.clear();
  pending_.clear();
  if (!db_ || stopped_) return;
  if (FaultAllows() && WriteDeleteAll()) {
    pendingDeleteAll_ = false;
    ++writeCount_;
  } else if (!stopped_) {
    pendingDeleteAll_ = true;
    Log::Error(std::string("Preferences: clearing the store failed (") + sqlite3_errmsg(db_) +
               "); retried on Save");
  }
}

bool KeyValueStore::Save() {
  if (!db_ || stopped_) return true;
  if (pending_.empty() && !pendingDeleteAll_) return true;
  // BEGIN IMMEDIATE takes the write lock at once, so a busy database is noticed before any row
  // changes.
  if (!FaultAllows() || !Exec("BEGIN IMMEDIATE")) {
    Log::Error(std::string("Preferences: save failed to start (") + sqlite3_errmsg(db_) + ")");
    return false;
  }
  bool ok = true;
  // If DeleteAll failed and SetInt then stored "a", the old rows go and "a" is written in the same
  // transaction, although pending_ never listed it.
  if (pendingDeleteAll_) {
    ok = WriteDeleteAll();
    for (auto it = values_.begin(); ok && it != values_.end(); ++it) ok = WriteKey(it->first);
  } else {
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = WriteKey(*it);
  }
  if (ok) ok = Exec("COMMIT");
  if (!ok) {
    // Copied first, since ROLLBACK replaces the connection's last error. The pending marks stay,
    // so the next Save retries the full set.
    std::string why = sqlite3_errmsg(db_);
    Exec("ROLLBACK");
    Log::Error("Preferences: save failed (" + why + "); " + std::to_string(PendingCount()) +
               " value(s) still pending");
    return false;
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  ++writeCount_;
  return true;
}

}  // namespace engine
