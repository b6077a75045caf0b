// A segmenter cuts one pre-segmented line into characters, in up to ten ways.
//
//   SgmntGmmJpn segmenter;
//   segmenter.SetSlantAngle(slant, confidence, request.Memory->SCRBuffer.get());
//   segmenter.GetGmmScore(line, request);      // fills the span table
//   segmenter.CreateMultiPath(line, request);  // fills line.wordPaths
//
// It keeps nothing between calls: all state is the line's and the request's work memory's.
#pragma once

#include <span>

#include "cjk/segment/char_recog.h"
#include "cjk/segment/cuts/cut_scoring.h"
#include "cjk/segment/span_table.h"
#include "core/request_state.h"

namespace HWR {

class SgmntGmm {
 public:
  virtual ~SgmntGmm() = default;

  int GetGmmScore(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) const {
    return segment::ScoreCuts(profile_, line, request);
  }
  // Leaves the best paths in the line, ranked; none when it has no group or too many characters
  // (for which Korean returns 23). Each class's SortMultiPath orders the paths that the line holds.
  virtual int CreateMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) const = 0;

  static int SetSlantAngle(int angle, int confidence, scr::WorkBuffer* buffer) {
    return SgmntCharRecog::SetSlantAngle(angle, confidence, buffer);
  }

  // To be read after GetGmmScore.
  segment::SpanTable Spans(const stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) const {
    return {line, request.Memory->PreSegGroups.GroupNum(), profile_.MaxGroups()};
  }

  // When no way of cutting convinces, the orderings fall back on reading the whole line as one
  // character. These are their tools.

  static void initializePath(stWordPathHcr& path) { path.chars.clear(); }
  // True when no path has a cut score sum above 0.
  static bool isAllGmmScoreNegative(std::span<const stWordPathHcr> paths);
  // The first path of one character, or -1.
  static int getOneCharPathIdx(std::span<const stWordPathHcr> paths);
  // Stops counting once there are more than a slot holds.
  static int getWordPathStrokeNum(const stWordPathHcr& path);
  // The paths before it keep their order. Nothing happens for an index below 1.
  static void exchangeOneCharWordpathToFirst(std::span<stWordPathHcr> paths, int index);
  // Gives `one`, a path of one slot over the first `cutNum` groups, the candidates of that span.
  // When they are clear, it is put in front, the last path falls off, and the result is true.
  static bool updateOneCharWordPathResults(std::span<stWordPathHcr> paths, stWordPathHcr& one,
                                           std::span<const stTempRecInfor> spans);

 protected:
  explicit SgmntGmm(const segment::CutProfile& profile) : profile_(profile) {}

 private:
  const segment::CutProfile& profile_;
};

// Simplified Chinese.
class SgmntGmmChn final : public SgmntGmm {
 public:
  SgmntGmmChn() : SgmntGmm(segment::kSimplifiedCuts) {}
  int CreateMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) const override;
  // Favours a one-character reading, and drops a path that bridges a clear gap. CreateMultiPath
  // ranks by score alone.
  static void SortMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request);
  // Moves commas and full stops up or down among each slot's candidates, by its size and place.
  // For all Chinese that is written side by side, traditional too.
  static void CandRefineForSegPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request);
};

// Simplified Chinese, with the characters written over each other.
class SgmntGmmChnOL final : public SgmntGmm {
 public:
  SgmntGmmChnOL() : SgmntGmm(segment::kSimplifiedOverlaidCuts) {}
  int CreateMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) const override;
  static void SortMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request);
};

// Traditional Chinese.
class SgmntGmmChnT final : public SgmntGmm {
 public:
  SgmntGmmChnT() : SgmntGmm(segment::kTraditionalCuts) {}
  int CreateMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) const override;
  static void SortMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request);
};

// Traditional Chinese, with the characters written over each other.
class SgmntGmmChnTOL final : public SgmntGmm {
 public:
  SgmntGmmChnTOL() : SgmntGmm(segment::kTraditionalOverlaidCuts) {}
  int CreateMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) const override;
  static void SortMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request);
};

// Japanese.
class SgmntGmmJpn final : public SgmntGmm {
 public:
  SgmntGmmJpn() : SgmntGmm(segment::kJapaneseCuts) {}
  int CreateMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) const override;
  static void SortMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request);
  // Puts a one-character reading in front, where SortMultiPath only moves it closer.
  static void SortMultiPath_Old(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request);
};

// Korean.
class SgmntGmmKor final : public SgmntGmm {
 public:
  SgmntGmmKor() : SgmntGmm(segment::kKoreanCuts) {}
  int CreateMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) const override;
  static void SortMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request);
};

}  // namespace HWR
