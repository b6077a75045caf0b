// The recognizer sees a character without its neighbours, so it cannot tell a full stop from a
// circle or a comma from a stroke. Size and place in the line can.

#include "cjk/segment/segmenter.h"
#include "core/text.h"

namespace HWR {
namespace {

constexpr std::u16string_view kLowMarks = u",.。";

bool IsSmallAndLow(const RectHcr& ink, const RectHcr& neighbour, int coreHeight) {
  const bool isLow =
      ink.CenterY() > (neighbour.MinY + 2 * neighbour.MaxY) / 3 && neighbour.CenterY() < ink.MinY;
  const bool isShort = neighbour.Height() > 5 * ink.Height() || coreHeight > 8 * ink.Height();
  return isLow && isShort && coreHeight > 4 * ink.Width() && ink.Width() < 5 * ink.Height();
}

bool IsHighOrLarge(const RectHcr& ink, const RectHcr& neighbour, int coreHeight) {
  return (ink.CenterY() < neighbour.CenterY() && coreHeight < 2 * neighbour.Height()) ||
         (neighbour.Height() < 2 * ink.Height() && 2 * coreHeight < 3 * neighbour.Height()) ||
         2 * coreHeight < 3 * ink.Width();
}

// Reads the slot's first stroke among the low marks only. A failure leaves the slot as it is.
void RecognizeAsLowMark(stTemplateInfoHcr& slot, const stSegGlobalInfoHcr& line,
                        stGlobalMemoryHcr& memory) {
  if (!memory.SCRBuffer) return;
  StrokePointList& ink = memory.PntWork2;
  ink.clear();
  AppendStroke(ink, line.StrokePoints(slot.strokes[0]));
  ink.push_back(kInkEnd);

  ByteInk bytes;
  stTempRecInfor marks;
  if (SgmntCharRecog::NormalizeDataEx2(ink, bytes, *memory.SCRBuffer) == kOk &&
      SgmntCharRecog::RecognizeChineseEx(bytes, {}, kLowMarks, cjk::kRecognizedCandidates,
                                         marks.codes, marks.dists, *memory.SCRBuffer) == kOk &&
      marks.IsRecognized()) {
    // The count stays that of the slot's `pathScores`, until the line driver counts the codes anew.
    const int costed = slot.candNum;
    slot.SetCandidates(marks);
    slot.candNum = costed;
  }
}

}  // namespace

void SgmntGmmChn::CandRefineForSegPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) {
  for (stWordPathHcr& path : line.wordPaths) {
    if (path.CharNum() < 2) continue;
    for (int index = 0; index < path.CharNum(); ++index) {
      stTemplateInfoHcr& slot = path.chars[index];
      const RectHcr& neighbour = path.chars[index == 0 ? 1 : index - 1].box2;
      if (IsSmallAndLow(slot.box2, neighbour, line.coreHeight)) {
        slot.MoveToFront(kLowMarks);
        const bool hasMark = slot.candNum > 0 && IsIn(slot.Best(), kLowMarks);
        if (!hasMark && neighbour.MinY + 3 * neighbour.MaxY < 4 * slot.box2.CenterY()) {
          RecognizeAsLowMark(slot, line, *request.Memory);
        }
      } else if (IsHighOrLarge(slot.box2, neighbour, line.coreHeight)) {
        slot.MoveToBack(kLowMarks);
      }
    }
  }
}

}  // namespace HWR
