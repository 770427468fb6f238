#pragma once
// Which language-table entries regscrub's scan window and popup menus show,
// control by control. The windows walk these tables when they load and
// when the language changes.

#include <functional>
#include <string>
#include <string_view>

namespace modLanguage {

struct ControlTexts {
  const wchar_t* control;
  int caption;           // entry number
  int tip = 0;           // entry number of the tool tip; 0 for none
  bool colon = false;    // the caption is followed by ":"
};

// In the order in which they are set.
inline constexpr ControlTexts kScanFormTexts[] = {
    {L"NFNoteL", 65},        {L"HomeCB", 52, 66},      {L"NextCB", 67, 68},        {L"FinishCB", 69, 70},
    {L"CheckAllLCB", 71},    {L"UnCheckAllLCB", 73, 74}, {L"FinishLCB", 75, 76},   {L"ScannedItemsL", 77},
    {L"StaticsL", 78},       {L"TotalScanL", 79},      {L"TotalErrorsL", 80},      {L"IrnoredErrorsL", 81},
    {L"FailFixedL", 82},     {L"FixedErrorsL", 83},    {L"NotFixedErrorsL", 84},   {L"HighDamINDL", 85},
    {L"MedDamINDL", 86},     {L"LowDamINDL", 87},      {L"ShutDownCh", 88, 89},    {L"PlayGameCB", 92, 99},
    {L"StopScanCB", 93, 97}, {L"StartScanCB", 95, 98}, {L"FixProblemCB", 96, 100}, {L"CurrentProcessL", 25, 0, true},
    {L"SysStartUPTitL", 1024}, {L"SharedDllsTitL", 1025}, {L"InstallTitL", 1026},  {L"AddRemoveTitL", 1027},
    {L"FileExtTitL", 1028},  {L"FontsTitL", 1029},     {L"HelpTitL", 1030},        {L"AppPathTitL", 1031},
    {L"AppEventsTitL", 1032}, {L"SharedToolsTitL", 1033}, {L"ShellFoldersTitL", 1034}, {L"AxtiveXTitL", 1035},
    {L"SoftwareLocationTitL", 1011},
};

inline constexpr ControlTexts kMenuFormTexts[] = {
    {L"OptionsMC", 50},    {L"CheckKeyMC", 45},   {L"UnCheckKeyMC", 46},  {L"CheckAllMC", 47},
    {L"UnCheckAllMC", 48}, {L"RegEditKeyMC", 49}, {L"RegEditKeySPMC", 49},
};

// Hands each control its caption and tip (empty when it has none) from
// regscrub's language table.
using SetTexts = std::function<void(std::wstring_view control, const std::wstring& caption, const std::wstring& tip)>;
void ApplyScanFormLanguage(const SetTexts& set);
void ApplyMenuFormLanguage(const SetTexts& set);

}  // namespace modLanguage
