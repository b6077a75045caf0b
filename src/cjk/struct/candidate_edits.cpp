/*
 * Reorders a character's candidates in place by the strokes and dots that were written. The code
 * lists name the characters that go to the back for a stroke count, or come to the front for a dot
 * count. ForceToTop writes into the codes directly instead, so it can bring in a code that the
 * list lacked.
 */
#include "cjk/struct/candidate_edits.h"

#include <algorithm>

namespace HWR::structural {
namespace {

constexpr std::u16string_view kOneStrokeOnly = u"o623'clCO0-,.()/{|}~\r \b·";
constexpr std::u16string_view kTwoStrokesOnly = u"¡¿?!\"«»;$+£óÓ";
constexpr std::u16string_view kThreeStrokesOrMore = u"#…€";
constexpr std::u16string_view kFlatMarks = u",-.\b_·~、。一";
constexpr std::u16string_view kNeverOneStroke =
    u"óòìÓÒÌàâêèëïîôùûÿÀÂÊÈËÏÎÔÙÛŸ%=÷¡¿ÁáÉéÍíÑñÚúÜü«»\"€£…#;!:?ij";

constexpr std::u16string_view kOneDotInTwoStrokes = u"Aij:;!?¡ÉéÂâÇçÈèÊêÎîÔôÙùÛûÓóÀàÌìÒòÁáÍíÚú¿\"";
constexpr std::u16string_view kOneDotInThreeStrokes =
    u"AÉéÂâÈèÊêÎîÔôÙùÛûÓóÀàÌìÒòÁáÍíÚúüÜËëïÏÖöÄäÿŸ…ij";
constexpr std::u16string_view kTwoDotsInThreeStrokes = u"üÜËëïÏÖöÄäÿŸ…ij";

void ArrangeOneStroke(const CharView& c) {
  // The height must be under a twentieth of the area's, and under 10 however tall the area is:
  // under 5 for an area of 100, under 10 for one of 400.
  const bool flatAndShort = 20 * c.Height() < std::min(c.areaHeight, 200) && c.PairCount() <= 24;
  if (flatAndShort) {
    const bool inTopQuarter = c.band.Height() > 4 * (c.bottom - c.band.top);
    c.tpl.MoveToFront(inTopQuarter ? u"'" : kFlatMarks);
    return;
  }
  for (const auto codes : {kNeverOneStroke, kTwoStrokesOnly, kThreeStrokesOrMore})
    c.tpl.MoveToBack(codes);
}

}  // namespace

int FindInCand(char16_t code, const cjk::CandidateList& list) {
  const int rank = list.Find(code);
  return rank != cjk::kAbsent ? rank : Fail(kErrGeneral, "POSTProcForStruct::FindInCand", rank);
}

int FindInFirstTen(char16_t code, const cjk::CandidateList& list) {
  const int rank = list.FindIncludingDropped(code);
  return rank != cjk::kAbsent ? rank : Fail(kErrGeneral, "FindInFirstTen", rank);
}

char16_t ReArrangeCand(char16_t code, int rank, cjk::CandidateList& list) {
  FindInCand(code, list);  // for the error record
  return list.RaiseOrInsert(code, rank);
}

void ForceToTop(char16_t code, int places, cjk::CandidateList& list) {
  const auto first = list.codes.begin();
  // A miss leaves this at rank `places`, whose code is then lost: with A B C D and three places, C
  // gives C A B D, but X gives X A B C. The clamp keeps that rank within the slot.
  const auto vacated =
      std::find(first, first + std::clamp(places, 0, cjk::kSlotCandidates - 1), code);
  std::shift_right(first, vacated + 1, 1);
  *first = code;
}

void StrokeNumBaseProc(const CharView& c) {
  if (c.IsOneStroke()) {
    ArrangeOneStroke(c);
    return;
  }
  c.tpl.MoveToBack(kOneStrokeOnly);
  c.tpl.MoveToBack(c.strokeNum == 2 ? kThreeStrokesOrMore : kTwoStrokesOnly);
}

void DotNumBaseProc(stTemplateInfoHcr& tpl, int dotNum, int mode) {
  constexpr int kColonOnly = 5;
  const struct {
    int dots, strokes;
    std::u16string_view codes;
  } kDotted[] = {
      {1, 1, u".,'·"}, {1, 2, kOneDotInTwoStrokes},    {1, 3, kOneDotInThreeStrokes},
      {2, 2, u";:\""}, {2, 3, kTwoDotsInThreeStrokes}, {3, 3, u"…"},
  };
  // Returns before the table is read, since its row for two dots in two strokes would bring the
  // semicolon and the quotation mark forward as well.
  if (dotNum == 2 && tpl.strokeNum == 2 && mode == kColonOnly) {
    ForceToTop(u':', cjk::kRecognizedCandidates, tpl);
    return;
  }
  for (const auto& row : kDotted) {
    if (row.dots == dotNum && row.strokes == tpl.strokeNum) tpl.MoveToFront(row.codes);
  }
}

}  // namespace HWR::structural
