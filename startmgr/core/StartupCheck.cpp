/*
 * Compares the readable Run keys with the stored snapshot and updates that snapshot with their
 * present entries. SaveSnapshot writes to the very sections that NewEntries compares against, so
 * new entries must be asked for before saving.
 */
#include "startmgr/core/StartupCheck.h"

#include "startmgr/core/RunKeys.h"
#include "startmgr/core/Snapshot.h"

namespace StartupCheck {

std::vector<std::wstring> NewEntries(const IniFile& ini) {
  std::vector<std::wstring> found;
  const IniContents contents = ini.Read();
  for (int tab : {1, 2}) {
    auto listing = RunKeys::ListEntries(RunKeys::RootOfTab(tab));
    if (!listing.Readable()) continue;
    for (auto& name : Snapshot::NewEntries(contents, Snapshot::SectionOfTab(tab), listing.Entries))
      found.push_back(name);
  }
  return found;
}

std::wstring AlertText(const RangeLanguage::Table& lang, std::size_t count) {
  if (count == 1) return lang[330];
  return lang[331] + L" " + std::to_wstring(count) + L" " + lang[332];
}

bool SaveSnapshot(IniFile& ini) {
  std::vector<IniFile::Section> sections;
  for (int tab : {1, 2}) {
    auto listing = RunKeys::ListEntries(RunKeys::RootOfTab(tab));
    if (listing.Readable()) sections.push_back(Snapshot::Keys(Snapshot::SectionOfTab(tab), listing.Entries));
  }
  // With neither key readable nothing is written, and the result is still true.
  return sections.empty() || ini.WriteSections(sections);
}

}  // namespace StartupCheck
