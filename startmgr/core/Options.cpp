/*
 * Translates between the INI file's texts and the Values struct. Read supplies a default for each
 * key that is missing, and Write stores the whole struct at once, so a caller that changes one
 * option should start from a Read. RunBefore is a mark outside Values; Write leaves it alone.
 */
#include "startmgr/core/Options.h"

#include "common/modLanguage.h"

namespace Options {

namespace {

// A flag is on when its text reads as the number 1.
bool flag(const IniContents& ini, const wchar_t* section, const wchar_t* key, const wchar_t* def) {
  return modLanguage::LenientNumber(ini.Value(section, key, def)) == 1;
}

const wchar_t* text(bool on) { return on ? L"1" : L"0"; }

}  // namespace

Values Read(const IniFile& ini) { return Read(ini.Read()); }

Values Read(const IniContents& ini) {
  Values v;
  v.Alert = flag(ini, L"Other", L"Alert", L"1");
  v.Run = flag(ini, L"Other", L"Run", L"1");
  // Kept as text and interpreted only by RefreshInterval, so an odd entry goes back unchanged on
  // saving.
  v.Speed = ini.Value(L"Other", L"Speed", L"5000");
  v.SecurityCreation = flag(ini, L"Security", L"Creation", L"0");
  v.SecurityDeletion = flag(ini, L"Security", L"Deletion", L"0");
  v.SecurityModification = flag(ini, L"Security", L"Modification", L"0");
  v.ColumnHeaders = flag(ini, L"ListView", L"ColumnHeaders", L"1");
  v.BorderStyle = ini.Value(L"ListView", L"BorderStyle", L"Fixed Single");
  v.Appearance = ini.Value(L"ListView", L"Appearance", L"3D");
  v.TabStyle = ini.Value(L"TabStrip", L"Style", L"Tabs");
  return v;
}

bool Write(IniFile& ini, const Values& v) {
  // One call for all four sections means one rewrite: the options are stored together or not at
  // all.
  return ini.WriteSections({{L"Security",
                             {{L"Creation", text(v.SecurityCreation)},
                              {L"Deletion", text(v.SecurityDeletion)},
                              {L"Modification", text(v.SecurityModification)}}},
                            {L"ListView",
                             {{L"ColumnHeaders", text(v.ColumnHeaders)},
                              {L"BorderStyle", v.BorderStyle},
                              {L"Appearance", v.Appearance}}},
                            {L"Other", {{L"Run", text(v.Run)}, {L"Alert", text(v.Alert)}, {L"Speed", v.Speed}}},
                            {L"TabStrip", {{L"Style", v.TabStyle}}}});
}

std::optional<int> RefreshInterval(const std::wstring& speed) {
  // The case counts here: "none" falls through to the digit test and gives 5000.
  if (speed == L"NONE") return std::nullopt;
  // At most five digits get past this, so stoi sees no more than 99999 and can neither throw nor
  // overflow. A sign or a blank also leads to the default.
  if (speed.empty() || speed.size() > 5 || speed.find_first_not_of(L"0123456789") != std::wstring::npos) return 5000;
  // "00750" gives 750, while "499" and "40000" lie outside the range and give 5000.
  int ms = std::stoi(speed);
  // A shorter interval would reread the Run key so often that the window
  // could hardly be used; it takes the default.
  return ms >= kMinRefreshMs && ms <= 32767 ? ms : 5000;
}

bool RunBefore(const IniFile& ini) { return ini.ReadValue(L"Other", L"RunBefore", L"NO") == L"YES"; }

void MarkRunBefore(IniFile& ini) { ini.WriteValue(L"Other", L"RunBefore", L"YES"); }

}  // namespace Options
