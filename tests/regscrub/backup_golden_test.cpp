// The backup pair, byte for byte, against committed files. Set
// SUITE_UPDATE_GOLDEN=1 to rewrite them after a deliberate format change,
// and read the difference before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "fixture.h"
#include "platform/host.h"
#include "regscrub/backup/RegBackUPCM.h"
#include "support/scratch.h"

using namespace platform;
using regscrub_test::AsText;
using regscrub_test::ReadBytes;

namespace {

// The six texts of one backup entry, in the order the test hands them to the writer. They point at
// string literals, so nothing here is owned or freed.
struct Entry {
  const wchar_t *risk, *root, *key, *name, *data, *problem;
};

// One backup to write; name is also the stem of its two golden files, so it must be unique and
// valid in a file name.
struct GoldenCase {
  const char* name;
  std::vector<Entry> entries;
  const wchar_t* registry = nullptr;  // REGEDIT4 text loaded before the entries are added
};

// Most cases run on an empty registry, so the writer has only the entry texts to go by.
// typed_values loads real values first, because a text such as 485 does not tell that the value is
// a dword (0x1e5 = 256 + 224 + 5).
const GoldenCase kCases[] = {
    {"no_entries", {}},
    {"default_value",
     {{L"High", L"HKEY_CURRENT_USER", L"Software\\X", L"@", L"C:\\Program Files\\X\\x.exe", L"Invalid Application Path"}}},
    {"data_is_at", {{L"Low", L"HKEY_CURRENT_USER", L"Software\\X", L"Sound", L"@", L"Application Events"}}},
    {"quotes_and_backslashes",
     {{L"Medium", L"HKEY_LOCAL_MACHINE", L"Software\\Q", L"say \"hi\"", L"C:\\a \"b\"\\c.dll", L"Shared DLLs"}}},
    {"two_entries_one_key",
     {{L"High", L"HKEY_CURRENT_USER", L"Software\\Two", L"First", L"C:\\one.exe", L"Startup"},
      {L"High", L"HKEY_CURRENT_USER", L"Software\\Two", L"Second", L"C:\\two.exe", L"Startup"}}},
    {"empty_name_and_data", {{L"Low", L"HKEY_CLASSES_ROOT", L".zzq", L"", L"", L"File Extensions"}}},
    {"typed_values",
     {{L"High", L"HKEY_CURRENT_USER", L"Software\\Typed", L"", L"C:\\t.exe", L"Startup"},
      {L"High", L"HKEY_CURRENT_USER", L"Software\\Typed", L"Path", L"%SystemRoot%\\t.exe", L"Startup"},
      {L"Low", L"HKEY_CURRENT_USER", L"Software\\Typed", L"List", L"a b", L"Startup"},
      {L"Low", L"HKEY_CURRENT_USER", L"Software\\Typed", L"Count", L"485", L"Startup"}},
     L"REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Typed]\r\n@=\"C:\\\\t.exe\"\r\n"
     L"\"Path\"=hex(2):25,53,79,73,74,65,6d,52,6f,6f,74,25,5c,74,2e,65,78,65,00\r\n"
     L"\"List\"=hex(7):61,00,62,00,00\r\n\"Count\"=dword:000001e5\r\n"},
};

// Binary mode keeps the \r\n line ends as they are on disk. A file that cannot be opened gives an
// empty string, so a forgotten golden file shows up as a mismatch.
std::string readGolden(const std::string& file) {
  std::ifstream in(std::string(GOLDEN_DIR) + "/" + file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeGolden(const std::string& file, const std::string& bytes) {
  std::ofstream out(std::string(GOLDEN_DIR) + "/" + file, std::ios::binary);
  out << bytes;
}

}  // namespace

// Writes each case into its own scratch folder at a fixed time and compares both files of the pair
// with the golden ones.
TEST(BackupGolden, PairMatchesCommittedFiles) {
  regscrub_test::UseFixedFacts();
  host::fakeSystem().setLocalTime(regscrub_test::kFixTime);
  // Only the presence of the variable counts: setting it to 0 also rewrites the files.
  const bool update = std::getenv("SUITE_UPDATE_GOLDEN") != nullptr;
  for (auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the types loaded for one cannot change the files of another.
    host::memoryRegistry().clear();
    if (c.registry) {
      ASSERT_TRUE(host::memoryRegistry().loadText(c.registry));
    }
    testing_support::ScratchFolder folder(L"golden");
    RegBackUPCM writer;
    writer.FilePath(RegBackUPCM::BackupPath(folder.path(), regscrub_test::kFixTime));
    for (auto& e : c.entries) {
      writer.AddNew_Risk_Level(e.risk);
      writer.AddNew_HKEY_Root(e.root);
      writer.AddNew_Sub_Key(e.key);
      writer.AddNew_Value_Name(e.name);
      writer.AddNew_Value_Data(e.data);
      writer.AddNew_Error_Description(e.problem);
    }
    ASSERT_TRUE(writer.DoBackUP());
    // Spelled out instead of taken from WrittenPath, so a change in the naming fails here too. It
    // has to agree with kFixTime.
    const std::wstring base = folder.path() + L"\\Backup (2008-09-19 17,05,09)";
    for (auto ext : {".reg", ".qxreg"}) {
      std::string got = AsText(ReadBytes(base + std::wstring(ext, ext + std::strlen(ext))));
      std::string file = std::string(c.name) + ext;
      // The rewrite comes before the comparison, which then reads back the bytes just written.
      if (update) writeGolden(file, got);
      EXPECT_EQ(got, readGolden(file)) << file;
    }
  }
  host::memoryRegistry().clear();
  regscrub_test::RestoreFacts();
}
