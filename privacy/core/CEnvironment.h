#pragma once
// Facts of the machine and of the running program: computer and user name,
// Windows family, directories, the program's own path and environment
// variables. Failures are thrown as CEnvironmentError with a fixed number
// and (Spanish) description; showing them is the caller's business.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class CEnvironmentError : public std::runtime_error {
 public:
  CEnvironmentError(std::uint32_t number, std::wstring source, std::wstring description)
      : std::runtime_error("CEnvironment"), number(number), source(std::move(source)), description(std::move(description)) {}
  std::uint32_t number;
  std::wstring source;       // the program's name, ".CEnvironment"
  std::wstring description;
};

class CEnvironment {
 public:
  static constexpr std::uint32_t kErrExpand = 0x800443E5;
  static constexpr std::uint32_t kErrSetVariable = 0x800443E6;
  static constexpr std::uint32_t kErrVersion = 0x800443E7;
  static constexpr std::uint32_t kErrUnknownSystem = 0x800443E8;
  static constexpr std::uint32_t kErrComponent = 0x800443E9;

  std::wstring ComputerName() const;
  std::wstring Osname() const;
  std::wstring Path() const;
  // Without a trailing backslash.
  std::wstring SystemDirectory() const;
  // With the trailing backslash.
  std::wstring TempDirectory() const;
  std::wstring UserName() const;
  // 2 when the program's path, upper-cased, ends in "\" + `exeName` (which
  // is compared as given); 1 when it does not; 3 when the path is unknown.
  int VbAppRunMode(std::wstring_view exeName) const;
  std::wstring WindowsDirectory() const;
  // `text` with every %NAME% replaced by the variable's value.
  std::wstring GetEnvironmentVariable(std::wstring_view text) const;
  // Sets the variable in this program only.
  void SetEnvironmentVariable(std::wstring_view name, std::wstring_view value) const;

  // The description of an error number of this class.
  static std::wstring Description(std::uint32_t number);

 private:
  [[noreturn]] void raise(std::uint32_t number) const;
};
