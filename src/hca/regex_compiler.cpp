#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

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

  // Marks the instructions that may run before the code consumes a character, and its end when
  // it may be left so; a look-ahead counts as one step.
  static std::vector<bool> ReachedBeforeConsuming(const Code& code) {
    std::vector<bool> reached(code.size() + 1);
    std::vector<std::size_t> open{0};
    while (!open.empty()) {
      const std::size_t at = open.back();
      open.pop_back();
      if (reached[at]) continue;
      reached[at] = true;
      if (at == code.size()) continue;
      const Instruction& instruction = code[at];
      switch (instruction.op) {
        case Op::kChar:
        case Op::kFail:
        case Op::kAccept:
          break;
        case Op::kBegin:
        case Op::kEnd:
          open.push_back(at + 1);
          break;
        case Op::kBranch:
        case Op::kPlainBranch:
          open.push_back(at + 1);
          [[fallthrough]];
        case Op::kJump:
        case Op::kAhead:
        case Op::kNotAhead:
          open.push_back(at + instruction.jump);
          break;
      }
    }
    return reached;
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
    if (const std::optional<CharSet> set = ClassEscape()) return *set;
    const char16_t c = SingleCharacter();
    return Range(c, c);
  }

  std::optional<CharSet> ClassEscape() {
    if (Take(u"\\s")) return Range(u'\t', u'\r').set(u' ');
    if (Take(u"\\d")) return Digits();
    return std::nullopt;
  }

  // A character, or "\" and the character that it escapes.
  char16_t SingleCharacter() {
    const bool escaped = Take(u"\\");
    const char16_t c = Next();
    Require(!escaped || !(IsLetter(c) || IsDigit(c)), "unknown escape");
    return c;
  }

  CharSet Class() {
    const bool negated = Take(u"^");
    CharSet set;
    while (!Take(u"]")) set |= ClassMember();
    return negated ? ~set : set;
  }

  // A "-" between two members makes a range; before the "]" it is a member itself. Either end may
  // be escaped, but neither may stand for several characters.
  CharSet ClassMember() {
    if (const std::optional<CharSet> set = ClassOfSeveral()) {
      Require(!AtRangeDash(), "range from a class");
      return *set;
    }
    const char16_t first = SingleCharacter();
    if (!AtRangeDash()) return Range(first, first);
    Take(u"-");
    Require(!ClassOfSeveral(), "range to a class");
    return Range(first, SingleCharacter());
  }

  std::optional<CharSet> ClassOfSeveral() {
    if (Take(u"[:alpha:]")) return Letters();
    if (Take(u"[:alnum:]")) return Letters() | Digits();
    // Any other "[:", "[." or "[=" opens a class name, a collating element or an equivalence class.
    Require(At(rest_, 0) != u'[' || !IsOneOf(At(rest_, 1), u":.="), "unknown bracket expression");
    return ClassEscape();
  }

  bool AtRangeDash() const { return At(rest_, 0) == u'-' && At(rest_, 1) != u']'; }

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
    // An iteration beyond the least number that matches nothing fails, bounded or not; a body that
    // may match nothing starts each such iteration in a copy that ends in that failure.
    Code optional = CanMatchNothing(atom) ? UntilConsumed(atom) : Code();
    Append(optional, atom);
    if (times.max == kUnbounded) {
      // Only a remembered branch keeps a loop linear.
      Require(!inLookAhead_, "unbounded look-ahead");
      code.push_back(Branch(Size(optional) + 2));
      Append(code, optional);
      code.push_back({Op::kJump, -Size(optional) - 1});
      return code;
    }
    for (int left = times.max - times.min; left > 0; --left) {
      code.push_back(Branch(left * (Size(optional) + 1)));
      Append(code, optional);
    }
    return code;
  }

  static bool CanMatchNothing(const Code& code) { return ReachedBeforeConsuming(code).back(); }

  // The code as it runs until it consumes a character, trying its alternatives in the same order:
  // the first character leads on into `code` itself, which must follow, and an end reached without
  // one fails. Only what may run before that is copied.
  static Code UntilConsumed(const Code& code) {
    const std::vector<bool> reached = ReachedBeforeConsuming(code);
    std::vector<int> moved(code.size() + 1);  // where each instruction went
    Code copy;
    for (std::size_t at = 0; at < code.size(); ++at) {
      if (!reached[at]) continue;
      moved[at] = Size(copy);
      const Instruction& instruction = code[at];
      copy.push_back(instruction);
      if (instruction.op == Op::kAhead || instruction.op == Op::kNotAhead) {
        // What a look-ahead consumes does not count; its body stays as it was.
        copy.insert(copy.end(), code.begin() + at + 1, code.begin() + at + instruction.jump);
      } else if (instruction.op == Op::kChar) {
        copy.push_back({Op::kJump});
      }
    }
    moved.back() = Size(copy);
    copy.push_back({Op::kFail});

    for (std::size_t at = 0; at < code.size(); ++at) {
      if (!reached[at]) continue;
      Instruction& instruction = copy[moved[at]];
      if (instruction.op == Op::kChar) {
        std::size_t next = at + 1;
        while (next < code.size() && code[next].op == Op::kJump) next += code[next].jump;
        copy[moved[at] + 1].jump = Size(copy) + static_cast<int>(next) - (moved[at] + 1);
      } else if (instruction.jump != 0) {
        instruction.jump = moved[at + instruction.jump] - moved[at];
      }
    }
    return copy;
  }

  Text rest_;
  std::vector<CharSet>& sets_;
  bool inLookAhead_ = false;
};

Regex::Regex(Text pattern) {
  code_ = Compiler(pattern, sets_).Pattern();
  if (code_.size() >= std::size_t{1} << kCodeBits) throw std::invalid_argument("pattern too long");
  for (Instruction& instruction : code_) {
    if (instruction.op == Op::kBranch) instruction.index = branchCount_++;
  }
  first_ = FirstCharacters();
}

// The characters that the code may consume first, assuming that all assertions hold.
Regex::CharSet Regex::FirstCharacters() const {
  const std::vector<bool> reached = Compiler::ReachedBeforeConsuming(code_);
  CharSet first;
  for (std::size_t at = 0; at < code_.size(); ++at) {
    if (!reached[at]) continue;
    if (code_[at].op == Op::kAccept) return CharSet().set();  // the pattern matches the empty text
    if (code_[at].op == Op::kChar) first |= sets_[code_[at].index];
  }
  return first;
}

}  // namespace HCA
