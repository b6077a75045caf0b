// A request whose lines are already segmented: each character is one stroke, read as given.
#pragma once

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "cjk/lm/lines/emoticons.h"
#include "cjk/lm/post_params.h"
#include "cjk/lm/post_proc_cjk.h"

namespace orla::test {

// The character written as stroke `stroke`, 80 by 80 units at x = 100 * stroke.
inline HWR::stTemplateInfoHcr SlotOf(std::u16string_view codes, int stroke) {
  // Codes given first are nearer: two codes get the distances 1000 and 1010. The distance is
  // written before the code because the code's line moves candNum on. Stroke 3 yields a box from
  // 300 to 380.
  HWR::stTemplateInfoHcr slot;
  for (const char16_t code : codes) {
    slot.dists[slot.candNum] = static_cast<uint16_t>(1000 + 10 * slot.candNum);
    slot.codes[slot.candNum++] = code;
  }
  slot.AddStroke(stroke);
  slot.SetBox({100 * stroke, 100 * stroke + 80, 0, 80});
  return slot;
}

// Strokes are numbered from 0 in any path, so several paths built this way read the same ink. One
// UTF-16 unit makes one character.
inline HWR::stWordPathHcr PathReading(std::u16string_view text) {
  HWR::stWordPathHcr path;
  for (int at = 0; at < std::ssize(text); ++at)
    path.chars.push_back(SlotOf(text.substr(at, 1), at));
  return path;
}

// Only the strings set the count. Scores and path indices may be shorter, which leaves the
// remaining entries at their defaults, but none of the lists may be longer than the buffer's
// arrays.
inline HWR::stLineCandBufHcr LineOf(const std::vector<std::u16string>& strings,
                                    const std::vector<uint16_t>& scores = {},
                                    const std::vector<uint16_t>& pathIndex = {}) {
  HWR::stLineCandBufHcr line;
  for (const std::u16string& text : strings) line.strings[line.count++].text = text;
  std::ranges::copy(scores, line.scores.begin());
  std::ranges::copy(pathIndex, line.pathIndex.begin());
  return line;
}

inline std::vector<std::u16string> StringsOf(const HWR::stLineCandBufHcr& line) {
  std::vector<std::u16string> strings;
  for (const auto& string : line.Valid()) strings.push_back(string.text);
  return strings;
}

// Owns the ink and the tables that the request and the post-processing work on, so it must outlive
// both. The constructor fills ink, strokes and starts completely before handing them over. They
// must not grow afterwards, since StrokeOf measures positions from the start of ink.
struct WrittenPage {
  static constexpr int kStrokes = 300;
  // Two points and the end mark.
  static constexpr int kStrokePairs = 3;

  explicit WrittenPage(int16_t language) {
    for (int stroke = 0; stroke < kStrokes; ++stroke) {
      // The last stroke begins at 29900, well within 16 bits.
      const auto left = static_cast<uint16_t>(100 * stroke);
      starts.push_back(kStrokePairs * stroke);
      strokes.push_back({.box = {left, left + 80, 0, 80},
                         .height = 81,
                         .width = 81,
                         .start = starts.back(),
                         .pointNum = 2});
      ink.insert(ink.end(), {{left, 0}, {static_cast<uint16_t>(left + 80), 80}, HWR::kStrokeEnd});
    }
    // One entry more than there are strokes, so that the end of the last stroke can be looked up
    // like any other: 3 * 300 = 900.
    starts.push_back(kStrokePairs * kStrokes);
    kept.resize(kStrokes);
    // No stroke was dropped or moved, so stroke n of the line is stroke n of the page.
    std::iota(kept.begin(), kept.end(), 0);

    param.LangID = language;
    param.CodeRange = 0xFFFF;
    param.PntData = std::make_shared<HWR::GlobalPntData>();
    param.PntData->Construct(ink);
    *param.PntData->GetMappedData() = {.StrokeMap = ink, .StrokeOrder = kept};
    param.Memory = std::make_shared<HWR::stGlobalMemoryHcr>();
    // Room for three lines. ProcessLine uses one more entry with each call.
    param.Memory->LineBuf.resize(3);
    param.CandBuf = HWR::CandidateBuffer(units);
    param.CharResult = HWR::CharRecords(pageRecords);
    param.AllEngWord = std::make_shared<HWR::AllEngWord>();
    param.AllEngWord->Construct();
    param.AllEngWord->SetWholePointData(wordInk);
    params.Construct();
    params.SetAllPostprocParam(language, false, param.CodeRange);
    post.rawPoints = post.points = ink;
    post.rawStrokes = post.strokes = strokes;
    post.strokeOffset = kStrokes;
  }

  // The paths are moved in first and bound to post afterwards, because the move replaces the
  // vector's storage.
  void SetPaths(std::vector<HWR::stWordPathHcr> newPaths) {
    paths = std::move(newPaths);
    post.paths = paths;
  }
  HWR::lm::StrokeMaps Maps() const { return {kept, starts}; }

  const HWR::stLineCandBufHcr& ProcessLine(std::vector<HWR::stWordPathHcr> newPaths) {
    SetPaths(std::move(newPaths));
    post.lineIndex = static_cast<int>(records.size());
    EXPECT_EQ(
        HWR::POSTProc_CJK::ProcessForTextCK(param, post, 0, Maps(), params, records.emplace_back()),
        0);
    return param.Memory->LineBuf[post.lineIndex];
  }

  // The stroke at which a record's first run starts.
  int StrokeOf(const HWR::stCharResultHwr& record) const {
    // A run that starts 21 entries into the ink belongs to stroke 21 / 3 = 7. The division rounds
    // down, so a run that starts at a stroke's second point gives the same stroke. A record
    // without runs gives -1.
    return record.RunNum > 0 ? static_cast<int>(record.RunStart[0] - ink.data()) / kStrokePairs
                             : -1;
  }

  // Each as its first character and their number.
  std::vector<std::pair<int, int>> Words() const {
    std::vector<std::pair<int, int>> words;
    // Words come in the order in which AllEngWord numbers them, so tests can compare the whole
    // list.
    for (int index = 0; index < param.AllEngWord->GetWordNum(); ++index) {
      const HWR::EngWord& word = *param.AllEngWord->GetWord(index);
      words.emplace_back(word.GetStartCharID(), word.GetCharNum());
    }
    return words;
  }

  HWR::StrokePointList ink;
  std::vector<HWR::stStrokeInfoHcr> strokes;
  std::vector<int32_t> starts;
  std::vector<int32_t> kept;
  std::vector<uint16_t> units = std::vector<uint16_t>(HWR::kCandidateBufferUnits);
  HWR::lm::LineRecords pageRecords = HWR::lm::LineRecords(HWR::kCharRecordCapacity);
  HWR::StrokePointList wordInk = HWR::StrokePointList(4 * kStrokes);
  std::vector<HWR::stWordPathHcr> paths;
  std::vector<HWR::lm::LineRecords> records;
  HWR::stGlobalParamHcr param;
  HWR::stPostGlobalInfoHcr post;
  HWR::PostProcParam params;
};

}  // namespace orla::test
