/*
 * Puts the digits and arithmetic signs on the first record's line into left-to-right order by the
 * position of their ink. Signs are sorted by mean x within each unbroken run, then runs joined by
 * single blanks are sorted among themselves, and each group is written back over the positions it
 * came from.
 */
#include <algorithm>

#include "core/text.h"
#include "post/final_post.h"

namespace HWR {
namespace {

using post::ResultEditor;

struct Sign {
  char16_t code;
  stCharResultHwr record;
  int meanX;
};

// Consecutive digits and arithmetic signs, in the order of their ink.
struct Number {
  std::vector<Sign> signs;
  int meanX = 0;
};

// The range from "(" to ":" takes in the ASCII digits as well as ")*+,-./".
bool IsDigitSign(char16_t code) {
  return InRange(code, u'\u0660', u'\u0669') || InRange(code, u'(', u':') || IsIn(code, u"=×÷");
}

bool TakesPart(const ResultEditor& best, int i) {
  return IsDigitSign(best[i]) && best.Records()[i].LineID == best.Records().front().LineID;
}

// Reads the number at `i` and moves `i` behind it.
Number ReadNumber(const ResultEditor& best, int& i) {
  Number number;
  for (; TakesPart(best, i); ++i) {
    number.signs.push_back(
        {best[i], best.Records()[i], post::MeanOf(best.InkOf(i).Pairs(), &Point::x)});
    number.meanX += number.signs.back().meanX;
  }
  // The caller has already accepted the sign at `i`, so the count is not zero.
  number.meanX /= static_cast<int>(number.signs.size());
  std::ranges::stable_sort(number.signs, {}, &Sign::meanX);
  return number;
}

// Numbers with one blank between each two.
struct Group {
  int start = 0;
  int end = 0;
  std::vector<Number> numbers;

  // The signs carry copies of their records, so overwriting loses nothing. "12 345" can become
  // "345 12": the blank moves, but the same six positions are filled.
  void WriteInOrder(ResultEditor& best) {
    std::ranges::stable_sort(numbers, {}, &Number::meanX);
    const stCharResultHwr blank = InklessRecord(best.Records()[start].LineID);
    int i = start;
    for (const Number& number : numbers) {
      if (i > start) best.Set(i++, u' ', blank);
      for (const Sign& sign : number.signs) best.Set(i++, sign.code, sign.record);
    }
  }
};

}  // namespace

void FinalPostProcessorRTL::SortArabicDigitsLTR(ResultEditor& best) {
  std::vector<Group> groups;
  for (int i = 0; i < best.Count(); ++i) {
    if (!TakesPart(best, i)) continue;
    const int start = i;
    Number number = ReadNumber(best, i);
    const bool standsFree = i == best.Count() || best[i] == u' ';
    // In "12 34" the first group ends at 2, where the blank is, and 34 starts at 3, so it joins.
    // In "12 34x" it opens a group of its own.
    const bool follows =
        !groups.empty() && groups.back().end == start - 1 && best[start - 1] == u' ';
    if (!standsFree || !follows) groups.push_back({.start = start});
    groups.back().end = i;
    groups.back().numbers.push_back(std::move(number));
  }
  for (Group& group : groups) group.WriteInOrder(best);
}

}  // namespace HWR
