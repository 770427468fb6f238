#pragma once
// diskscrub's file-name patterns: "*" any run of characters (also none),
// "?" one character, "#" one digit, "[...]" one character of a set (ranges
// such as A-Z allowed), "[!...]" one character not in it; every other
// character matches only itself. The whole name must match. Characters are
// compared by code, so callers upper-case both sides to ignore case.

#include <string>
#include <string_view>
#include <vector>

namespace Wildcard {

class Pattern {
 public:
  explicit Pattern(std::wstring_view text);
  bool matches(std::wstring_view name) const;
  // A "[" without its "]", or a range that runs backwards: the pattern
  // matches no name.
  bool malformed() const { return malformed_; }

 private:
  struct Token {
    enum Kind { Star, Any, Digit, Literal, Set } kind;
    wchar_t ch = 0;
    bool negated = false;
    std::vector<std::pair<wchar_t, wchar_t>> ranges;
    bool accepts(wchar_t c) const;
  };
  std::vector<Token> tokens_;
  bool malformed_ = false;
};

// One-off test of a name against a pattern.
bool Matches(std::wstring_view name, std::wstring_view pattern);

}  // namespace Wildcard
