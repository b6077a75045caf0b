// Marks of one shape that only their place between the guide lines tells apart.
#include <algorithm>

#include "core/text.h"
#include "post/final_post.h"

namespace HWR {
namespace {

using Candidates = FinalPostProcessor::Candidates;

// y grows downwards, and the entry point only goes on when upper < base. With upper 30 and base 90
// the middle is 60, the thirds meet at 50 and 70, and third is 20. The 64-bit parameters keep 2 *
// base from overflowing.
struct Guides {
  Guides(int64_t base, int64_t upper)
      : middle((upper + base) / 2),
        upperThird((base + 2 * upper) / 3),
        lowerThird((upper + 2 * base) / 3),
        third(upperThird - upper) {}

  int64_t middle;
  int64_t upperThird;
  int64_t lowerThird;
  int64_t third;  // a length
};

struct CharFeatures {
  int firstStrokePoints = 1;  // each with its end mark
  int secondStrokePoints = 1;
  int strokeEnds = 0;
  int meanY = 0;
  int height = 0;  // far below 0 without a point
};

// Counts points for the first two strokes only, but the ends of all. Two points, an end, three
// points and an end give 3, 4 and 2.
CharFeatures getCharFeatures(InkView pairs) {
  const RectHcr box = BoxOf(pairs);
  CharFeatures features{.meanY = post::MeanOf(pairs, &Point::y),
                        .height = box.IsEmpty() ? -1975308642 : box.Height()};
  for (const Point pair : pairs) {
    if (IsStrokeEnd(pair)) {
      ++features.strokeEnds;
    } else if (features.strokeEnds <= 1) {
      ++(features.strokeEnds == 0 ? features.firstStrokePoints : features.secondStrokePoints);
    }
  }
  return features;
}

// Brings a listed text to the front; one that is not listed pushes the last candidate out.
void MoveCodeToCandidateHead(CandidateBuffer buffer, std::u16string_view text) {
  // The list keeps its length: "," put before "l" and "1" leaves "," and "l", and a sole candidate
  // is replaced. The list must not be empty, which the entry point makes sure of.
  Candidates candidates = buffer.Read();
  const auto listed = std::find(candidates.begin() + 1, candidates.end(), text);
  candidates.erase(listed != candidates.end() ? listed : candidates.end() - 1);
  candidates.emplace(candidates.begin(), text);
  buffer.Assign(candidates);
}

// 0 when the mark is where it belongs.
char16_t MarkForPlace(char16_t code, const CharFeatures& mark, const Guides& guides) {
  const int y = mark.meanY;
  if (code == u'\'' && y >= guides.middle) return u',';
  // Only a bar shorter than a third of the space counts as a misplaced mark; between the thirds
  // even that keeps its code.
  if (IsIn(code, u"/1lI\\|") && mark.height < guides.third) {
    if (y > guides.lowerThird) return u',';
    if (y < guides.upperThird) return u'\'';
  }
  if (IsIn(code, u",.") && y < guides.middle) return u'\'';
  if (code == u'•' && y >= guides.lowerThird) return u'.';
  // Only a full stop from the middle down gets here. With the middle at 60 and the lower third at
  // 70, one at 55 has already become an apostrophe, one at 65 becomes "•" and one at 70 stays.
  if (code == u'.' && y < guides.lowerThird) return u'•';
  if (code == u'-' && y >= guides.lowerThird) return u'_';
  if (code == u'_' && y < guides.lowerThird) return u'-';
  return 0;
}

// The character's ink is taken from the start of the ink, whatever its record says.
InkView PairsAt(InkView ink, int64_t offset, int count) {
  // Both cuts are clamped, so a count below 0 or beyond the ink gives an empty or shorter view.
  const InkView rest = ink.subspan(std::min<size_t>(offset, ink.size()));
  return rest.first(std::clamp<int64_t>(count, 0, std::ssize(rest)));
}

// Returns the new character count.
int changeResultByUpperAndBaseLinePositionForOneChar(stGlobalParamHcr& param, char16_t code,
                                                     InkView ink, const Guides& guides) {
  // The second record is asked for because a split into "11" fills it; a buffer with room for one
  // gives only one.
  const auto records = param.CharResult.First(2);
  stCharResultHwr& first = records.front();
  const CharFeatures mark = getCharFeatures(PairsAt(ink, 0, first.RunPointNum[0]));
  if (const char16_t other = MarkForPlace(code, mark, guides)) {
    MoveCodeToCandidateHead(param.CandBuf, {&other, 1});
    return 1;
  }

  const bool isEleven = code == u'"' && mark.strokeEnds == 2 &&
                        InRange(mark.meanY, guides.upperThird, guides.lowerThird);
  if (!isEleven || records.size() < 2 || first.RunStart[0] == nullptr) return 1;
  // Splits the run behind the first end mark: with 3 points and their mark, the first record keeps
  // 4 pairs and the second starts 4 further on.
  first.RunPointNum[0] = mark.firstStrokePoints;
  records[1] = {.RunStart = {first.RunStart[0] + mark.firstStrokePoints},
                .RunPointNum = {mark.secondStrokePoints},
                .RunNum = first.RunNum,
                .LineID = first.LineID};
  MoveCodeToCandidateHead(param.CandBuf, u"11");
  return 2;
}

// Two small ones high between the lines are a quotation mark. Returns the new character count.
int MergeElevenToQuotationMark(stGlobalParamHcr& param, InkView ink, const Guides& guides) {
  const auto records = param.CharResult.First(2);
  // Subtracted as integers, since C++ does not define the difference of pointers into different
  // arrays.
  const auto address = [&](int i) { return reinterpret_cast<intptr_t>(records[i].RunStart[0]); };
  const int64_t distance = (address(1) - address(0)) / static_cast<intptr_t>(sizeof(Point));
  if (distance < 0) return 2;

  const auto isHigh = [&](int64_t offset, const stCharResultHwr& record) {
    return post::MeanOf(PairsAt(ink, offset, record.RunPointNum[0]), &Point::y) <=
           guides.upperThird;
  };
  if (!isHigh(0, records[0]) || !isHigh(distance, records[1])) return 2;
  // The second record stays as it is; the returned count of 1 leaves it out.
  post::ExtendRun(records[0], 0, records[1].RunPointNum[0], ink);
  MoveCodeToCandidateHead(param.CandBuf, u"\"");
  return 1;
}

// Only the end pair stops the scan, so the values have to contain one.
InkView UpToInkEnd(const unsigned short* values) {
  int pairs = 0;
  while (!IsInkEnd(AsPairs(values, pairs + 1).back())) ++pairs;
  return AsPairs(values, pairs);
}

}  // namespace

int FinalPostProcessor::GlobalPostProcessForSIP(stGlobalParamHcr* param, const unsigned short* pts,
                                                int base, int upper) {
  if (param == nullptr) return 0;
  const int count = param->ResultNum;
  const std::u16string best = param->CandBuf.Best();
  // Any of these leaves the buffers and the count unchanged.
  if (upper >= base || pts == nullptr || best.empty() ||
      std::ssize(param->CharResult.First(count)) != count) {
    return count;
  }

  const Guides guides(base, upper);
  if (count == 1) {
    return changeResultByUpperAndBaseLinePositionForOneChar(*param, best.front(), UpToInkEnd(pts),
                                                            guides);
  }
  if (count == 2 && best.starts_with(u"11")) {
    return MergeElevenToQuotationMark(*param, UpToInkEnd(pts), guides);
  }
  return count;
}

}  // namespace HWR
