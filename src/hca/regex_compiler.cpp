#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

#include "hca/regex.h"

namespace HCA {

// A recursive descent over the pattern; each rule returns the code of what it has read.
class Regex::Compiler {
 public:
  using Code = std::vector<Instruction>;

  Compiler(Text pattern, std::vector<CharSet>& sets) : rest_(pattern), sets_(sets) {}

  Code Pattern() {
    Code code = Alternatives();
    Require(rest_.empty(), "unmatched ')'");
    code.push_back({Op::kAccept});
    return code;
  }

 private:
  static constexpr int kUnbounded = -1;
  static constexpr int kMaxRepetitions = 100;

  struct Repetition {
    int min;
    int max;
  };

  static void Require(bool condition, const char* problem) {
    if (!condition) throw std::invalid_argument(problem);
  }
  static int Size(const Code& code) { return static_cast<int>(code.size()); }
  static void Append(Code& code, const Code& more) {
    code.insert(code.end(), more.begin(), more.end());
  }

  static CharSet Range(char16_t first, char16_t last) {
    Require(first <= last && last < kBeyondLatin1, "bad character range");
    CharSet set;
    for (char16_t c = first; c <= last; ++c) set.set(c);
    return set;
  }
  static CharSet Digits() { return Range(u'0', u'9'); }
  static CharSet Letters() { return Range(u'a', u'z') | Range(u'A', u'Z'); }

  bool Take(Text token) {
    if (!rest_.starts_with(token)) return false;
    rest_.remove_prefix(token.size());
    return true;
  }

  char16_t Next() {
    Require(!rest_.empty(), "the pattern ends too early");
    const char16_t c = rest_.front();
    rest_.remove_prefix(1);
    return c;
  }

  Instruction Branch(int jump) const {
    return {inLookAhead_ ? Op::kPlainBranch : Op::kBranch, jump};
  }

  Code Alternatives() {
    Code first;
    while (!rest_.empty() && !IsOneOf(rest_.front(), u"|)")) Append(first, Term());
    if (!Take(u"|")) return first;

    const Code others = Alternatives();
    Code code{Branch(Size(first) + 2)};
    Append(code, first);
    code.push_back({Op::kJump, Size(others) + 1});
    Append(code, others);
    return code;
  }

  Code Term() {
    if (Take(u"^")) return {{Op::kBegin}};
    if (Take(u"$")) return {{Op::kEnd}};
    if (Take(u"(?=")) return LookAhead(Op::kAhead);
    if (Take(u"(?!")) return LookAhead(Op::kNotAhead);
    const Code atom = Atom();
    return Repeat(atom, Quantifier());
  }

  Code GroupBody() {
    Code code = Alternatives();
    Require(Take(u")"), "unmatched '('");
    return code;
  }

  Code LookAhead(Op op) {
    const bool outer = std::exchange(inLookAhead_, true);
    const Code body = GroupBody();
    inLookAhead_ = outer;

    Code code{{op, Size(body) + 2}};
    Append(code, body);
    code.push_back({Op::kAccept});
    return code;
  }

  Code Atom() {
    if (Take(u"(?:") || Take(u"(")) return GroupBody();
    Require(!IsOneOf(rest_.front(), u"?*+{."), "misplaced operator");
    sets_.push_back(Take(u"[") ? Class() : Character());
    return {{.op = Op::kChar, .index = sets_.size() - 1}};
  }

  CharSet Character() {
    if (Take(u"\\s")) return Range(u'\t', u'\r').set(u' ');
    if (Take(u"\\d")) return Digits();
    const bool escaped = Take(u"\\");
    const char16_t c = Next();
    Require(!escaped || !(IsLetter(c) || IsDigit(c)), "unknown escape");
    return Range(c, c);
  }

  CharSet Class() {
    const bool negated = Take(u"^");
    CharSet set;
    while (!Take(u"]")) set |= ClassMember();
    return negated ? ~set : set;
  }

  CharSet ClassMember() {
    if (Take(u"[:alpha:]")) return Letters();
    if (Take(u"[:alnum:]")) return Letters() | Digits();
    const bool isRange = At(rest_, 0) != u'\\' && At(rest_, 1) == u'-' && At(rest_, 2) != u']';
    if (!isRange) return Character();
    const char16_t first = Next();
    Take(u"-");
    return Range(first, Next());
  }

  Repetition Quantifier() {
    if (Take(u"?")) return {0, 1};
    if (Take(u"*")) return {0, kUnbounded};
    if (Take(u"+")) return {1, kUnbounded};
    if (!Take(u"{")) return {1, 1};

    const int min = Count();
    if (Take(u",}")) return {min, kUnbounded};
    const int max = Take(u",") ? Count() : min;
    Require(min <= max && Take(u"}"), "bad repetition");
    return {min, max};
  }

  int Count() {
    int count = 0;
    do {
      const char16_t digit = Next();
      count = 10 * count + (digit - u'0');
      Require(IsDigit(digit) && count <= kMaxRepetitions, "bad repetition");
    } while (IsDigit(At(rest_, 0)));
    return count;
  }

  Code Repeat(const Code& atom, Repetition times) const {
    Code code;
    for (int i = 0; i < times.min; ++i) Append(code, atom);
    if (times.max == kUnbounded) {
      // Only a remembered branch keeps a loop linear, and ends one whose body matched nothing.
      Require(!inLookAhead_, "unbounded look-ahead");
      code.push_back(Branch(Size(atom) + 2));
      Append(code, atom);
      code.push_back({Op::kJump, -Size(atom) - 1});
      return code;
    }
    for (int left = times.max - times.min; left > 0; --left) {
      code.push_back(Branch(left * (Size(atom) + 1)));
      Append(code, atom);
    }
    return code;
  }

  Text rest_;
  std::vector<CharSet>& sets_;
  bool inLookAhead_ = false;
};

Regex::Regex(Text pattern) {
  code_ = Compiler(pattern, sets_).Pattern();
  for (Instruction& instruction : code_) {
    if (instruction.op == Op::kBranch) instruction.index = branchCount_++;
  }
  first_ = FirstCharacters();
  emptyLoops_ = HasEmptyLoop();
}

// Follows every path up to the first character that it consumes, assuming that all assertions hold.
Regex::CharSet Regex::FirstCharacters() const {
  CharSet first;
  std::vector<bool> seen(code_.size());
  std::vector<const Instruction*> open{code_.data()};
  while (!open.empty()) {
    const Instruction* at = open.back();
    open.pop_back();
    if (seen[at - code_.data()]) continue;
    seen[at - code_.data()] = true;

    if (at->op == Op::kAccept) return CharSet().set();  // the pattern matches the empty text
    if (at->op == Op::kChar) {
      first |= sets_[at->index];
      continue;
    }
    if (at->jump != 0) open.push_back(at + at->jump);
    if (at->jump == 0 || at->op == Op::kBranch) open.push_back(at + 1);
  }
  return first;
}

// Looks for a cycle of instructions that consume nothing; a look-ahead, which has no loop, counts
// as one step.
bool Regex::HasEmptyLoop() const {
  enum class Mark : std::uint8_t { kNew, kOpen, kDone };
  std::vector<Mark> marks(code_.size(), Mark::kNew);
  std::vector<std::pair<std::size_t, int>> stack;  // an instruction and how many of its ways left
  const auto next = [&](std::size_t at, int way) -> std::optional<std::size_t> {
    const Instruction& instruction = code_[at];
    switch (instruction.op) {
      case Op::kChar:
      case Op::kAccept:
        return std::nullopt;
      case Op::kBranch:
      case Op::kPlainBranch:
        return way == 0 ? at + 1 : at + instruction.jump;
      case Op::kJump:
      case Op::kAhead:
      case Op::kNotAhead:
        return way == 0 ? std::optional<std::size_t>(at + instruction.jump) : std::nullopt;
      case Op::kBegin:
      case Op::kEnd:
        return way == 0 ? std::optional<std::size_t>(at + 1) : std::nullopt;
    }
    return std::nullopt;
  };
  for (std::size_t root = 0; root < code_.size(); ++root) {
    if (marks[root] != Mark::kNew) continue;
    marks[root] = Mark::kOpen;
    stack.push_back({root, 0});
    while (!stack.empty()) {
      auto& [at, way] = stack.back();
      if (way == 2) {
        marks[at] = Mark::kDone;
        stack.pop_back();
        continue;
      }
      const std::optional<std::size_t> to = next(at, way++);
      if (!to) continue;
      if (marks[*to] == Mark::kOpen) return true;
      if (marks[*to] == Mark::kNew) {
        marks[*to] = Mark::kOpen;
        stack.push_back({*to, 0});
      }
    }
  }
  return false;
}

}  // namespace HCA
