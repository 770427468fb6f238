/*
 * Compiles a file-name pattern into a list of tokens once and then tests whole names against it.
 * The constructor fills the list or marks the pattern malformed; matches walks the name and the
 * tokens side by side and leaves the single-character tests to Token::accepts. An empty pattern
 * has no tokens and matches just the empty name.
 */
#include "diskscrub/core/Wildcard.h"

namespace Wildcard {

Pattern::Pattern(std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    Token t{Token::Literal, c, false, {}};
    if (c == L'*') {
      if (!tokens_.empty() && tokens_.back().kind == Token::Star) continue;  // "**" is "*"
      t.kind = Token::Star;
    } else if (c == L'?') {
      t.kind = Token::Any;
    } else if (c == L'#') {
      t.kind = Token::Digit;
    } else if (c == L'[') {
      auto close = text.find(L']', i + 1);
      if (close == std::wstring_view::npos) {
        // The tokens gathered so far stay behind, so matches has to test malformed_ before it
        // looks at them.
        malformed_ = true;
        return;
      }
      std::wstring_view set = text.substr(i + 1, close - i - 1);
      i = close;
      if (set.empty()) continue;  // "[]" stands for no character at all
      t.kind = Token::Set;
      if (set[0] == L'!') {
        t.negated = true;
        set.remove_prefix(1);
      }
      for (std::size_t k = 0; k < set.size(); ++k) {
        // A "-" between two characters makes a range; at either end it is itself.
        if (k + 2 < set.size() && set[k + 1] == L'-') {
          if (set[k] > set[k + 2]) {
            malformed_ = true;
            return;
          }
          t.ranges.emplace_back(set[k], set[k + 2]);
          // Steps over the "-" and the upper end: "[A-C-E]" gives the range A to C, then "-" and
          // "E" on their own.
          k += 2;
        } else {
          t.ranges.emplace_back(set[k], set[k]);
        }
      }
    }
    tokens_.push_back(std::move(t));
  }
}

bool Pattern::Token::accepts(wchar_t c) const {
  switch (kind) {
    case Any:
      return true;
    case Digit:
      return c >= L'0' && c <= L'9';
    case Literal:
      return c == ch;
    case Set: {
      bool in = false;
      for (auto& [lo, hi] : ranges)
        if (c >= lo && c <= hi) {
          in = true;
          break;
        }
      // "[!]" has no ranges and is negated, so it takes any character.
      return in != negated;
    }
    case Star:
      break;
  }
  return false;
}

bool Pattern::matches(std::wstring_view name) const {
  if (malformed_) return false;
  // Every token but "*" takes exactly one character, so one way back to the
  // last "*" is enough.
  std::size_t t = 0, n = 0, starToken = std::wstring_view::npos, starName = 0;
  while (n < name.size()) {
    if (t < tokens_.size() && tokens_[t].kind == Token::Star) {
      starToken = t++;
      starName = n;
    } else if (t < tokens_.size() && tokens_[t].accepts(name[n])) {
      ++t;
      ++n;
    } else if (starToken != std::wstring_view::npos) {
      // The last "*" takes one more character and the tokens after it start over: with "*AB" on
      // "AAB" the "B" fails at the second A, so the "*" takes the first A and "AB" fits the rest.
      t = starToken + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (t < tokens_.size() && tokens_[t].kind == Token::Star) ++t;
  return t == tokens_.size();
}

bool Matches(std::wstring_view name, std::wstring_view pattern) { return Pattern(pattern).matches(name); }

}  // namespace Wildcard
