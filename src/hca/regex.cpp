#include "hca/regex.h"

#include <algorithm>

namespace HCA {

// The state of the searches of one text. What follows a branch depends on the position alone, so a
// branch that is reached a second time at one position cannot lead to a match, even from another
// start. Positions count from the start of the text; the table of branches tried begins at `base_`.
class Regex::Matcher {
 public:
  Matcher(const Regex& regex, Text text) : regex_(regex), text_(text) {}

  std::optional<Span> Search(std::size_t from) {
    if (from > text_.size()) return std::nullopt;
    Forget(from);
    from_ = from;
    for (std::size_t start = from; start <= text_.size(); ++start) {
      if (start < text_.size() && !Contains(regex_.first_, text_[start])) continue;
      if (const auto end = Run(regex_.code_.data(), start)) {
        matchEnd_ = *end;
        return Span{start, *end - start};
      }
    }
    matchEnd_ = from;
    return std::nullopt;
  }

 private:
  struct Path {
    const Instruction* at;
    std::size_t position;
  };

  // Keeps, from the searches before, only the branches that fail in this search as well. Those that
  // the last match passed may lead to a match; all others that were tried cannot, from whatever
  // start, except where "^" holds, which is at `from` alone. (A branch that was cut short because
  // it came back to one still in progress failed only if that one failed too, and those that the
  // match passed are forgotten.)
  void Forget(std::size_t from) {
    if (from < from_ || visited_.empty()) {
      visited_.clear();
      base_ = from;
      return;
    }
    const std::size_t first = Bit(0, from);
    const std::size_t last = std::min(Bit(0, std::max(from, matchEnd_) + 1), 64 * visited_.size());
    for (std::size_t bit = first; bit < last;) {
      const std::size_t inWord = std::min<std::size_t>(64 - bit % 64, last - bit);
      const std::uint64_t ones =
          inWord == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inWord) - 1;
      visited_[bit / 64] &= ~(ones << bit % 64);
      bit += inWord;
    }
  }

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
          if (position != from_) return false;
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

  std::size_t Bit(std::size_t branch, std::size_t position) const {
    return (position - base_) * regex_.branchCount_ + branch;
  }

  // False on every visit but the first. The table grows as the search advances, so a search that
  // ends early does not pay for the rest of the text.
  bool Visit(std::size_t branch, std::size_t position) {
    const std::size_t bit = Bit(branch, position);
    if (bit / 64 >= visited_.size()) visited_.resize(bit / 32 + 32);
    std::uint64_t& word = visited_[bit / 64];
    const std::uint64_t mask = std::uint64_t{1} << bit % 64;
    const bool first = (word & mask) == 0;
    word |= mask;
    return first;
  }

  const Regex& regex_;
  Text text_;
  std::size_t from_ = 0;      // of the last search
  std::size_t matchEnd_ = 0;  // of the last match, or its search's start when there was none
  std::vector<Path> untried_;
  std::size_t base_ = 0;
  std::vector<std::uint64_t> visited_;
};

std::optional<Span> Regex::Search(Text text, std::size_t from) const {
  return Matcher(*this, text).Search(from);
}

Regex::Searcher::Searcher(const Regex& regex, Text text)
    : matcher_(std::make_unique<Matcher>(regex, text)) {}

Regex::Searcher::~Searcher() = default;

std::optional<Span> Regex::Searcher::Search(std::size_t from) { return matcher_->Search(from); }

}  // namespace HCA
