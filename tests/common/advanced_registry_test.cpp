// The registry access class, on a scratch key of the current user.

#include <gtest/gtest.h>

#include "common/AdvancedRegistryCM.h"
#include "platform/ui.h"
#include "support/boxes.h"
#include "support/scratch.h"

using testing_support::ScratchKey;

namespace {
// Sets a known default title, so that a test can check which title a message box falls back to.
struct Boxes : testing_support::MessageBoxes {
  Boxes() { platform::setDefaultMessageTitle(L"Test Title"); }
};
}  // namespace

// A path counts as malformed when it ends in a backslash or writes the root in lower case. Each
// such call shows one message with the path as it was given.
TEST(AdvancedRegistry, MalformedPathsShowTheMessageAndFail) {
  Boxes boxes;
  AdvancedRegistryCM reg;
  EXPECT_FALSE(reg.CreateKey(L"HKEY_CURRENT_USER\\Software\\"));
  EXPECT_FALSE(reg.GetStringValue(L"hkey_current_user\\Software", L"x").has_value());
  // An assertion that stops the test, because the lines below index the first box.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, L"Incorrect Format: \n\nHKEY_CURRENT_USER\\Software\\");
  EXPECT_EQ(boxes.shown[0].title, L"Test Title");
  EXPECT_EQ(boxes.shown[0].style, platform::kMbOk);
  // An unknown root fails without a message, with the empty result.
  EXPECT_FALSE(reg.GetStringValue(L"HKEY_NOWHERE\\Software", L"x").has_value());
  // A root name alone is not malformed either, so the count of boxes stays at two.
  EXPECT_FALSE(reg.KeyExist(L"HKEY_NOWHERE"));
  EXPECT_EQ(boxes.shown.size(), 2u);
}

// Walks one key through its life: refused before it exists, created twice, filled, read, emptied
// and deleted. The order matters, since each step relies on the state the one before it left.
TEST(AdvancedRegistry, StringValuesKeysAndDeletes) {
  Boxes boxes;
  ScratchKey scratch(L"advreg");
  const std::wstring key = scratch.fullPath() + L"\\Stats";
  AdvancedRegistryCM reg;
  EXPECT_FALSE(reg.SetStringValue(key, L"v", L"1"));  // never creates keys
  EXPECT_FALSE(reg.KeyExist(key));
  EXPECT_TRUE(reg.CreateKey(key));
  EXPECT_TRUE(reg.CreateKey(key));
  EXPECT_TRUE(reg.SetStringValue(key, L"v", L"1"));
  EXPECT_EQ(reg.GetStringValue(key, L"v"), L"1");
  // The empty name addresses the key's default value. Its leading blanks are gone when it is read
  // back.
  EXPECT_TRUE(reg.SetStringValue(key, L"", L"  padded"));
  EXPECT_EQ(reg.GetStringValue(key, L""), L"padded");
  // 254 characters is the longest string that reads back whole. One of 255 is still stored with
  // success, but reading it gives the text "Error".
  EXPECT_TRUE(reg.SetStringValue(key, L"long", std::wstring(254, L'x')));
  EXPECT_EQ(reg.GetStringValue(key, L"long"), std::wstring(254, L'x'));
  EXPECT_TRUE(reg.SetStringValue(key, L"long", std::wstring(255, L'x')));
  EXPECT_EQ(reg.GetStringValue(key, L"long"), L"Error");
  // A missing value or key also reads as the text "Error", unlike a malformed path or an unknown
  // root, which give no value at all.
  EXPECT_EQ(reg.GetStringValue(key, L"missing"), L"Error");
  EXPECT_EQ(reg.GetStringValue(key + L"\\Nope", L"v"), L"Error");
  EXPECT_TRUE(reg.KeyValueExist(key, L"v"));
  EXPECT_FALSE(reg.KeyValueExist(key, L"missing"));

  EXPECT_TRUE(reg.DeleteKeyValue(key, L"v"));
  // Deleting something that is already gone counts as success, for values, for values of a missing
  // key and for keys.
  EXPECT_TRUE(reg.DeleteKeyValue(key, L"v"));
  EXPECT_TRUE(reg.DeleteKeyValue(key + L"\\Nope", L"v"));
  EXPECT_TRUE(reg.CreateKey(key + L"\\Child"));
  EXPECT_FALSE(reg.DeleteKey(key));  // still has a subkey
  EXPECT_TRUE(reg.DeleteKey(key + L"\\Child"));
  EXPECT_TRUE(reg.DeleteKey(key));
  EXPECT_TRUE(reg.DeleteKey(key));
  // None of the failures above shows a message; in these tests only malformed paths do.
  EXPECT_TRUE(boxes.shown.empty());
}

// The same steps on the Net class, where deleting what is not there fails. Its existence checks
// have three answers: true, false, and nullopt when the key cannot be reached.
TEST(AdvancedRegistry, NetboostFlavourCountsMissingAsFailure) {
  Boxes boxes;
  ScratchKey scratch(L"advreg_net");
  const std::wstring key = scratch.fullPath() + L"\\Net";
  AdvancedRegistryNetCM reg;
  EXPECT_FALSE(reg.DeleteKey(key));
  EXPECT_FALSE(reg.DeleteKeyValue(key, L"v"));
  EXPECT_FALSE(reg.KeyExist(key).has_value());
  EXPECT_FALSE(reg.KeyValueExist(key, L"v").has_value());
  EXPECT_FALSE(reg.KeyExist(L"HKEY_NOWHERE\\x").has_value());
  ASSERT_TRUE(reg.CreateKey(key));
  EXPECT_EQ(reg.KeyExist(key), true);
  // With the key in place a missing value is a plain false; before the key was created the same
  // question gave nullopt.
  EXPECT_EQ(reg.KeyValueExist(key, L"v"), false);
  EXPECT_FALSE(reg.DeleteKeyValue(key, L"v"));
  ASSERT_TRUE(reg.SetStringValue(key, L"v", L"x"));
  EXPECT_EQ(reg.KeyValueExist(key, L"v"), true);
  EXPECT_TRUE(reg.DeleteKeyValue(key, L"v"));
  EXPECT_TRUE(reg.DeleteKey(key));
}
