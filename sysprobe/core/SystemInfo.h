#pragma once
// The facts of the System Info tab as texts: the DirectX name, the screen
// mode, the Windows version, memory figures, registry values, and the
// fourteen-line report.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/probe.h"
#include "platform/winfacts.h"
#include "sysprobe/core/NumberText.h"

struct DirectXRow {
  std::wstring_view stored;  // the version text that Windows stores
  std::wstring_view name;
};
// Compared whole and with case, in this order.
inline constexpr DirectXRow kDirectXVersions[] = {
    {L"4.02.0095", L"1.0"},      {L"4.03.00.1096", L"2.0"},   {L"4.04.0068", L"3.0"},
    {L"4.04.0069", L"3.0"},      {L"4.05.00.0155", L"5.0"},   {L"4.05.01.1721", L"5.0"},
    {L"4.05.01.1998", L"5.0"},   {L"4.06.02.0436", L"6.0"},   {L"4.07.00.0700", L"7.0"},
    {L"4.07.00.0716", L"7.0a"},  {L"4.08.00.0400", L"8.0"},   {L"4.08.01.0881", L"8.1"},
    {L"4.08.01.0810", L"8.1"},   {L"4.09.0000.0900", L"9.0"}, {L"4.09.0000.0901", L"9.0a"},
    {L"4.09.0000.0902", L"9.0b"}, {L"4.09.00.0904", L"9.0c"},
};
// The name of a stored version text; empty when the table lacks it.
std::wstring DirectXName(std::wstring_view stored);
// The installed DirectX's name from HKLM\SOFTWARE\Microsoft\DirectX.
std::wstring GetDirectXVersion();

// A value given as one path: root name, key path and value name joined by
// backslashes ("HKEY_CURRENT_USER\Printers\DeviceOld"). Strings as stored,
// numbers in decimal; empty text when it cannot be read or has no text form.
std::wstring ReadRegistryValue(std::wstring_view path);

// "1024 x  768  True Color     60 Hz"; the error sentence when the display
// query failed.
std::wstring ScreenModeText(const std::optional<platform::DisplayMode>& mode);
// "Windows NT 5.1", "Windows 98"; nullopt for a combination it does not
// know (the label keeps its earlier text).
std::optional<std::wstring> WindowsText(const platform::WindowsVersion& version);
// Paging-file figures: KB grouped by thousands, then " Kbyte".
std::wstring PagingText(std::uint64_t bytes, const NumberFormat& format);
// Physical-memory figures: KB as a general number, then " KB".
std::wstring MemoryText(std::uint64_t bytes, const NumberFormat& format);

// The fourteen rows of the tab, top to bottom: caption and value.
struct InfoRow {
  std::wstring caption, value;
};
using InfoRows = std::array<InfoRow, 14>;
// The report's lines: caption, a space, value; rows 1 to 9, 12 to 14, 10, 11.
std::vector<std::wstring> SystemInfoReportLines(const InfoRows& rows);
