#include "hca/regex.h"

#include <algorithm>

namespace HCA {

// The state of the searches of one text. No loop goes round without consuming, so what follows a
// branch depends on the position alone: a branch that is reached a second time at one position
// cannot lead to a match, even from another start, and one that led to the match that ends at
// `pathEnd_` leads there from any start. Only "^" holds at one start alone.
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
        RememberPath(*end);
        return Span{start, *end - start};
      }
    }
    return std::nullopt;
  }

 private:
  // A branch passed on the way being followed, and whether its other way is still to be tried.
  // Those of a remembered branch that have been tried stay too: together they are the way taken.
  // One word holds the position (texts are far shorter than 2^40 units), where the branch stands
  // in the code and the kind.
  class Choice {
   public:
    enum Kind : std::uint64_t { kUntried, kTried, kPlain };
    Choice(std::size_t position, std::size_t branch, Kind kind)
        : bits_(position << kPositionShift | branch << kKindBits | kind) {}
    std::size_t Position() const { return bits_ >> kPositionShift; }
    std::size_t Branch() const { return (bits_ & kBranchMask) >> kKindBits; }
    Kind Of() const { return static_cast<Kind>(bits_ & kKindMask); }
    void Try() { bits_ = (bits_ & ~kKindMask) | kTried; }

   private:
    static constexpr unsigned kKindBits = 2;
    static constexpr unsigned kPositionShift = kKindBits + kCodeBits;
    static constexpr std::uint64_t kKindMask = (1u << kKindBits) - 1;
    static constexpr std::uint64_t kBranchMask = (std::uint64_t{1} << kPositionShift) - 1;
    std::uint64_t bits_;
  };

  // Keeps, from the searches before, only what holds in this search as well: nothing from a later
  // start, and from an earlier one all but the marks where "^" now holds. Those before the start
  // are no longer needed: once they are half of the table, they are dropped from its front.
  void Forget(std::size_t from) {
    if (from < from_ || marks_.empty()) {
      marks_.clear();
      offset_ = from * regex_.branchCount_ / kPerWord * kPerWord;
      return;
    }
    const std::size_t unused = std::min(Bit(0, from) / kPerWord, marks_.size());
    if (unused >= kDropAtLeast && 2 * unused >= marks_.size()) {
      marks_.erase(marks_.begin(), marks_.begin() + static_cast<std::ptrdiff_t>(unused));
      offset_ += unused * kPerWord;
    }
    Clear(Bit(0, from), Bit(0, from + 1));
  }

  // Forgets all marks of the branches from `first` up to, not including, `last`.
  void Clear(std::size_t first, std::size_t last) {
    first *= kMarkBits;
    last = std::min(last * kMarkBits, 64 * marks_.size());
    for (std::size_t bit = first; bit < last;) {
      const std::size_t inWord = std::min<std::size_t>(64 - bit % 64, last - bit);
      const std::uint64_t ones =
          inWord == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inWord) - 1;
      marks_[bit / 64] &= ~(ones << bit % 64);
      bit += inWord;
    }
  }

  // Every branch that the match passed leads to its end, whatever the start. Those of an earlier
  // path that ended elsewhere are forgotten, since one end is all that is kept; they lie between
  // this search's start and that end.
  void RememberPath(std::size_t end) {
    if (end != pathEnd_) {
      if (pathEnd_ >= from_) ForgetPath(Bit(0, from_), Bit(0, pathEnd_ + 1));
      pathEnd_ = end;
    }
    for (const Choice& choice : choices_) {
      Set(Bit(regex_.code_[choice.Branch()].index, choice.Position()), kOnPath);
    }
    choices_.clear();
  }

  // Forgets both marks of every branch on the path among those from `first` to `last`, and perhaps
  // of some beside them, which lie before the start or beyond the path's end.
  void ForgetPath(std::size_t first, std::size_t last) {
    constexpr std::uint64_t kOnPathBits = 0xAAAA'AAAA'AAAA'AAAA;
    const std::size_t end = std::min(marks_.size(), (last + kPerWord - 1) / kPerWord);
    for (std::size_t index = first / kPerWord; index < end; ++index) {
      std::uint64_t& word = marks_[index];
      const std::uint64_t onPath = word & kOnPathBits;
      word &= ~(onPath | onPath >> 1);
    }
  }

  // Runs the code from `at`, depth first in pattern order; returns where the first match ends. The
  // choices of a match stay behind.
  std::optional<std::size_t> Run(const Instruction* at, std::size_t position) {
    const std::size_t base = choices_.size();  // a look-ahead shares the stack with its caller
    while (!Follow(at, position)) {
      if (!Backtrack(base, at, position)) return std::nullopt;
    }
    return position;
  }

  // Takes the other way of the latest branch that has one left.
  bool Backtrack(std::size_t base, const Instruction*& at, std::size_t& position) {
    while (choices_.size() > base) {
      Choice& choice = choices_.back();
      if (choice.Of() == Choice::kTried) {
        choices_.pop_back();
        continue;
      }
      const Instruction* branch = regex_.code_.data() + choice.Branch();
      at = branch + branch->jump;
      position = choice.Position();
      if (choice.Of() == Choice::kPlain) {
        choices_.pop_back();
      } else {
        choice.Try();
      }
      return true;
    }
    return false;
  }

  // Advances the path until it is accepted or fails, noting the branches that it passes.
  // Flattened: left to itself the compiler calls out for each choice that it stacks.
  [[gnu::flatten]] bool Follow(const Instruction*& at, std::size_t& position) {
    while (true) {
      const Instruction& current = *at;
      int step = 1;
      switch (current.op) {
        case Op::kChar:
          if (position == text_.size()) return false;
          if (!Contains(regex_.sets_[current.index], text_[position++])) return false;
          break;
        case Op::kBranch: {
          const std::uint64_t marks = Visit(Bit(current.index, position));
          if ((marks & kOnPath) != 0) {
            position = pathEnd_;
            return true;
          }
          if ((marks & kVisited) != 0) return false;
          choices_.emplace_back(position, Index(at), Choice::kUntried);
          break;
        }
        case Op::kPlainBranch:
          choices_.emplace_back(position, Index(at), Choice::kPlain);
          break;
        case Op::kAhead:
        case Op::kNotAhead: {
          const std::size_t base = choices_.size();
          const bool matches = Run(at + 1, position).has_value();
          choices_.erase(choices_.begin() + static_cast<std::ptrdiff_t>(base), choices_.end());
          if (matches != (current.op == Op::kAhead)) return false;
          step = current.jump;
          break;
        }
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
        case Op::kFail:
          return false;
      }
      at += step;
    }
  }

  std::size_t Index(const Instruction* at) const {
    return static_cast<std::size_t>(at - regex_.code_.data());
  }

  // Counts from `offset_`.
  std::size_t Bit(std::size_t branch, std::size_t position) const {
    return position * regex_.branchCount_ + branch - offset_;
  }

  // The table grows as the search advances, so a search that ends early does not pay for the rest
  // of the text. It is one block, not many small ones: the allocator then keeps its pages for the
  // next text, where small blocks would go back to the system and each page would fault again.
  std::uint64_t& Word(std::size_t bit) {
    const std::size_t index = bit / kPerWord;
    if (index >= marks_.size()) marks_.resize(index + index / 8 + 64);
    return marks_[index];
  }

  void Set(std::size_t bit, std::uint64_t marks) {
    Word(bit) |= marks << bit % kPerWord * kMarkBits;
  }

  // The marks of a branch at a position before this visit, which marks it visited.
  std::uint64_t Visit(std::size_t bit) {
    std::uint64_t& word = Word(bit);
    const unsigned shift = bit % kPerWord * kMarkBits;
    const std::uint64_t marks = word >> shift & (kVisited | kOnPath);
    word |= kVisited << shift;
    return marks;
  }

  const Regex& regex_;
  Text text_;
  std::size_t from_ = 0;  // of the last search
  std::vector<Choice> choices_;
  // Two bits for each branch at each position, side by side so that one load reads both: it was
  // visited, and it lies on a path to `pathEnd_` (which it was visited to find).
  static constexpr std::uint64_t kVisited = 1;
  static constexpr std::uint64_t kOnPath = 2;
  static constexpr std::size_t kMarkBits = 2;
  static constexpr std::size_t kPerWord = 64 / kMarkBits;
  static constexpr std::size_t kDropAtLeast = 4096;  // words
  std::vector<std::uint64_t> marks_;
  std::size_t offset_ = 0;  // the mark that the table begins with; those before are dropped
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
