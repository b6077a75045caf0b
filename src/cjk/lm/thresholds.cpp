/*
 * Drops the candidates of each slot that lie too far behind the slot's best, and overwrites the
 * distances of the others with costs. ApplyDistanceThresholds derives a Scale for each path and
 * hands it to CutPath, which runs one SlotCutter per slot; for Korean and simplified Chinese the
 * cutter then brings back some look-alikes that the cut dropped. For overlaid writing the path
 * cost is read from SegThres, so WritePathRankConstants must have filled it before. Distances are
 * replaced in place, so a second pass over the same line would take costs for distances.
 */
#include "cjk/lm/thresholds.h"

#include <algorithm>

#include "cjk/lm/code_classes.h"

namespace HWR::lm {
namespace {

using cjk::kNoCode;
using cjk::kNoDistance;

constexpr int kChineseTopCost = 1000;  // Chinese costs are relative to the slot's best distance
constexpr int kLoosePercent = 200;

// A cost that wrapped would look good.
constexpr uint16_t Saturated(auto cost) { return SaturatingCast<uint16_t>(cost); }

// Each syllable is followed by the one that it is often taken for.
constexpr std::u16string_view KoreanLookAlikeTable =
    u"깡깜꿍꿈낚났냉냄넝넘눗눈는늘둥둠랑람러터릉름방밤소조슨슬쓴쓸얼빌엉멈"
    u"여며연면오모옷못우무울물원뭔응음이미일믿있밌장잠적절쯩쯤칭침힐힘";
// The even size keeps `place + 1` inside the table for every key.
static_assert(KoreanLookAlikeTable.size() == 2 * 33);

// Works in one direction only: 깡 gives 깜, but 깜 stands at an odd place and gives kNoCode.
constexpr char16_t KoreanPartnerOf(char16_t code) {
  const size_t place = KoreanLookAlikeTable.find(code);
  const bool isKey = place != std::u16string_view::npos && place % 2 == 0;
  return isKey ? KoreanLookAlikeTable[place + 1] : kNoCode;
}

// Either one of a pair gives the other.
constexpr char16_t ChinesePartnerOf(char16_t code) {
  // Pairs start at even places, so flipping the lowest bit of a place leads to the other half: 5
  // at place 9 gives 与 at place 8, and the reverse. A new pair must be added whole.
  constexpr std::u16string_view kPairs = u"0。3了千干来呆与5一-";
  const size_t place = kPairs.find(code);
  return place == std::u16string_view::npos ? kNoCode : kPairs[place ^ 1];
}

// What the slot's best reading may be in a Korean text, though in another script.
std::u16string_view OtherScriptReadings(const stTemplateInfoHcr& slot) {
  switch (slot.Best()) {
    case u'1':
      return u"l|()I";
    case u'2':
      return u"그";
    case u'3':
      return u"구了";
    case u'4':
      return u"니";
    case u'시':
      return slot.strokeNum == 3 ? u"N" : u"";
    case u'工':
      return u"I";
    case u'了':
      return u"3";
    case u'一':
      return u"-";
    case u'七':
      return u"t";
    default:
      return u"";
  }
}

// What the slots of one path are cut and rescaled by.
struct Scale {
  int language = kLangNone;
  int charPercent = 0;
  int symbolPercent = 0;
  int ideographPercent = 0;  // Chinese only
  float factor = 0;
  // Added to Japanese and Chinese costs; Korean ones leave it out.
  int64_t pathCost = 0;
};

// Serves one slot, once. The constructor notes the count and the best distance because Run
// overwrites both in the slot. It reads the first distance, so the slot must have a candidate;
// `best_` is raised to at least 1 because costs are divided by it.
class SlotCutter {
 public:
  SlotCutter(stTemplateInfoHcr& slot, const Scale& scale)
      : slot_(slot), scale_(scale), given_(slot.Count()), best_(std::max<int>(slot.dists[0], 1)) {}

  // The order matters. Readmission needs the dropped candidates' original distances, so these are
  // cleared only at the end. Dropped codes stay up to `given_`, where FindIncludingDropped can
  // still reach them, and only what lies behind is erased. A readmitted candidate goes to the end
  // of the kept ones, so costs need not rise with rank afterwards.
  void Run() {
    KeepBelow(CutOff());
    if (IsKorean(scale_.language)) {
      ReadmitOtherScripts();
      SecureKoreanPartner();
    } else if (scale_.language == kLangChineseSimplified) {
      ReadmitChinesePartner();
    }
    std::fill(slot_.dists.begin() + slot_.candNum, slot_.dists.end(), kNoDistance);
    std::fill(slot_.codes.begin() + given_, slot_.codes.end(), kNoCode);
  }

 private:
  int Percent() const {
    const char16_t top = slot_.Best();
    if (IsAsciiDigit(top)) return scale_.charPercent;
    if (IsChinese(scale_.language)) {
      return IsUnifiedIdeograph(top) ? scale_.ideographPercent : scale_.symbolPercent;
    }
    // In Korean, a best reading from another script is a symbol only if it is one of the four
    // marks or was written in one stroke; a letter of several strokes keeps the character
    // percentage.
    const bool isSymbol =
        IsJapanese(scale_.language)
            ? !IsJapaneseScript(top)
            : !IsKoreanScript(top) && (IsIn(top, u",.'@") || slot_.strokeNum == 1);
    return isSymbol ? scale_.symbolPercent : scale_.charPercent;
  }

  // The last candidate has no vote.
  bool IsLetterAmongKorean() const {
    if (!IsAsciiLetter(slot_.Best()) || given_ < 2) return false;
    // With 5 candidates, ranks 1 to 3 vote; with 2 nobody does, and the answer is no. This relies
    // on the count not being cut yet.
    const std::u16string_view voters = slot_.Codes().substr(1, given_ - 2);
    return std::ranges::count_if(voters, IsKoreanScript) >
           std::ranges::count_if(voters, IsAsciiLetter);
  }

  // For a best distance of 100 at 140 percent the limit is 141 + 4 = 145, or 175 for a letter
  // among Korean. The added 4 leaves room where the best is tiny: a best of 1 gives 5, not 1.
  int64_t CutOff() const {
    if (IsKorean(scale_.language) && IsLetterAmongKorean()) {
      return best_ * scale_.charPercent / 100 * 5 / 4;
    }
    return (Percent() + 1) * best_ / 100 + 4;
  }

  float Weighted(int64_t dist) const { return scale_.factor * static_cast<float>(dist); }

  uint16_t Rescaled(int64_t dist) const {
    if (IsKorean(scale_.language)) return Saturated(Weighted(dist));
    if (IsJapanese(scale_.language)) {
      return Saturated(static_cast<float>(scale_.pathCost) + Weighted(dist));
    }
    // With a best of 100 and a path cost of 20, a distance of 150 costs 20 + 1500 + 105 = 1625. A
    // runner-up as near as the best costs 1090, while KeepBelow gives the Chinese top candidate
    // 1020, so the top stays ahead of it.
    if (dist < best_) return Saturated(scale_.pathCost + kChineseTopCost);
    return Saturated(scale_.pathCost + dist * kChineseTopCost / best_ + dist * 70 / best_);
  }

  // The first candidate stays whatever its distance. The scan ends at the first one on or over the
  // limit, so a nearer one behind that is dropped as well. `kept` is the slot's own count, which
  // the loop updates directly.
  void KeepBelow(int64_t cutOff) {
    slot_.dists[0] =
        IsChinese(scale_.language) ? Saturated(scale_.pathCost + kChineseTopCost) : Rescaled(best_);
    int& kept = slot_.candNum;
    for (kept = 1; kept < given_ && slot_.dists[kept] < cutOff; ++kept) {
      slot_.dists[kept] = Rescaled(slot_.dists[kept]);
    }
  }

  // Only codes move, so the distances behind `rank` still belong to theirs.
  void AcceptCandidateAt(int rank, uint16_t dist) {
    // A full list takes no more. Otherwise, with 2 kept and `rank` 4, the codes A B C D E become A
    // B E C D, so callers can go on scanning upwards from the next rank.
    if (slot_.candNum >= cjk::kRecognizedCandidates) return;
    const auto code = slot_.codes.begin() + rank;
    std::rotate(slot_.codes.begin() + slot_.candNum, code, code + 1);
    slot_.dists[slot_.candNum++] = dist;
  }

  void ReadmitOtherScripts() {
    const std::u16string_view readings = OtherScriptReadings(slot_);
    for (int rank = slot_.candNum; rank < given_; ++rank) {
      if (IsIn(slot_.codes[rank], readings)) AcceptCandidateAt(rank, Rescaled(slot_.dists[rank]));
    }
  }

  // Makes sure the look-alike of the best syllable is in the list at a cost close to the top one.
  // If the top costs 200, a look-alike that was kept or newly put in gets 220, and one brought
  // back from the dropped gets 210. With a single candidate nothing is done, since the place
  // overwritten below would be that of the best.
  void SecureKoreanPartner() {
    const char16_t partner = KoreanPartnerOf(slot_.Best());
    if (partner == kNoCode || given_ < 2) return;
    const uint16_t nearCost = Saturated(slot_.dists[0] * 11 / 10);
    const int rank = slot_.FindIncludingDropped(partner);
    // A match at or behind `given_` is not one of this slot's candidates, so it counts as absent.
    // The partner then replaces the last candidate; if that one survived the cut, the partner
    // takes over its cost as well.
    if (rank == cjk::kAbsent || rank >= given_) {
      slot_.codes[given_ - 1] = partner;
      if (slot_.candNum < given_) AcceptCandidateAt(given_ - 1, nearCost);
    } else if (rank < slot_.candNum) {
      slot_.dists[rank] = nearCost;
    } else {
      AcceptCandidateAt(rank, Saturated(slot_.dists[0] * 105 / 100));
    }
  }

  // Without a usable factor the cost is relative to the best, but lacks the extra term of
  // Rescaled: for a best of 100, a distance of 180 and a path cost of 20 it is 1820, not 1946.
  uint16_t ChinesePartnerCost(int64_t dist) const {
    if (scale_.factor > 0.000001) {
      return Saturated(static_cast<float>(scale_.pathCost) + Weighted(dist) + 0.5f);
    }
    if (dist < best_) return slot_.dists[0];
    return Saturated(scale_.pathCost + dist * kChineseTopCost / best_);
  }

  // Unlike the Korean counterpart, this adds no code that the slot did not already have among its
  // candidates.
  void ReadmitChinesePartner() {
    const char16_t partner = ChinesePartnerOf(slot_.Best());
    if (partner == kNoCode) return;
    for (int rank = slot_.candNum; rank < given_; ++rank) {
      if (slot_.codes[rank] == partner) {
        AcceptCandidateAt(rank, ChinesePartnerCost(slot_.dists[rank]));
      }
    }
  }

  stTemplateInfoHcr& slot_;
  const Scale& scale_;
  const int given_;     // candidates before the cut
  const int64_t best_;  // the best distance before it was rescaled; never 0
};

// An upright stroke about as tall as both its neighbours, and starting as high.
bool IsFullHeightBar(const stWordPathHcr& path, int index) {
  // Reads both neighbours, so `index` must not be the first or last slot. A bar 60 high may be 12
  // wide at most, and each neighbour must be less than 100 high.
  const stTemplateInfoHcr& slot = path.chars[index];
  const auto matches = [&bar = slot.box](const RectHcr& other) {
    return 3 * other.Height() < 5 * bar.Height() &&
           5 * (bar.MinY - other.MinY) < 3 * other.Height();
  };
  return IsIn(slot.Best(), u"l|1") && 5 * slot.box.Width() <= slot.box.Height() &&
         matches(path.chars[index - 1].box) && matches(path.chars[index + 1].box);
}

// The code that moves up into a dropped mark's place is not looked at.
void DropSmallMarks(cjk::CandidateList& list) {
  // Stays at the old count, so dropped marks end up behind the new one. The scan starts at rank 1,
  // which spares the best reading even if it is a mark.
  const auto end = list.codes.begin() + list.candNum;
  for (int rank = 1; rank < list.candNum; ++rank) {
    if (!IsIn(list.codes[rank], u",-.")) continue;
    std::rotate(list.codes.begin() + rank, list.codes.begin() + rank + 1, end);
    list.dists[--list.candNum] = kNoDistance;
  }
}

void CutPath(stWordPathHcr& path, const Scale& scale) {
  if (std::ranges::any_of(path.chars, [](const auto& slot) { return slot.candNum < 1; })) {
    return path.chars.clear();
  }
  for (stTemplateInfoHcr& slot : path.chars) SlotCutter(slot, scale).Run();

  if (scale.language != kLangChineseSimplified) return;
  for (int index = 1; index < path.CharNum() - 1; ++index) {
    if (IsFullHeightBar(path, index)) DropSmallMarks(path.chars[index]);
  }
}

int CharPercent(const PostProcParam& params, int language) {
  if (params.GetRecogDistanceThres() != 0) return params.GetRecogDistanceThres();
  return IsJapanese(language) ? 160 : 140;
}

int SymbolPercent(const PostProcParam& params, const stGlobalParamHcr& param) {
  if (param.RecogMode != kModeChar) {
    // The caller's symbol threshold counts only together with a character threshold other than 0;
    // otherwise 200 applies.
    return params.GetRecogDistanceThres() != 0 ? params.GetSymbolDistanceThres() : kLoosePercent;
  }
  if ((param.CodeRange & kRangeDigits) != 0) return 140;
  return (param.CodeRange & (kRangePunctuation | kRangeSymbols)) != 0 ? 135 : kLoosePercent;
}

}  // namespace

// Leaves entry 0 as it was.
void WritePathRankConstants(const PostProcParam& params, stGlobalParamHcr& param) {
  constexpr int kLimitEntry = 10;
  for (int rank = 1; rank < kLimitEntry; ++rank) {
    const float cost = params.GetSegmentConst() * static_cast<float>(rank);
    param.SegThres[rank] = IsKorean(param.LangID)     ? Saturated(30 * rank)
                           : IsJapanese(param.LangID) ? Saturated(cost + 0.5f)
                                                      : Saturated(cost);
  }
  param.SegThres[kLimitEntry] = IsChinese(param.LangID) ? 100 : 70;
}

void ApplyDistanceThresholds(const stPostGlobalInfoHcr& post, const PostProcParam& params,
                             const stGlobalParamHcr& param) {
  // A floor for the reference: if all terms are lower, even the best path has a lag and pays for
  // it.
  int64_t bestCutTerm = -50000;
  for (const stWordPathHcr& path : post.paths) bestCutTerm = std::max(bestCutTerm, path.cutTerm);
  const bool costsByCutTerm = !IsKorean(param.LangID) && !param.Overlaid;

  Scale scale = {.language = param.LangID,
                 .charPercent = CharPercent(params, param.LangID),
                 .symbolPercent = SymbolPercent(params, param),
                 .factor = params.GetRecogScoreFactor()};
  for (size_t rank = 0; rank < post.paths.size(); ++rank) {
    stWordPathHcr& path = post.paths[rank];
    // In double, since terms from a damaged model can lie at the two ends of their range.
    const auto lag =
        static_cast<float>(static_cast<double>(bestCutTerm) - static_cast<double>(path.cutTerm));
    // With cut terms of 900 and 400 and a factor of 0.1, the first path pays 0 and the second 50.
    scale.pathCost = costsByCutTerm ? Saturated(params.GetSegmentScoreFactor() * lag)
                                    : param.SegThres[std::min(rank, param.SegThres.size() - 1)];
    // A lone ideograph on the first path keeps candidates up to about twice its best distance.
    scale.ideographPercent = rank == 0 && path.CharNum() == 1 ? kLoosePercent : scale.charPercent;
    CutPath(path, scale);
  }
}

}  // namespace HWR::lm
