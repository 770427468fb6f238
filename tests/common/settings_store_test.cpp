// The per-user settings store, the start-up language choice built on it,
// and the small shell and sound helpers.

#include <gtest/gtest.h>

#include <cwchar>

#include "common/LanguageChoice.h"
#include "common/PlaySoundsM.h"
#include "common/SettingsStore.h"
#include "platform/ui.h"
#include "support/scratch.h"

using namespace SettingsStore;

namespace {
// Keeps the real language setting of the account the tests run under.
struct KeepLanguageSetting {
  std::wstring saved = GetSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"\x1");
  ~KeepLanguageSetting() {
    if (saved == L"\x1")
      DeleteSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey);
    else
      SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, saved);
  }
};
}  // namespace

TEST(SettingsStore, ReadWriteAndApplicationCase) {
  EXPECT_EQ(GetSetting(L"ZtTestApp", L"Sec", L"Key", L"dflt"), L"dflt");
  ASSERT_TRUE(SaveSetting(L"ZtTestApp", L"Sec", L"Key", L"value"));
  EXPECT_EQ(GetSetting(L"zttestapp", L"SEC", L"Key", L"dflt"), L"value");
  EXPECT_FALSE(SaveSetting(L"..\\Escape", L"Sec", L"Key", L"x"));
  EXPECT_FALSE(SaveSetting(L"ZtTestApp", L"a\\b", L"Key", L"x"));
  EXPECT_EQ(GetSetting(L"ZtTestApp\\Sec", L"x", L"Key", L"dflt"), L"dflt");
  EXPECT_TRUE(DeleteSetting(L"ZtTestApp", L"Sec", L"Key"));
  EXPECT_EQ(GetSetting(L"ZtTestApp", L"Sec", L"Key", L"dflt"), L"dflt");
  platform::registry().deleteKey(platform::kHkeyCurrentUser, std::wstring(kRoot) + L"\\ZtTestApp\\Sec");
  platform::registry().deleteKey(platform::kHkeyCurrentUser, std::wstring(kRoot) + L"\\ZtTestApp");
}

TEST(LanguageChoice, FileNamesThatLeaveTheLangFolderAreMissing) {
  struct Row {
    const wchar_t* name;
    bool plain;
  } rows[] = {{L"English.lng", true}, {L"..\\x.lng", false}, {L"sub\\x.lng", false}, {L"C:x.lng", false},
              {L"a/b.lng", false},    {L"..", false},        {L"", false},           {L"Deutsch v1.2.lng", true}};
  for (auto& r : rows) {
    SCOPED_TRACE(std::string(r.name, r.name + std::wcslen(r.name)));
    std::wstring path = LanguageChoice::LanguageFilePath(L"C:\\P", r.name);
    EXPECT_EQ(!path.empty(), r.plain);
    if (r.plain) {
      EXPECT_EQ(path, L"C:\\P\\Lang\\" + std::wstring(r.name));
    }
  }
}

TEST(LanguageChoice, StartupWritesTheDefaultAndReportsFailure) {
  KeepLanguageSetting keep;
  DeleteSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey);
  std::vector<platform::MessageBoxRequest> shown;
  platform::setMessageBoxHook([&](const platform::MessageBoxRequest& r) {
    shown.push_back(r);
    return platform::kIdOk;
  });
  std::wstring loaded;
  auto load = [&](std::wstring_view path) {
    loaded = path;
    return path.ends_with(L"English.lng") ? 0 : 1;
  };
  EXPECT_EQ(LanguageChoice::LoadStartupLanguage(L"C:\\P", load, [] { return L"failed 137"; }), 0);
  EXPECT_EQ(loaded, L"C:\\P\\Lang\\English.lng");
  EXPECT_EQ(GetSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey), L"English.lng");
  EXPECT_TRUE(shown.empty());

  SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"..\\..\\evil.lng");
  EXPECT_EQ(LanguageChoice::LoadStartupLanguage(L"C:\\P", load, [] { return L"failed 137"; }), 1);
  EXPECT_EQ(loaded, L"") << "the loader gets no path outside Lang";
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, L"failed 137");
  EXPECT_EQ(shown[0].style, platform::kMbOk | platform::kMbIconError);
  EXPECT_EQ(GetSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey), L"..\\..\\evil.lng");

  // No entry 137 to show (nothing was loaded): the box still names the file.
  SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"Gone.lng");
  EXPECT_EQ(LanguageChoice::LoadStartupLanguage(L"C:\\P", load, [] { return L""; }), 1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].text.find(L"\"Gone.lng\""), std::wstring::npos);
  platform::setMessageBoxHook({});
}

// A failed load that left entry 137 empty (a missing file) still gives a
// message, one that names the chosen file; a loaded entry 137 is used as is.
TEST(LanguageChoice, FailureTextIsNeverBlank) {
  KeepLanguageSetting keep;
  SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"Missing.lng");
  std::vector<std::wstring> table(1000);
  std::wstring text = LanguageChoice::FailureText(table);
  EXPECT_NE(text.find(L"\"Missing.lng\""), std::wstring::npos) << testing::PrintToString(text);
  EXPECT_NE(LanguageChoice::FailureText({}), L"");
  table[137] = L"Could not load the language";
  EXPECT_EQ(LanguageChoice::FailureText(table), L"Could not load the language");
}
