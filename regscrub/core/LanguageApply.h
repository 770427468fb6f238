#pragma once
// Which language-table entries regscrub's scan window and popup menus show,
// control by control. The windows walk these tables when they load and
// when the language changes, and map each target to their typed member.

#include <functional>
#include <string>
#include <string_view>

namespace modLanguage {

// The controls and menu items that take a text. The scan window's report
// rows and category titles stand in the order of the window's own rows.
enum class TextTarget {
  // The scan window.
  NFNoteL, HomeCB, NextCB, FinishCB, CheckAllLCB, UnCheckAllLCB, FinishLCB, ScannedItemsL, StaticsL,
  TotalScanL, TotalErrorsL, IrnoredErrorsL, FailFixedL, FixedErrorsL, NotFixedErrorsL,
  HighDamINDL, MedDamINDL, LowDamINDL, ShutDownCh, PlayGameCB, StopScanCB, StartScanCB, FixProblemCB,
  CurrentProcessL,
  SysStartUPTitL, SharedDllsTitL, InstallTitL, AddRemoveTitL, FileExtTitL, FontsTitL, HelpTitL, AppPathTitL,
  AppEventsTitL, SharedToolsTitL, ShellFoldersTitL, AxtiveXTitL, SoftwareLocationTitL,
  // The popup menus of its lists.
  OptionsMC, CheckKeyMC, UnCheckKeyMC, CheckAllMC, UnCheckAllMC, RegEditKeyMC, RegEditKeySPMC,
};

struct ControlTexts {
  TextTarget target;
  const wchar_t* control;  // the target's name, for messages and tests
  int caption;             // entry number
  int tip = 0;             // entry number of the tool tip; 0 for none
  bool colon = false;      // the caption is followed by ":"
};

#define REGSCRUB_TEXTS(name, ...) ControlTexts{TextTarget::name, L"" #name, __VA_ARGS__}
// In the order in which they are set.
inline constexpr ControlTexts kScanFormTexts[] = {
    REGSCRUB_TEXTS(NFNoteL, 65),         REGSCRUB_TEXTS(HomeCB, 52, 66),       REGSCRUB_TEXTS(NextCB, 67, 68),
    REGSCRUB_TEXTS(FinishCB, 69, 70),    REGSCRUB_TEXTS(CheckAllLCB, 71),      REGSCRUB_TEXTS(UnCheckAllLCB, 73, 74),
    REGSCRUB_TEXTS(FinishLCB, 75, 76),   REGSCRUB_TEXTS(ScannedItemsL, 77),    REGSCRUB_TEXTS(StaticsL, 78),
    REGSCRUB_TEXTS(TotalScanL, 79),      REGSCRUB_TEXTS(TotalErrorsL, 80),     REGSCRUB_TEXTS(IrnoredErrorsL, 81),
    REGSCRUB_TEXTS(FailFixedL, 82),      REGSCRUB_TEXTS(FixedErrorsL, 83),     REGSCRUB_TEXTS(NotFixedErrorsL, 84),
    REGSCRUB_TEXTS(HighDamINDL, 85),     REGSCRUB_TEXTS(MedDamINDL, 86),       REGSCRUB_TEXTS(LowDamINDL, 87),
    REGSCRUB_TEXTS(ShutDownCh, 88, 89),  REGSCRUB_TEXTS(PlayGameCB, 92, 99),   REGSCRUB_TEXTS(StopScanCB, 93, 97),
    REGSCRUB_TEXTS(StartScanCB, 95, 98), REGSCRUB_TEXTS(FixProblemCB, 96, 100), REGSCRUB_TEXTS(CurrentProcessL, 25, 0, true),
    REGSCRUB_TEXTS(SysStartUPTitL, 1024), REGSCRUB_TEXTS(SharedDllsTitL, 1025), REGSCRUB_TEXTS(InstallTitL, 1026),
    REGSCRUB_TEXTS(AddRemoveTitL, 1027), REGSCRUB_TEXTS(FileExtTitL, 1028),   REGSCRUB_TEXTS(FontsTitL, 1029),
    REGSCRUB_TEXTS(HelpTitL, 1030),      REGSCRUB_TEXTS(AppPathTitL, 1031),   REGSCRUB_TEXTS(AppEventsTitL, 1032),
    REGSCRUB_TEXTS(SharedToolsTitL, 1033), REGSCRUB_TEXTS(ShellFoldersTitL, 1034), REGSCRUB_TEXTS(AxtiveXTitL, 1035),
    REGSCRUB_TEXTS(SoftwareLocationTitL, 1011),
};

inline constexpr ControlTexts kMenuFormTexts[] = {
    REGSCRUB_TEXTS(OptionsMC, 50),    REGSCRUB_TEXTS(CheckKeyMC, 45),   REGSCRUB_TEXTS(UnCheckKeyMC, 46),
    REGSCRUB_TEXTS(CheckAllMC, 47),   REGSCRUB_TEXTS(UnCheckAllMC, 48), REGSCRUB_TEXTS(RegEditKeyMC, 49),
    REGSCRUB_TEXTS(RegEditKeySPMC, 49),
};
#undef REGSCRUB_TEXTS

// Hands each control its caption and tip (empty when it has none) from
// regscrub's language table.
using SetTexts = std::function<void(std::wstring_view control, const std::wstring& caption, const std::wstring& tip)>;
void ApplyScanFormLanguage(const SetTexts& set);
void ApplyMenuFormLanguage(const SetTexts& set);
// The same, by target: what the windows use.
using SetTargetTexts = std::function<void(TextTarget target, const std::wstring& caption, const std::wstring& tip)>;
void ApplyScanFormTexts(const SetTargetTexts& set);
void ApplyMenuFormTexts(const SetTargetTexts& set);

}  // namespace modLanguage
