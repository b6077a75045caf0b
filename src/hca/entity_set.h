// The spans that the searches of one analysis accepted, and the rules for those that collide.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

#include "hca/text.h"

namespace HCA::HCAUtils {

// Whether `a` lies within `b` and is not all of it.
inline bool isSecondBigger(Span a, Span b) { return b.Contains(a) && a != b; }

// Whether the spans share a position.
inline bool intersect(Span a, Span b) {
  return std::max(a.start, b.start) < std::min(a.End(), b.End());
}

// Removes the spans that lie within the reference.
void clean(SpanList& list, Span reference, bool alsoIdentical = false);

// Whether a phone number, followed in its list by `next` (null for the last), is an operand of
// the general formula and so no phone number.
bool isOperandOf(Text text, Span phone, const Span* next, Span formula);

// The spans of one list ordered by start, each with the furthest end of those up to it, so that
// whether any of them holds or meets a span costs a binary search rather than a walk.
class SpanIndex {
 public:
  explicit SpanIndex(const SpanList& spans);

  // Whether a span lies within one of the list's and, unless `alsoIdentical`, is not all of it:
  // what `clean` with each of them as reference removes.
  bool Covers(Span span, bool alsoIdentical) const;

  // Whether a span shares a position with one of the list's.
  bool Meets(Span span) const;

 private:
  // The number of spans that start before the position, and those that start at it or before.
  std::size_t StartingBefore(std::size_t position) const;
  std::size_t StartingBy(std::size_t position) const;

  std::vector<Span> byStart_;          // by start, then by length
  std::vector<std::size_t> reach_;     // the largest end among byStart_[0..i]
  std::vector<std::size_t> reachAny_;  // the same among those that hold a position, else 0
};

// For a text that was rearranged before its analysis: the map leads from a position of the analyzed
// text to an entry of the list, which is a position of the text as it was given.
using GapList = std::vector<std::size_t>;
using GapMap = std::map<std::size_t, std::size_t>;

struct EntitySet {
  SpanList math;
  SpanList urls;
  SpanList emails;
  SpanList phones;
  SpanList generalFormulas;  // with or without "="; they become no entities

  // Removes spans that lie inside a span of another kind. Those that merely overlap stay.
  void validate();

  // Removes the phone numbers that are operands of a general formula.
  void clearPhonesFromGeneralFormula(Text text);

  // The span in positions of the given text; unchanged, and logged, when the tables do not cover
  // it.
  static Span getBaseIndexes(Span span, const GapList& gapList, const GapMap& gapMap);
};

// The four entity lists of a set, indexed for the question that decides which entities go into
// the corrected text.
class KindOverlaps {
 public:
  explicit KindOverlaps(const EntitySet& spans);

  // Whether a span of the kind's list shares a position with a span of the other three.
  bool OverlapsOtherKind(Span span, HCAField kind) const;

 private:
  struct Kind {
    HCAField field;
    SpanIndex index;
  };
  Kind kinds_[4];
};

}  // namespace HCA::HCAUtils
