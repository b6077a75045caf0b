// A small regular-expression matcher that finds the ECMAScript match in linear time.
//
// The standard library's matcher is no use here: it takes exponential time on "1+2+...+16" and
// recurses once a character. This one backtracks in the same order, but on an explicit stack, and
// tries no branch twice at one position.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "hca/text.h"

namespace HCA {

// Understands Latin-1 literals, classes with ranges (between two characters, either escaped or
// not), [:alpha:] and [:alnum:], \s and \d (all ASCII, whatever the locale), groups (none
// captures), "|", the greedy ? * + {n} {n,} {n,m}, ^, $, and look-aheads of bounded length.
// Immutable once made.
class Regex {
 public:
  // Throws std::invalid_argument on any other syntax.
  explicit Regex(Text pattern);

  // The leftmost match at or after `from`, which is also where "^" matches.
  std::optional<Span> Search(Text text, std::size_t from = 0) const;

 private:
  class Compiler;
  class Matcher;

 public:
  // Searches one text again and again, each time as Search does. A search may explore the text far
  // beyond the match that it finds; what it learned there holds for a search from a later position
  // too, which does not explore it again. Searching a text from one position after another then
  // takes time in proportion to the text, rather than to the text times the number of searches.
  class Searcher {
   public:
    Searcher(const Regex& regex, Text text);
    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;
    ~Searcher();

    std::optional<Span> Search(std::size_t from);

   private:
    std::unique_ptr<Matcher> matcher_;
  };

 private:
  // Latin-1 characters have a bit each; all others share the last one.
  static constexpr std::size_t kBeyondLatin1 = 256;
  using CharSet = std::bitset<kBeyondLatin1 + 1>;

  enum class Op : std::uint8_t {
    kChar,         // consumes one character of the set `index`
    kBranch,       // goes on, and jumps if that fails; `index` numbers the branch
    kPlainBranch,  // the same inside a look-ahead, where nothing is remembered
    kJump,
    kAhead,     // jumps over its body if the body matches here
    kNotAhead,  // ... if it does not
    kBegin,
    kEnd,
    kAccept,  // ends the pattern or the body of a look-ahead
    kFail,    // ends the copy of a body that begins a round, reached without a character
  };

  // A choice names an instruction in this many bits, so code of 2^22 instructions is refused.
  static constexpr unsigned kCodeBits = 22;

  struct Instruction {
    Op op;
    int jump = 0;  // relative, so that code can be copied for a repetition
    std::size_t index = 0;
  };

  static bool Contains(const CharSet& set, char16_t c) {
    return set[c < kBeyondLatin1 ? c : kBeyondLatin1];
  }
  CharSet FirstCharacters() const;

  std::vector<Instruction> code_;
  std::vector<CharSet> sets_;
  std::size_t branchCount_ = 0;
  CharSet first_;  // no match begins with another character
};

}  // namespace HCA
