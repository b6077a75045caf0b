// A literal matcher for the patterns that the regex tests draw, to check the fast one against: it
// tries every way in the order that the pattern gives, remembers nothing, and gives up after a
// number of steps. An iteration of a repetition beyond its least number that matches nothing
// fails, whether the repetition is bounded or not.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hca/text.h"

namespace HCA {

class PlainRegex {
 public:
  // Understands characters, "\" and a character, classes of characters and ranges (negated or
  // not), groups, look-aheads, "^", "$", "|" and the greedy quantifiers.
  explicit PlainRegex(Text pattern) : rest_(pattern), root_(Alternatives()) {}

  // Empty when it gave up; else the first match at or after `from`, as Regex::Search.
  std::optional<std::optional<Span>> Search(Text text, std::size_t from) {
    text_ = text;
    from_ = from;
    steps_ = 0;
    if (from > text.size()) return std::optional<Span>();
    for (std::size_t start = from; start <= text.size(); ++start) {
      std::size_t end = 0;
      const bool found = Match(*root_, start, [&](std::size_t at) {
        end = at;
        return true;
      });
      if (steps_ > kMaxSteps) return std::nullopt;
      if (found) return std::optional<Span>(Span{start, end - start});
    }
    return std::optional<Span>();
  }

 private:
  static constexpr std::size_t kMaxSteps = 200000;
  static constexpr int kUnbounded = -1;

  struct Node {
    enum class Kind { kCharacter, kBegin, kEnd, kAhead, kNotAhead, kAlternatives, kRepeat };
    Kind kind;
    std::vector<std::pair<char16_t, char16_t>> ranges;  // of a character class, first and last
    bool negated = false;
    std::vector<std::vector<std::unique_ptr<Node>>> alternatives;  // each a sequence
    std::unique_ptr<Node> body;  // of a look-ahead or a repetition
    int min = 1;
    int max = 1;
  };
  using Next = std::function<bool(std::size_t)>;

  // Parsing.
  char16_t Take() {
    const char16_t c = rest_.front();
    rest_.remove_prefix(1);
    return c;
  }
  bool Take(Text token) {
    if (!rest_.starts_with(token)) return false;
    rest_.remove_prefix(token.size());
    return true;
  }
  // A character, or "\" and the character that it escapes.
  char16_t Character() {
    Take(u"\\");
    return Take();
  }
  int Number() {
    int n = 0;
    while (IsDigit(rest_.front())) n = 10 * n + (Take() - u'0');
    return n;
  }

  std::unique_ptr<Node> Alternatives() {
    auto node = std::make_unique<Node>(Node{Node::Kind::kAlternatives});
    node->alternatives.emplace_back();
    while (!rest_.empty() && rest_.front() != u')') {
      if (Take(u"|")) {
        node->alternatives.emplace_back();
      } else {
        node->alternatives.back().push_back(Term());
      }
    }
    return node;
  }

  std::unique_ptr<Node> Term() {
    if (Take(u"^")) return std::make_unique<Node>(Node{Node::Kind::kBegin});
    if (Take(u"$")) return std::make_unique<Node>(Node{Node::Kind::kEnd});
    for (const auto& [opener, kind] :
         {std::pair{u"(?=", Node::Kind::kAhead}, std::pair{u"(?!", Node::Kind::kNotAhead}}) {
      if (!Take(opener)) continue;
      auto node = std::make_unique<Node>(Node{kind});
      node->body = Alternatives();
      Take(u")");
      return node;
    }
    std::unique_ptr<Node> atom;
    if (Take(u"(?:")) {
      atom = Alternatives();
      Take(u")");
    } else {
      atom = std::make_unique<Node>(Node{Node::Kind::kCharacter});
      if (Take(u"[")) {
        atom->negated = Take(u"^");
        while (!Take(u"]")) {
          // A "-" between two characters makes a range of them; before the "]" it is itself.
          const char16_t first = Character();
          const bool range = rest_.size() >= 2 && rest_[0] == u'-' && rest_[1] != u']';
          if (range) Take();
          atom->ranges.emplace_back(first, range ? Character() : first);
        }
      } else {
        const char16_t c = Character();
        atom->ranges.emplace_back(c, c);
      }
    }
    auto node = std::make_unique<Node>(Node{Node::Kind::kRepeat});
    node->body = std::move(atom);
    if (Take(u"?")) {
      node->min = 0;
    } else if (Take(u"*")) {
      node->min = 0, node->max = kUnbounded;
    } else if (Take(u"+")) {
      node->max = kUnbounded;
    } else if (Take(u"{")) {
      node->min = node->max = Number();
      if (Take(u",")) node->max = rest_.front() == u'}' ? kUnbounded : Number();
      Take(u"}");
    }
    return node;
  }

  // Matching, by continuations: `next` is all that follows, and says whether it led to a match.
  bool Match(const Node& node, std::size_t at, const Next& next) {
    if (++steps_ > kMaxSteps) return false;
    switch (node.kind) {
      case Node::Kind::kCharacter:
        return at < text_.size() && InClass(node, text_[at]) != node.negated && next(at + 1);
      case Node::Kind::kBegin:
        return at == from_ && next(at);
      case Node::Kind::kEnd:
        return at == text_.size() && next(at);
      case Node::Kind::kAhead:
      case Node::Kind::kNotAhead: {
        const bool found = Match(*node.body, at, [](std::size_t) { return true; });
        return found == (node.kind == Node::Kind::kAhead) && next(at);
      }
      case Node::Kind::kAlternatives:
        for (const auto& sequence : node.alternatives) {
          if (MatchSequence(sequence, 0, at, next)) return true;
        }
        return false;
      case Node::Kind::kRepeat:
        return Repeat(node, 0, at, next);
    }
    return false;
  }

  static bool InClass(const Node& node, char16_t c) {
    for (const auto& [first, last] : node.ranges) {
      if (first <= c && c <= last) return true;
    }
    return false;
  }

  bool MatchSequence(const std::vector<std::unique_ptr<Node>>& sequence, std::size_t i,
                     std::size_t at, const Next& next) {
    if (i == sequence.size()) return next(at);
    return Match(*sequence[i], at,
                 [&](std::size_t to) { return MatchSequence(sequence, i + 1, to, next); });
  }

  bool Repeat(const Node& node, int done, std::size_t at, const Next& next) {
    const auto again = [&](std::size_t to) { return Repeat(node, done + 1, to, next); };
    if (done < node.min) return Match(*node.body, at, again);
    const auto consumed = [&](std::size_t to) { return to != at && again(to); };
    return ((node.max == kUnbounded || done < node.max) && Match(*node.body, at, consumed)) ||
           next(at);
  }

  Text rest_;
  std::unique_ptr<Node> root_;
  Text text_;
  std::size_t from_ = 0;
  std::size_t steps_ = 0;
};

}  // namespace HCA
