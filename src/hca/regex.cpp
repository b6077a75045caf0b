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
    if (from < from_ || marks_.empty()) {
      marks_.clear();
      path_.clear();
      base_ = from;
      return;
    }
    if (regex_.emptyLoops_) {
      // A branch that was cut short because it came back to one still in progress, at the same
      // position, failed only if that one failed too; the branches that the last match passed did
      // not fail, and those are forgotten with everything else that the match spans.
      Clear(Bit(0, from), Bit(0, std::max(from, matchEnd_) + 1));
    } else {
      Clear(Bit(0, from), Bit(0, from + 1));
    }
  }

  // Forgets all marks of the branches from `first` up to, not including, `last`.
  void Clear(std::size_t first, std::size_t last) {
    std::vector<std::uint64_t>& table = marks_;
    first *= kMarkBits;
    last = std::min(last * kMarkBits, 64 * table.size());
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
      for (const std::size_t bit : path_) Set(bit, kVisited | kOnPath, false);
      path_.clear();
      pathEnd_ = end;
    }
    for (const std::size_t bit : trail_) Set(bit, kOnPath, true);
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
  // Flattened: left to itself the compiler calls out for each alternative that it stacks.
  [[gnu::flatten]] bool Follow(Path& path) {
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
          const std::uint64_t marks = Visit(bit);
          if ((marks & kOnPath) != 0) {
            position = pathEnd_;
            return true;
          }
          if ((marks & kVisited) != 0) return false;
          if (!regex_.emptyLoops_) trail_.push_back(bit);  // only such a path is remembered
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

  // Sets or clears the marks given of one branch at one position.
  void Set(std::size_t bit, std::uint64_t marks, bool value) {
    if (bit / kPerWord >= marks_.size()) marks_.resize(bit / (kPerWord / 2) + 32);
    const std::uint64_t mask = marks << bit % kPerWord * kMarkBits;
    std::uint64_t& word = marks_[bit / kPerWord];
    word = value ? word | mask : word & ~mask;
  }

  // The marks of a branch at a position before this visit, which marks it visited. The table
  // grows as the search advances, so a search that ends early does not pay for the rest of the
  // text.
  std::uint64_t Visit(std::size_t bit) {
    if (bit / kPerWord >= marks_.size()) marks_.resize(bit / (kPerWord / 2) + 32);
    std::uint64_t& word = marks_[bit / kPerWord];
    const unsigned shift = bit % kPerWord * kMarkBits;
    const std::uint64_t marks = word >> shift & (kVisited | kOnPath);
    word |= kVisited << shift;
    return marks;
  }

  const Regex& regex_;
  Text text_;
  std::size_t from_ = 0;      // of the last search
  std::size_t matchEnd_ = 0;  // of the last match, or its search's start when there was none
  std::vector<Path> untried_;
  std::vector<std::size_t> trail_;  // the branches on the path being followed
  std::size_t base_ = 0;
  // Two bits for each branch at each position, side by side so that one load reads both: it was
  // visited, and it lies on a path to `pathEnd_` (which it was visited to find).
  static constexpr std::uint64_t kVisited = 1;
  static constexpr std::uint64_t kOnPath = 2;
  static constexpr std::size_t kMarkBits = 2;
  static constexpr std::size_t kPerWord = 64 / kMarkBits;
  std::vector<std::uint64_t> marks_;
  std::vector<std::size_t> path_;  // the branches marked on the path there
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
