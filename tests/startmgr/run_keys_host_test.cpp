// The Run key that cannot be read: no rows of any other key, and no edit.
// The Run key that is not there: no rows, and the first new entry makes it.

#include <gtest/gtest.h>

#include "platform/host.h"
#include "startmgr/core/RunKeys.h"

using namespace platform;

TEST(RunKeysHost, AKeyThatCannotBeReadListsNothing) {
  auto& reg = host::memoryRegistry();
  reg.clear();
  RegKey user, machine;
  // Both keys must exist first, so that the failure below comes from denied access and not from a
  // missing key.
  ASSERT_EQ(registry().createKey(kHkeyCurrentUser, RunKeys::kRunPath, *user.put()), kErrorSuccess);
  ASSERT_EQ(registry().createKey(kHkeyLocalMachine, RunKeys::kRunPath, *machine.put()), kErrorSuccess);
  // An entry under the user's root only: it would show up if the machine listing fell back to
  // another key.
  registry().setValue(user.get(), L"Mine", kRegSz, toRegString(L"mine.exe"));
  reg.denyAccess(kHkeyLocalMachine, RunKeys::kRunPath);
  auto listing = RunKeys::ListEntries(kHkeyLocalMachine);
  EXPECT_FALSE(listing.Readable());
  EXPECT_EQ(listing.Result, kErrorAccessDenied);
  EXPECT_TRUE(listing.Entries.empty());
  auto created = RunKeys::CreateEntry(kHkeyLocalMachine, L"X", L"x.exe");
  // The edit reports its own kind of failure and passes the registry's code along with it.
  EXPECT_EQ(created.Error, RunKeys::EditError::WriteFailed);
  EXPECT_EQ(created.Code, kErrorAccessDenied);
  EXPECT_EQ(RunKeys::DeleteEntry(kHkeyLocalMachine, L"X").Error, RunKeys::EditError::DeleteFailed);
  reg.denyAccess(kHkeyLocalMachine, RunKeys::kRunPath, false);
  // Still one entry: the refused creation of X did not land under the user's root.
  EXPECT_EQ(RunKeys::ListEntries(kHkeyCurrentUser).Entries.size(), 1u);
}

TEST(RunKeysHost, AMissingKeyListsNoEntriesAndTheFirstNewOneMakesIt) {
  auto& reg = host::memoryRegistry();
  reg.clear();
  auto listing = RunKeys::ListEntries(kHkeyCurrentUser);
  // A missing key counts as readable and empty, unlike a denied one, so callers can tell "no
  // entries" from "not known".
  EXPECT_TRUE(listing.Readable());
  EXPECT_TRUE(listing.Entries.empty());
  // Nothing to delete is a success, even when the key itself is missing.
  EXPECT_EQ(RunKeys::DeleteEntry(kHkeyCurrentUser, L"X").Error, RunKeys::EditError::None);
  EXPECT_EQ(RunKeys::CreateEntry(kHkeyCurrentUser, L"Tool", L"tool.exe").Error, RunKeys::EditError::None);
  listing = RunKeys::ListEntries(kHkeyCurrentUser);
  ASSERT_EQ(listing.Entries.size(), 1u);
  EXPECT_EQ(listing.Entries[0].Name, L"Tool");
  EXPECT_EQ(listing.Entries[0].Command, L"tool.exe");
}
