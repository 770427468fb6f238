#pragma once
// Facts of the machine and the running process that the privacy programs
// show: the computer's and the user's names, environment variables of the
// process, the program's own path and the local time zone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Environment {
 public:
  virtual ~Environment() = default;
  virtual std::optional<std::wstring> computerName() = 0;
  virtual std::optional<std::wstring> userName() = 0;
  // Every %NAME% replaced by the variable's value; a reference to a
  // variable that does not exist stays as written. nullopt on failure.
  virtual std::optional<std::wstring> expand(std::wstring_view text) = 0;
  // Sets (or with nullopt removes) a variable of this process only.
  virtual bool setVariable(std::wstring_view name, std::optional<std::wstring_view> value) = 0;
  // The full path of the running program's file.
  virtual std::optional<std::wstring> modulePath() = 0;
  // A FILETIME in UTC as the local time's FILETIME.
  virtual std::uint64_t utcToLocal(std::uint64_t fileTime) = 0;
};

Environment& environment();
void setEnvironment(Environment* replacement);  // nullptr restores the default

}  // namespace platform
