#pragma once
// Fixed product constants, Windows facts and clock for backup tests, so that
// a pair written by the tests is the same on every machine.

#include <string>
#include <vector>

#include "platform/system.h"

namespace regscrub_test {

// 17:05:09 on Friday, 19 September 2008.
inline constexpr platform::LocalTime kFixTime{2008, 9, 19, 17, 5, 9, 5};

// Sets regscrub's product constants and a fixed English Windows XP SP3.
void UseFixedFacts();
void RestoreFacts();

std::vector<std::byte> ReadBytes(const std::wstring& path);
std::string AsText(const std::vector<std::byte>& bytes);

}  // namespace regscrub_test
