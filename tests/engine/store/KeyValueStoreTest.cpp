#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() /
           ("kvstore-" + std::to_string(rd()) + "-" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Dir() const { return dir_.string(); }
  fs::path File() const { return dir_ / KeyValueStore::kFileName; }
  void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
  }
  std::string ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  fs::path dir_;
};

TEST_F(StoreTest, ValuesSurviveReopenWithoutSave) {
  {
    KeyValueStore s;
    ASSERT_TRUE(s.Open(Dir()));
    EXPECT_TRUE(s.IsPersistent());
    s.SetString("savev1", "{\"Level\":3}");
    s.SetInt("guide_1", 1);
    s.SetInt("first_fail", -1);
    s.SetString("gone", "x");
    s.DeleteKey("gone");
    // Visible at once.
    EXPECT_EQ(s.GetString("savev1"), "{\"Level\":3}");
    EXPECT_EQ(s.GetInt("guide_1"), 1);
  }
  KeyValueStore s;
  ASSERT_TRUE(s.Open(Dir()));
  EXPECT_EQ(s.GetString("savev1"), "{\"Level\":3}");
  EXPECT_EQ(s.GetInt("guide_1"), 1);
  EXPECT_EQ(s.GetInt("first_fail"), -1);
  EXPECT_FALSE(s.HasKey("gone"));
  EXPECT_EQ(s.PendingCount(), 0u);
}

TEST_F(StoreTest, WritesReachTheFileBeforeClose) {
  KeyValueStore a;
  ASSERT_TRUE(a.Open(Dir()));
  a.SetInt("guide_2", 1);
  // A second reader of the same file sees the committed value while the first is still open.
  KeyValueStore b;
  ASSERT_TRUE(b.Open(Dir()));
  EXPECT_EQ(b.GetInt("guide_2"), 1);
}

TEST_F(StoreTest, DefaultsKindsAndDeleteAll) {
  KeyValueStore s;
  ASSERT_TRUE(s.Open(Dir()));
  EXPECT_EQ(s.GetInt("missing"), 0);
  EXPECT_EQ(s.GetInt("missing", 7), 7);
  EXPECT_EQ(s.GetString("missing", "dflt"), "dflt");
  s.SetString("k", "text");
  EXPECT_EQ(s.GetInt("k", 5), 5);  // a text is not an integer
  s.SetInt("k", 9);                // the kind changes with the value
  EXPECT_EQ(s.GetString("k", "none"), "none");
  EXPECT_EQ(s.GetInt("k"), 9);
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("k"));
  s.SetInt("after", 2);
  s.Close();
  ASSERT_TRUE(s.Open(Dir()));
  EXPECT_FALSE(s.HasKey("k"));
  EXPECT_EQ(s.GetInt("after"), 2);
}

TEST_F(StoreTest, KeysAndValuesAreDataNotSql) {
  const std::string keys[] = {
      "it's",
      "\"quoted\"",
      "a'); DROP TABLE prefs; --",
      "%_*?[]",
      "",
      std::string("nul\0inside", 10),
      "\xe4\xbd\xa0\xe5\xa5\xbd",
  };
  {
    KeyValueStore s;
    ASSERT_TRUE(s.Open(Dir()));
    int i = 0;
    for (const auto& k : keys) s.SetString(k, k + "|" + std::to_string(i++));
    s.SetInt("%", 1);
  }
  KeyValueStore s;
  ASSERT_TRUE(s.Open(Dir()));
  int i = 0;
  for (const auto& k : keys) EXPECT_EQ(s.GetString(k), k + "|" + std::to_string(i++)) << k;
  EXPECT_EQ(s.GetInt("%"), 1);
  EXPECT_FALSE(s.HasKey("nul"));  // the key with a NUL is not cut short
  s.DeleteKey("a'); DROP TABLE prefs; --");
  EXPECT_TRUE(s.HasKey("it's"));
}

TEST_F(StoreTest, CorruptFileIsKeptAsideAndANewStoreWorks) {
  const std::string garbage = "this is not a database, just some bytes that fill a page....";
  WriteFile(File(), garbage);
  {
    KeyValueStore s;
    EXPECT_TRUE(s.Open(Dir()));
    ASSERT_FALSE(s.MovedAsidePath().empty());
    EXPECT_EQ(s.MovedAsidePath(), File().string() + ".corrupt-1");
    EXPECT_EQ(ReadFile(s.MovedAsidePath()), garbage);  // kept byte for byte
    EXPECT_FALSE(s.HasKey("savev1"));
    s.SetString("savev1", "{}");
  }
  KeyValueStore s;
  ASSERT_TRUE(s.Open(Dir()));
  EXPECT_TRUE(s.MovedAsidePath().empty());
  EXPECT_EQ(s.GetString("savev1"), "{}");

  // A second broken file does not overwrite the first one kept aside.
  s.Close();
  std::error_code ec;
  fs::remove(File().string() + "-wal", ec);
  fs::remove(File().string() + "-shm", ec);
  WriteFile(File(), "garbage again, garbage again, garbage again, garbage again....");
  KeyValueStore t;
  EXPECT_TRUE(t.Open(Dir()));
  EXPECT_EQ(t.MovedAsidePath(), File().string() + ".corrupt-2");
  EXPECT_EQ(ReadFile(File().string() + ".corrupt-1"), garbage);
}

TEST_F(StoreTest, TruncatedFileIsKeptAside) {
  {
    KeyValueStore s;
    ASSERT_TRUE(s.Open(Dir()));
    for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  auto size = fs::file_size(File());
  ASSERT_GT(size, 8192u);
  fs::resize_file(File(), size / 2 + 100);
  KeyValueStore s;
  EXPECT_TRUE(s.Open(Dir()));
  ASSERT_FALSE(s.MovedAsidePath().empty());
  EXPECT_EQ(fs::file_size(s.MovedAsidePath()), size / 2 + 100);
  EXPECT_FALSE(s.HasKey("key1"));
  s.SetInt("fresh", 1);
  EXPECT_EQ(s.GetInt("fresh"), 1);
}

TEST_F(StoreTest, ForeignTableShapeIsKeptAside) {
  // A valid database whose "prefs" table is not ours: kept aside, not altered.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (a INTEGER); INSERT INTO prefs VALUES (42);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  KeyValueStore s;
  EXPECT_TRUE(s.Open(Dir()));
  ASSERT_FALSE(s.MovedAsidePath().empty());
  s.SetInt("x", 1);
  EXPECT_EQ(s.GetInt("x"), 1);
  ASSERT_EQ(sqlite3_open(s.MovedAsidePath().c_str(), &db), SQLITE_OK);
  int value = 0;
  sqlite3_exec(
      db, "SELECT a FROM prefs",
      [](void* out, int, char** v, char**) {
        *static_cast<int*>(out) = std::atoi(v[0]);
        return 0;
      },
      &value, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(value, 42);
}

TEST_F(StoreTest, EmptyFileIsAnEmptyStore) {
  WriteFile(File(), "");
  KeyValueStore s;
  EXPECT_TRUE(s.Open(Dir()));
  EXPECT_TRUE(s.MovedAsidePath().empty());
  s.SetInt("x", 1);
  s.Close();
  ASSERT_TRUE(s.Open(Dir()));
  EXPECT_EQ(s.GetInt("x"), 1);
}

TEST_F(StoreTest, UnopenablePathRunsInMemoryAndTouchesNothing) {
  // The store file's name is taken by a folder: not corrupt, just not openable.
  fs::create_directories(File());
  KeyValueStore s;
  EXPECT_FALSE(s.Open(Dir()));
  EXPECT_TRUE(s.IsOpen());
  EXPECT_FALSE(s.IsPersistent());
  EXPECT_TRUE(fs::is_directory(File()));
  s.SetInt("guide_1", 1);
  EXPECT_EQ(s.GetInt("guide_1"), 1);
  EXPECT_TRUE(s.Save());
}

TEST_F(StoreTest, FacadeOpensFolderAndSaves) {
  ASSERT_TRUE(engine::PlayerPrefs::Open(Dir()));
  engine::PlayerPrefs::SetString("savev1", "doc");
  engine::PlayerPrefs::SetInt("guide_score", 1);
  EXPECT_TRUE(engine::PlayerPrefs::Save());
  engine::PlayerPrefs::Close();
  EXPECT_FALSE(engine::PlayerPrefs::IsOpen());
  ASSERT_TRUE(engine::PlayerPrefs::Open(Dir()));
  EXPECT_EQ(engine::PlayerPrefs::GetString("savev1"), "doc");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("guide_score"), 1);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("savev1"));
  engine::PlayerPrefs::DeleteAll();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("savev1"));
  engine::PlayerPrefs::Close();
}

TEST_F(StoreTest, InjectedFaultsFailOrStopAfterTheNthWrite) {
  // Stop: the writes after the second never reach the file, Close included.
  {
    KeyValueStore s;
    ASSERT_TRUE(s.Open(Dir()));
    s.SetString("a", "1");
    s.InjectFault(2, KeyValueStore::Fault::Stop);
    s.SetString("b", "2");
    s.SetInt("c", 3);
    EXPECT_FALSE(s.Stopped());
    s.SetString("a", "changed");
    s.DeleteKey("b");
    EXPECT_TRUE(s.Stopped());
    EXPECT_EQ(s.GetString("a"), "changed");  // memory goes on
    EXPECT_EQ(s.PendingCount(), 0u);
    EXPECT_EQ(s.WriteCount(), 3u);
  }
  {
    KeyValueStore s;
    ASSERT_TRUE(s.Open(Dir()));
    EXPECT_EQ(s.GetString("a"), "1");
    EXPECT_EQ(s.GetString("b"), "2");
    EXPECT_EQ(s.GetInt("c"), 3);
    // Fail: the write after the first fails and stays pending; Save retries it once cleared.
    s.InjectFault(1, KeyValueStore::Fault::Fail);
    s.SetString("d", "4");
    s.SetString("e", "5");
    EXPECT_FALSE(s.Stopped());
    EXPECT_EQ(s.PendingCount(), 1u);
    EXPECT_FALSE(s.Save());
    s.ClearFault();
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.PendingCount(), 0u);
    EXPECT_EQ(s.WriteCount(), 2u);  // "d" and the Save
  }
  KeyValueStore s;
  ASSERT_TRUE(s.Open(Dir()));
  EXPECT_EQ(s.GetString("e"), "5");
  EXPECT_EQ(s.WriteCount(), 0u);
}

}  // namespace
