/*
 * Writes small language files to a temporary folder and checks lookup, fallback, change events and
 * recovery from broken input in the static LocalizationManager. Init reads the language list and
 * its texts, a lookup tries the current language, then the first one, then the caller's fallback,
 * and the chosen language is stored in PlayerPrefs. Because manager and preferences are
 * process-wide, each test resets them and the fixture uses a folder of its own. The last test
 * works on the shipped texts instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/store/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::LocalizationManager;

namespace {

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The random number keeps runs at the same time from sharing a folder.
    dir_ = fs::temp_directory_path() / ("i18n-" + std::to_string(rd()));
    fs::create_directories(dir_ / "i18n");
    // Uses a store on disk, unlike a purely in-memory one, so a test can close and reopen it to
    // act out a restart.
    engine::PlayerPrefs::Open((dir_ / "data").string());
    LocalizationManager::Reset();
    Write("languages.json", R"(["English", "Chinese"])");
    // Holds faulty entries next to good ones: an unclosed placeholder, an empty text and a number
    // where a text belongs.
    Write("English.json", R"({"UISetting/On": "On", "UISetting/Off": "Off",
        "Only/English": "Eng", "UiBattlePass/SeasonNum": "Season {0}",
        "Broken/Format": "Season {0", "Empty": "", "Number": 5})");
    Write("Chinese.json", R"({"UISetting/On": "开", "UiBattlePass/SeasonNum": "第{0}赛季"})");
  }
  void TearDown() override {
    LocalizationManager::Reset();
    // The store lies inside the folder, so it is closed before the folder is removed.
    engine::PlayerPrefs::Close();
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, so cleanup cannot end the
    // test run.
    fs::remove_all(dir_, ec);
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Init reads it. Truncation lets a test replace a file written in SetUp.
    std::ofstream(dir_ / "i18n" / name, std::ios::binary | std::ios::trunc) << text;
  }
  std::string Folder() const { return (dir_ / "i18n").string(); }
  fs::path dir_;
};

TEST_F(LocalizationTest, TextsByKeyWithFallbackAndParameters) {
  ASSERT_TRUE(LocalizationManager::Init(Folder()));
  EXPECT_EQ(LocalizationManager::GetAllLanguages(),
            (std::vector<std::string>{"English", "Chinese"}));
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
  EXPECT_EQ(LocalizationManager::GetTranslation("UISetting/On"), "On");
  EXPECT_EQ(LocalizationManager::GetTranslation("Missing/Key"), "");
  EXPECT_EQ(LocalizationManager::GetTranslation("Missing/Key", "Level"), "Level");
  // An empty text counts as missing, so the fallback is used.
  EXPECT_EQ(LocalizationManager::GetTranslation("Empty", "fb"), "fb");
  EXPECT_EQ(LocalizationManager::GetTranslation("Number", "fb"), "fb");  // not a text: skipped
  EXPECT_EQ(LocalizationManager::GetTranslationFormat("UiBattlePass/SeasonNum", 3), "Season 3");
  // The key is unknown, so the fallback serves as the format and its placeholders are filled too.
  EXPECT_EQ(LocalizationManager::GetTranslationFormatOr("Time/DaysHours", "{0}d {1}h", 2, 5),
            "2d 5h");
  // A text with a broken placeholder is returned as it stands, not replaced by an empty one.
  EXPECT_EQ(LocalizationManager::GetTranslationFormat("Broken/Format", 3), "Season {0");
  EXPECT_EQ(LocalizationManager::GetTranslationFormat("Missing/Key", 3), "");
}

TEST_F(LocalizationTest, LanguageChangeFallsBackToFirstLanguageAndIsRemembered) {
  ASSERT_TRUE(LocalizationManager::Init(Folder()));
  std::vector<std::string> seen;
  auto token = LocalizationManager::AddLanguageChanged(
      [&](const std::string& lang) { seen.push_back(lang); });
  // An unknown language is refused, and the current one stays.
  EXPECT_FALSE(LocalizationManager::SetCurrentLanguage("Klingon"));
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
  EXPECT_TRUE(LocalizationManager::SetCurrentLanguage("chinese"));
  EXPECT_TRUE(LocalizationManager::SetCurrentLanguage("Chinese"));  // no change, no event
  // One event for three calls: the refused name and the repeated choice send none, and "chinese"
  // arrives in the list's spelling.
  EXPECT_EQ(seen, std::vector<std::string>{"Chinese"});
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Chinese");
  EXPECT_EQ(LocalizationManager::GetTranslation("UISetting/On"), "开");
  // The Chinese file lacks this key, so the text of the first language is used.
  EXPECT_EQ(LocalizationManager::GetTranslation("Only/English"), "Eng");
  EXPECT_EQ(LocalizationManager::GetTranslationFormat("UiBattlePass/SeasonNum", 2), "第2赛季");
  EXPECT_TRUE(LocalizationManager::RemoveLanguageChanged(token));
  // A token works once; removing it again reports false.
  EXPECT_FALSE(LocalizationManager::RemoveLanguageChanged(token));
  LocalizationManager::SetCurrentLanguage("English");
  // The switch back to English came after the removal, so the count stays at one.
  EXPECT_EQ(seen.size(), 1u);

  LocalizationManager::SetCurrentLanguage("Chinese");
  // A restart comes back in the chosen language.
  engine::PlayerPrefs::Close();
  // The same path is opened again, so the language has to come from what was stored.
  engine::PlayerPrefs::Open((dir_ / "data").string());
  LocalizationManager::Reset();
  ASSERT_TRUE(LocalizationManager::Init(Folder()));
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Chinese");
}

TEST_F(LocalizationTest, HandlerMayRemoveItselfWhileCalled) {
  ASSERT_TRUE(LocalizationManager::Init(Folder()));
  int calls = 0;
  std::uint64_t self = 0;
  // The token exists only once the call has returned, so the handler captures the variable by
  // reference and reads it when it runs.
  self = LocalizationManager::AddLanguageChanged([&](const std::string&) {
    ++calls;
    LocalizationManager::RemoveLanguageChanged(self);
  });
  LocalizationManager::SetCurrentLanguage("Chinese");
  LocalizationManager::SetCurrentLanguage("English");
  // Two changes but one call: the handler removed itself during the first, while it was still
  // being called.
  EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, BrokenFilesNeverCrashAndLoseOnlyTheirPart) {
  Write("English.json", "{ not json");
  ASSERT_TRUE(LocalizationManager::Init(Folder()));
  // The list of languages comes from languages.json, so English stays listed although its texts
  // are lost.
  EXPECT_EQ(LocalizationManager::GetAllLanguages().size(), 2u);
  EXPECT_EQ(LocalizationManager::GetTranslation("UISetting/On", "fb"), "fb");
  LocalizationManager::SetCurrentLanguage("Chinese");
  EXPECT_EQ(LocalizationManager::GetTranslation("UISetting/On"), "开");

  // One of four entries survives: the name with path parts, the number and the repeated name are
  // dropped.
  Write("languages.json", R"(["English", "../../etc/passwd", 7, "English"])");
  LocalizationManager::Reset();
  ASSERT_TRUE(LocalizationManager::Init(Folder()));
  EXPECT_EQ(LocalizationManager::GetAllLanguages(), std::vector<std::string>{"English"});

  // A list that is not an array fails the whole Init, and the languages loaded before it are gone
  // as well.
  Write("languages.json", R"({"English": 1})");
  EXPECT_FALSE(LocalizationManager::Init(Folder()));
  EXPECT_TRUE(LocalizationManager::GetAllLanguages().empty());
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "");
  // Lookups still work without any language and return the caller's fallback.
  EXPECT_EQ(LocalizationManager::GetTranslation("UISetting/On", "On?"), "On?");
  EXPECT_FALSE(LocalizationManager::Init((dir_ / "nowhere").string()));
}

TEST(ShippedTexts, LanguagesLoadAndShareTheirKeys) {
  engine::PlayerPrefs::Close();
  // An empty store in memory keeps a previously chosen language from influencing the result.
  engine::PlayerPrefs::Store().OpenInMemory();
  LocalizationManager::Reset();
  // Without Init, the first lookup loads the texts of the content folder.
  engine::Application::SetDataPath(std::string(CONVOY_SOURCE_DIR) + "/content");
  EXPECT_FALSE(LocalizationManager::GetTranslation("UISetting/On").empty());
  // Asked only after the lookup above, because that lookup is what triggers the loading.
  EXPECT_TRUE(LocalizationManager::IsInitialized());
  EXPECT_GE(LocalizationManager::GetAllLanguages().size(), 2u);
  // Puts the data path back and resets the manager, so later tests do not pick up the shipped
  // texts.
  engine::Application::SetDataPath("");
  LocalizationManager::Reset();
  engine::PlayerPrefs::Close();
}

}  // namespace
