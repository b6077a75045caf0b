#include "hca/regex.h"

namespace HCA {

// The state of one search. What follows a branch depends on the position alone, so a branch that is
// reached a second time at one position cannot lead to a match, even from another start.
class Regex::Matcher {
 public:
  Matcher(const Regex& regex, Text text) : regex_(regex), text_(text) {}

  // Runs the code from `at`, depth first in pattern order; returns where the first match ends.
  std::optional<std::size_t> Run(const Instruction* at, std::size_t position) {
    const std::size_t base = untried_.size();  // a look-ahead shares the stack with its caller
    Path path{at, position};
    while (!Follow(path)) {
      if (untried_.size() == base) return std::nullopt;
      path = untried_.back();
      untried_.pop_back();
    }
    untried_.resize(base);
    return path.position;
  }

 private:
  struct Path {
    const Instruction* at;
    std::size_t position;
  };

  // Advances the path until it is accepted or fails, noting the alternatives that it passes.
  bool Follow(Path& path) {
    auto& [at, position] = path;
    while (true) {
      const Instruction& current = *at;
      int step = 1;
      switch (current.op) {
        case Op::kChar:
          if (position == text_.size()) return false;
          if (!Contains(regex_.sets_[current.index], text_[position++])) return false;
          break;
        case Op::kBranch:
          if (!Visit(current.index, position)) return false;
          [[fallthrough]];
        case Op::kPlainBranch:
          untried_.push_back({at + current.jump, position});
          break;
        case Op::kAhead:
        case Op::kNotAhead:
          if (Run(at + 1, position).has_value() != (current.op == Op::kAhead)) return false;
          [[fallthrough]];
        case Op::kJump:
          step = current.jump;
          break;
        case Op::kBegin:
          if (position != 0) return false;
          break;
        case Op::kEnd:
          if (position != text_.size()) return false;
          break;
        case Op::kAccept:
          return true;
      }
      at += step;
    }
  }

  // False on every visit but the first. The table grows as the search advances, so a search that
  // ends early does not pay for the rest of the text.
  bool Visit(std::size_t branch, std::size_t position) {
    const std::size_t bit = position * regex_.branchCount_ + branch;
    if (bit / 64 >= visited_.size()) visited_.resize(bit / 32 + 32);
    std::uint64_t& word = visited_[bit / 64];
    const std::uint64_t mask = std::uint64_t{1} << bit % 64;
    const bool first = (word & mask) == 0;
    word |= mask;
    return first;
  }

  const Regex& regex_;
  Text text_;
  std::vector<Path> untried_;
  std::vector<std::uint64_t> visited_;
};

std::optional<Span> Regex::Search(Text text, std::size_t from) const {
  if (from > text.size()) return std::nullopt;
  const Text rest = text.substr(from);
  Matcher matcher(*this, rest);
  for (std::size_t start = 0; start <= rest.size(); ++start) {
    if (start < rest.size() && !Contains(first_, rest[start])) continue;
    if (const auto end = matcher.Run(code_.data(), start)) return Span{from + start, *end - start};
  }
  return std::nullopt;
}

}  // namespace HCA
