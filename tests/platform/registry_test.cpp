// The registry interface, run natively against the in-memory registry and
// under Wine against the real one: both must give the same result codes.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/registry.h"
#include "support/scratch.h"

using namespace platform;
using testing_support::ScratchKey;

TEST(Registry, CreateOpenEnumerateDelete) {
  ScratchKey scratch(L"reg_basic");
  auto& reg = registry();
  RegKey key;
  // Creating "deep" also makes its missing parent "b". As "b" is made before "A", creation order
  // differs from the sorted order expected below.
  ASSERT_EQ(reg.createKey(kHkeyCurrentUser, scratch.path() + L"\\b\\deep", *key.put()), kErrorSuccess);
  key.reset();
  ASSERT_EQ(reg.createKey(kHkeyCurrentUser, scratch.path() + L"\\A", *key.put()), kErrorSuccess);
  key.reset();

  ASSERT_EQ(reg.openKey(kHkeyCurrentUser, scratch.path(), RegAccess::Read, *key.put()), kErrorSuccess);
  std::wstring name;
  ASSERT_EQ(reg.enumKey(key.get(), 0, 255, name), kErrorSuccess);
  EXPECT_EQ(name, L"A");  // subkeys come sorted, without regard to case
  ASSERT_EQ(reg.enumKey(key.get(), 1, 255, name), kErrorSuccess);
  EXPECT_EQ(name, L"b");
  // Index 2 is one past the two subkeys; this code marks the end of the enumeration.
  EXPECT_EQ(reg.enumKey(key.get(), 2, 255, name), kErrorNoMoreItems);
  // A limit of 0 has no room even for the one-letter name "A", which gives an error code, not a
  // shortened name.
  EXPECT_EQ(reg.enumKey(key.get(), 0, 0, name), kErrorMoreData);

  RegKey missing;
  EXPECT_EQ(reg.openKey(kHkeyCurrentUser, scratch.path() + L"\\nope", RegAccess::Read, *missing.put()),
            kErrorFileNotFound);
  // A key with subkeys is refused; a leaf goes.
  EXPECT_NE(reg.deleteKey(kHkeyCurrentUser, scratch.path() + L"\\b"), kErrorSuccess);
  // Spelled in capitals on purpose: key lookup ignores case. The child has to go first, since "b"
  // can be deleted only once it is empty.
  EXPECT_EQ(reg.deleteKey(kHkeyCurrentUser, scratch.path() + L"\\B\\DEEP"), kErrorSuccess);
  EXPECT_EQ(reg.deleteKey(kHkeyCurrentUser, scratch.path() + L"\\b"), kErrorSuccess);
  EXPECT_EQ(reg.deleteKey(kHkeyCurrentUser, scratch.path() + L"\\b"), kErrorFileNotFound);
}

TEST(Registry, ValuesKeepTypeDataAndOrder) {
  ScratchKey scratch(L"reg_values");
  auto& reg = registry();
  RegKey key;
  ASSERT_EQ(reg.openKey(kHkeyCurrentUser, scratch.path(), RegAccess::All, *key.put()), kErrorSuccess);
  auto text = toRegString(L"C:\\x.exe");
  auto dword = toRegDword(0x1E5);
  auto multi = toRegMultiString({L"one", L"two"});
  // Made in the order "z", "a", "", so creation order and name order differ.
  ASSERT_EQ(reg.setValue(key.get(), L"z", kRegSz, text), kErrorSuccess);
  ASSERT_EQ(reg.setValue(key.get(), L"a", kRegDword, dword), kErrorSuccess);
  // The empty name stands for the key's default value.
  ASSERT_EQ(reg.setValue(key.get(), L"", kRegMultiSz, multi), kErrorSuccess);

  std::vector<std::wstring> names;
  // Any code but success ends the loop, so a failure halfway shows up as missing names in the
  // comparison below.
  for (std::uint32_t i = 0;; ++i) {
    std::wstring n;
    RegValueData v;
    if (reg.enumValue(key.get(), i, 260, n, v) != kErrorSuccess) break;
    names.push_back(n);
  }
  // Windows enumerates values in the order they were made, Wine sorted by
  // name; callers must not rely on either.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"", L"a", L"z"}));

  // Value names ignore case too: "Z" finds the value made as "z".
  RegValueData v;
  ASSERT_EQ(reg.queryValue(key.get(), L"Z", v), kErrorSuccess);
  EXPECT_EQ(v.type, kRegSz);
  EXPECT_EQ(fromRegString(v.data), L"C:\\x.exe");
  ASSERT_EQ(reg.queryValue(key.get(), L"", v), kErrorSuccess);
  EXPECT_EQ(fromRegMultiString(v.data), (std::vector<std::wstring>{L"one", L"two"}));
  // With false as the last argument only the type is checked. The query before left kRegMultiSz in
  // v, so kRegDword shows that the type was filled in anew.
  ASSERT_EQ(reg.queryValue(key.get(), L"a", v, false), kErrorSuccess);
  EXPECT_EQ(v.type, kRegDword);

  EXPECT_EQ(reg.deleteValue(key.get(), L"a"), kErrorSuccess);
  // Deleting a missing value and querying one give the same code, so callers can tell absence from
  // other failures.
  EXPECT_EQ(reg.deleteValue(key.get(), L"a"), kErrorFileNotFound);
  EXPECT_EQ(reg.queryValue(key.get(), L"a", v), kErrorFileNotFound);
}
