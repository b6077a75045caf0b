// A Japanese character under examination, and the actions that many of its rules share.
#pragma once

#include "cjk/struct/chains/rule_chain.h"
#include "cjk/struct/japanese/kana.h"

namespace HWR::structural {

// The ideographic and the Latin comma and full stop.
inline constexpr std::u16string_view kStops = u"、。,.";

struct JpnChar : Candidate {
  explicit JpnChar(const StructChar& character);

  const StructChar& source;
  int height;
  int bandHeight;

  // A missing neighbour has code 0 and a box of zeros, and the rules compare with those.
  char16_t prevCode;
  int prevHeight;
  int prevTop;
  int prevBottom;
  char16_t nextCode;
  int nextHeight;
  int nextTop;
  int nextBottom;
  // How far the top lies below the neighbour's.
  int belowPrev;
  int belowNext;

  // Only when there is one.
  const stTemplateInfoHcr& PrevSlot() const { return path.chars[index - 1]; }

  bool IsFirst() const { return index == 0; }
  bool IsLast() const { return index == lineCharNum - 1; }
  bool IsInFirstLine() const { return line.info.lineIndex == 0; }
  bool Lacks(char16_t other) const { return !Lists(other); }
  bool Between(bool (*is)(char16_t)) const { return is(prevCode) && is(nextCode); }
  bool Beside(bool (*is)(char16_t)) const { return is(prevCode) || is(nextCode); }

  // Of the candidate and a listed look-alike, the look-alike gets the better rank, and the worse
  // rank gets `percent` of the better one's distance.
  Verdict Exchange(char16_t other, int percent);
  // RaiseOrInsert, with a tie between this rank and the next.
  Verdict Insert(char16_t other);
  // Counts the first entry that is not yet kept as kept, as it stands. That is the candidate only
  // if none before it was disposed of.
  Verdict KeepAndStop();
};

using JpnRule = Rule<JpnChar>;

// Stops below kNoDistance: a demoted candidate must not wrap around to the top.
uint16_t ScaledDistance(uint16_t distance, int percent);

// Closes the list over a counted rank, and blanks the entry that this frees.
void RemoveRank(cjk::CandidateList& list, int rank);

template <char16_t kCode>
Verdict Raise(JpnChar& c) {
  return c.RaiseOrInsert(kCode);
}

template <char16_t kCode, int kPercent = 110>
Verdict Exchange(JpnChar& c) {
  return c.Exchange(kCode, kPercent);
}

template <char16_t kCode>
Verdict Insert(JpnChar& c) {
  return c.Insert(kCode);
}

// The candidate is not counted as kept, so the next one that is overwrites the new code.
template <char16_t kCode>
Verdict OverwriteAndDrop(JpnChar& c) {
  c.tpl.codes[c.rank] = kCode;
  return kDisposed;
}

// The code is kept in the candidate's place, where the next kept candidate cannot overwrite it.
// That place is the candidate's rank unless one before it was disposed of.
template <char16_t kCode>
Verdict KeepAs(JpnChar& c) {
  c.tpl.codes[c.keptNum] = kCode;
  return c.KeepAndStop();
}

}  // namespace HWR::structural
