#include "cjk/struct/post_proc_for_struct.h"

#include <algorithm>

#include "cjk/struct/candidate_edits.h"
#include "cjk/struct/line_metrics.h"

namespace HWR {
namespace structural {
namespace {

constexpr std::u16string_view kDots = u".·";
constexpr size_t kSinglePointPairs = 3;  // the point and both end marks

// A single point is a dot of one kind or the other.
void SinglePntProcess(stTemplateInfoHcr& tpl) {
  const int fullStop = FindInCand(u'.', tpl);
  const int middleDot = FindInCand(u'·', tpl);
  if (fullStop == cjk::kAbsent && middleDot == cjk::kAbsent) {
    std::ranges::copy(kDots, tpl.codes.begin());
  } else if (!IsIn(tpl.Best(), kDots)) {
    tpl.ExchangeCodes(0, fullStop != cjk::kAbsent ? fullStop : middleDot);
  }
}

// A large character is no dot. The other candidates take their distances along as they move up.
void DotDelInCandBySize(stTemplateInfoHcr& tpl, int unit) {
  if (3 * unit >= 4 * std::max(tpl.box.Width(), tpl.box.Height())) return;
  int kept = 0;
  for (int rank = 0; rank < tpl.Count(); ++rank) {
    if (!IsIn(tpl.codes[rank], kDots)) tpl.dists[kept++] = tpl.dists[rank];
  }
  tpl.MoveToBack(kDots);
}

}  // namespace

void SeparateCharIdxData(const StructLine& line, const stTemplateInfoHcr& tpl,
                         StrokePointList& ink) {
  ink.clear();
  for (const int stroke : tpl.StrokeIndices()) AppendStroke(ink, line.PointsOf(stroke));
  ink.push_back(kInkEnd);
}

int GetMaxStrokeLen(const StructLine& line, const stTemplateInfoHcr& tpl) {
  int longest = 0;
  for (const int stroke : tpl.StrokeIndices()) {
    longest = std::max({longest, line.StrokeAt(stroke).Width(), line.StrokeAt(stroke).Height()});
  }
  return longest;
}

}  // namespace structural

void POSTProcForStruct::ProcessPostProcByGeometry(stPostGlobalInfoHcr& postInfo,
                                                  const stGlobalParamHcr& param) const {
  using namespace structural;
  StructLine line(postInfo, param);
  StrokePointList charPoints;
  for (int pathIndex = 0; pathIndex < postInfo.PathNum(); ++pathIndex) {
    stWordPathHcr& path = postInfo.paths[pathIndex];
    if (path.chars.empty()) continue;
    ParaCal(line, path);
    path.PinSlots();  // The rules hold on to a slot while they insert others behind it.

    for (int charIdx = 0; charIdx < path.CharNum(); ++charIdx) {
      stTemplateInfoHcr& tpl = path.chars[charIdx];
      // No rule sees a slot without ink: its empty box, -65535 high, would pass for a tiny kana.
      if (tpl.StrokeIndices().empty()) continue;

      SeparateCharIdxData(line, tpl, charPoints);
      if (charPoints.size() == kSinglePointPairs) {
        SinglePntProcess(tpl);
        continue;
      }
      specialProcessingByLanguage(
          {line, pathIndex, charIdx, tpl, charPoints, GetMaxStrokeLen(line, tpl)});
      if (path.chars.empty()) break;  // a rule gave up the whole path, and the slot with it
      DotDelInCandBySize(tpl, param.UnitSize);
    }
  }
}

std::unique_ptr<POSTProcForStruct> CreatePOSTProcForStruct(int language) {
  if (IsChinese(language)) return std::make_unique<POSTProcForStructChn>();
  if (IsJapanese(language)) return std::make_unique<POSTProcForStructJpn>();
  if (IsKorean(language)) return std::make_unique<POSTProcForStructKor>();
  return nullptr;
}

}  // namespace HWR
