#pragma once
// The Computer Profile list: 63 lines of "label, spaces, '= ', value", with
// labels from the language table and values from the facts object, and the
// text report that saves it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sysprobe/core/GetInfomation.h"

// The uptime in whole minutes, halves to the even number.
std::uint64_t UptimeMinutes(std::uint64_t milliseconds);

// The profile lines in list order. A line whose value cannot be read (the
// computer name or the system folder) is left out.
std::vector<std::wstring> ProfileLines(const std::vector<std::wstring>& lang, const GetInfomation& facts,
                                       std::uint64_t uptimeMs, const std::optional<std::wstring>& computerName);

// A report: every line followed by CR LF, nothing before or after.
std::wstring ReportText(const std::vector<std::wstring>& lines);
