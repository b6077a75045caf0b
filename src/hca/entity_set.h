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

  // Whether a span of one of the four entity lists shares a position with a span of the other
  // three.
  bool OverlapsOtherKind(Span span, const SpanList& ownList) const;

  // The span in positions of the given text; unchanged, and logged, when the tables do not cover
  // it.
  static Span getBaseIndexes(Span span, const GapList& gapList, const GapMap& gapMap);
};

}  // namespace HCA::HCAUtils
