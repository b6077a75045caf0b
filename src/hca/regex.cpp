#include "hca/regex.h"

#include <algorithm>

namespace HCA {

// The state of the searches of one text. What follows a branch depends on the position alone, so a
// branch that is reached a second time at one position cannot lead to a match, even from another
// start; and one that led to the match that ends at `pathEnd_` leads there from any start.
// Positions count from the start of the text; the tables of branches begin at `base_`.
class Regex::Matcher {
 public:
  Matcher(const Regex& regex, Text text) : regex_(regex), text_(text) {}

  std::optional<Span> Search(std::size_t from) {
    if (from > text_.size()) return std::nullopt;
    Forget(from);
    from_ = from;
    for (std::size_t start = from; start <= text_.size(); ++start) {
      if (start < text_.size() && !Contains(regex_.first_, text_[start])) continue;
      trail_.clear();
      if (const auto end = Run(regex_.code_.data(), start)) {
        matchEnd_ = *end;
        if (!regex_.emptyLoops_) RememberPath(*end);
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
    std::size_t trail;  // how many of the branches passed lie on this path
  };

  // Keeps, from the searches before, only what holds in this search as well. All that was learned
  // holds from any start, except where "^" holds, which is at `from` alone.
  void Forget(std::size_t from) {
    if (from < from_ || visited_.empty()) {
      visited_.clear();
      onPath_.clear();
      path_.clear();
      base_ = from;
      return;
    }
    if (regex_.emptyLoops_) {
      // A branch that was cut short because it came back to one still in progress, at the same
      // position, failed only if that one failed too; the branches that the last match passed did
      // not fail, and those are forgotten with everything else that the match spans.
      Clear(visited_, Bit(0, from), Bit(0, std::max(from, matchEnd_) + 1));
    } else {
      Clear(visited_, Bit(0, from), Bit(0, from + 1));
      Clear(onPath_, Bit(0, from), Bit(0, from + 1));
    }
  }

  void Clear(std::vector<std::uint64_t>& table, std::size_t first, std::size_t last) const {
    last = std::min(last, 64 * table.size());
    for (std::size_t bit = first; bit < last;) {
      const std::size_t inWord = std::min<std::size_t>(64 - bit % 64, last - bit);
      const std::uint64_t ones =
          inWord == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inWord) - 1;
      table[bit / 64] &= ~(ones << bit % 64);
      bit += inWord;
    }
  }

  // Without a loop that can go round without consuming, no branch is ever cut short, so every
  // branch that the match passed leads to its end, whatever the start. Those of an earlier path
  // that ended elsewhere are forgotten, since one end is all that is kept.
  void RememberPath(std::size_t end) {
    if (end != pathEnd_) {
      for (const std::size_t bit : path_) {
        Set(visited_, bit, false);
        Set(onPath_, bit, false);
      }
      path_.clear();
      pathEnd_ = end;
    }
    for (const std::size_t bit : trail_) Set(onPath_, bit, true);
    path_.insert(path_.end(), trail_.begin(), trail_.end());
  }

  // Runs the code from `at`, depth first in pattern order; returns where the first match ends.
  std::optional<std::size_t> Run(const Instruction* at, std::size_t position) {
    const std::size_t base = untried_.size();  // a look-ahead shares the stack with its caller
    Path path{at, position, trail_.size()};
    while (!Follow(path)) {
      if (untried_.size() == base) return std::nullopt;
      path = untried_.back();
      untried_.pop_back();
      trail_.resize(path.trail);
    }
    untried_.resize(base);
    return path.position;
  }

  // Advances the path until it is accepted or fails, noting the alternatives that it passes.
  bool Follow(Path& path) {
    auto& [at, position, trail] = path;
    while (true) {
      const Instruction& current = *at;
      int step = 1;
      switch (current.op) {
        case Op::kChar:
          if (position == text_.size()) return false;
          if (!Contains(regex_.sets_[current.index], text_[position++])) return false;
          break;
        case Op::kBranch: {
          const std::size_t bit = Bit(current.index, position);
          if (Test(onPath_, bit)) {
            position = pathEnd_;
            return true;
          }
          if (!Visit(bit)) return false;
          trail_.push_back(bit);
          untried_.push_back({at + current.jump, position, trail_.size()});
          break;
        }
        case Op::kPlainBranch:
          untried_.push_back({at + current.jump, position, trail_.size()});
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

  static bool Test(const std::vector<std::uint64_t>& table, std::size_t bit) {
    return bit / 64 < table.size() && (table[bit / 64] >> bit % 64 & 1) != 0;
  }

  static void Set(std::vector<std::uint64_t>& table, std::size_t bit, bool value) {
    if (bit / 64 >= table.size()) table.resize(bit / 32 + 32);
    const std::uint64_t mask = std::uint64_t{1} << bit % 64;
    table[bit / 64] = value ? table[bit / 64] | mask : table[bit / 64] & ~mask;
  }

  // False on every visit but the first. The table grows as the search advances, so a search that
  // ends early does not pay for the rest of the text.
  bool Visit(std::size_t bit) {
    const bool first = !Test(visited_, bit);
    Set(visited_, bit, true);
    return first;
  }

  const Regex& regex_;
  Text text_;
  std::size_t from_ = 0;      // of the last search
  std::size_t matchEnd_ = 0;  // of the last match, or its search's start when there was none
  std::vector<Path> untried_;
  std::vector<std::size_t> trail_;  // the branches on the path being followed
  std::size_t base_ = 0;
  std::vector<std::uint64_t> visited_;
  std::vector<std::uint64_t> onPath_;  // of branches that lead to `pathEnd_`
  std::vector<std::size_t> path_;      // the branches marked there
  std::size_t pathEnd_ = 0;
};

std::optional<Span> Regex::Search(Text text, std::size_t from) const {
  return Matcher(*this, text).Search(from);
}

Regex::Searcher::Searcher(const Regex& regex, Text text)
    : matcher_(std::make_unique<Matcher>(regex, text)) {}

Regex::Searcher::~Searcher() = default;

std::optional<Span> Regex::Searcher::Search(std::size_t from) { return matcher_->Search(from); }

}  // namespace HCA
