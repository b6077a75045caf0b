// Searches and regroupings of a character's candidates, and the letter classes that rules test.
#pragma once

#include "cjk/struct/char_view.h"

namespace HWR::structural {

// The first rank of a code, or kAbsent. A miss is an ordinary answer, though it records error 1.
int FindInCand(char16_t code, const cjk::CandidateList& list);
// The same over all fifteen entries, the dropped ones included.
int FindInFirstTen(char16_t code, const cjk::CandidateList& list);

// Raises the code to `rank`, or inserts it there. Returns the code that is now at `rank`.
char16_t ReArrangeCand(char16_t code, int rank, cjk::CandidateList& list);

// Shifts the codes of the first `places` ranks, down to where the code stood or else all of them,
// and writes the code on top. The count and the distances stay.
void ForceToTop(char16_t code, int places, cjk::CandidateList& list);

// Sends the codes that cannot be written with the character's number of strokes to the back.
void StrokeNumBaseProc(const CharView& c);
// Brings the codes that have `dotNum` dots and the character's number of strokes to the front.
void DotNumBaseProc(stTemplateInfoHcr& tpl, int dotNum, int mode);

constexpr bool IsUpperChar(char16_t code) {
  return IsAsciiUpper(code) || InRange(code, u'\u0410', u'\u042F') ||
         IsIn(code, u"\u0401ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜŸ");
}

// Small letters without ascender or descender.
constexpr bool FindBaseChar(char16_t code) {
  return IsIn(code, u"acemnorsuvwxz" /* Cyrillic: */ u"авгежзиклмнопстхчшъыьэюяё");
}

// Small letters that are shaped like their capitals.
constexpr bool EasyConfChar(char16_t code) {
  return IsIn(code, u"cmnopsuvwxzóúüñíçïîôùûòì" /* Cyrillic: */ u"ийлмосуфхцъыьэя");
}

// Characters that have no stroke that could pass for an accent, when written with that many.
constexpr bool DefNotHatChar(char16_t code, int strokeNum) {
  if (IsIn(code, u"ijEFGIJKMTPQRYZgpqryz") || (strokeNum == 2 && IsIn(code, u"589<>")))
    return false;
  return InRange(code, u'&', u'9') || InRange(code, u'@', u'Z') || InRange(code, u'a', u'{') ||
         IsIn(code, u"\\#$}~£«€»<>");
}

}  // namespace HWR::structural
