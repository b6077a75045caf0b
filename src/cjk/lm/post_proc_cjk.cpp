/*
 * Turns the segmented paths of a line, or a single character, into text candidates. For a line,
 * the distance thresholds thin out the slots, structural rules rework the paths, a language model
 * spells the strings, and corrections follow. Records are then built for the best string, Latin
 * words are sought, and drawn symbols are put back in. Strings, records and slots must stay
 * parallel from one step to the next, which fixes much of that order. A single character skips the
 * language model and offers the candidates of its slot.
 */
#include "cjk/lm/post_proc_cjk.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "cjk/lm/lines/char_records.h"
#include "cjk/lm/lines/chinese_corrections.h"
#include "cjk/lm/lines/korean_spacing.h"
#include "cjk/lm/lines/latin_words.h"
#include "cjk/lm/lines/line_symbols.h"
#include "cjk/lm/search/char_lm.h"
#include "cjk/lm/search/word_lm.h"
#include "cjk/lm/thresholds.h"
#include "cjk/struct/post_proc_for_struct.h"
#include "core/error.h"

namespace HWR {
namespace lm {
namespace {

constexpr int kReadmittedDistance = 0xF000;
constexpr int kReadmissionPenalty = 2000;

// The number of strings that a path can spell, or a full list if they are more.
int ReadingCount(const stWordPathHcr& path) {
  int product = 1;
  for (const auto& slot : path.chars) {
    // Cutting at each step keeps the product from overflowing on long paths. Slots with 3 and 4
    // candidates give 12, and one without candidates makes it 0.
    product = std::min(product * slot.Count(), cjk::kMaxLineStrings);
  }
  return product;
}

void ReadmitDropped(cjk::CandidateList& slot) {
  const int kept = slot.candNum;
  // A slot stays as it is if it has no candidate, is full, or already ends in a distance of 0xF000
  // or more.
  if (!InRange(kept, 1, cjk::kSlotCandidates - 1) || slot.dists[kept - 1] >= kReadmittedDistance) {
    return;
  }
  // The dropped codes still lie behind the kept ones. If the first of them had distance 300, they
  // come back with 2300, 2301 and so on, which keeps their order.
  int distance = std::min(slot.dists[kept] + kReadmissionPenalty, kReadmittedDistance);
  while (slot.CodeAt(slot.candNum) != cjk::kNoCode) {
    slot.dists[slot.candNum++] = static_cast<uint16_t>(distance++);
  }
}

// A line that could not fill its list of strings takes back what the thresholds dropped.
void ReadmitWhenScarce(std::span<stWordPathHcr> paths) {
  int readings = 0;
  // Counted over all paths first, so that a line with enough strings is left alone.
  for (const stWordPathHcr& path : paths) readings += ReadingCount(path);
  if (readings >= cjk::kMaxLineStrings) return;

  readings = 0;
  for (stWordPathHcr& path : paths) {
    for (auto& slot : path.chars) ReadmitDropped(slot);
    readings += ReadingCount(path);
    // Paths are widened in their order and only until the list can be filled, so the later ones
    // may stay thinned.
    if (readings >= cjk::kMaxLineStrings) return;
  }
}

void ApplyStructuralRules(const stGlobalParamHcr& param, stPostGlobalInfoHcr& post) {
  // Languages without such rules get no object, and their paths stay as they are.
  if (const auto rules = CreatePOSTProcForStruct(param.LangID)) {
    rules->ProcessPostProcByGeometry(post, param);
  }
}

void TakeCandidatesAsStrings(const cjk::CandidateList& slot, int wanted, stLineCandBufHcr& line) {
  for (int rank = 0; rank < std::min(wanted, cjk::kMaxLineStrings); ++rank) {
    // Goes by the codes and not by candNum, so candidates that the thresholds dropped are offered
    // too.
    if (slot.codes[rank] == cjk::kNoCode) break;
    line.strings[rank].text = slot.codes[rank];
    line.scores[rank] = slot.dists[rank];
    line.count = rank + 1;
  }
}

void SearchStrings(const stGlobalParamHcr& param, const stPostGlobalInfoHcr& post,
                   char16_t prevChar, const PostProcParam& params, stLineCandBufHcr& line) {
  // Met when there are several paths and the first has one character. ProcessForTextCK handles the
  // case of a single such path itself.
  if (IsJapanese(param.LangID) && post.paths[0].CharNum() == 1) {
    return TakeCandidatesAsStrings(post.paths[0].chars[0], param.CandNum, line);
  }
  WordLM wordModel;
  // Here 0 means failure, which leaves as an exception and not as an error code.
  if (wordModel.Construct() == 0) throw std::bad_alloc();
  if (!IsChinese(param.LangID)) {
    wordModel.ProcessForWord2LM(post, line, params, param);
  } else if (param.Memory->DictResStruct && param.Memory->LMBuf != nullptr) {
    wordModel.ProcessChnResLM(post, line, prevChar, params, param);
  } else {
    stPostprocCandHcr found;
    CharLM::ProcessForCharBigramLM(post, found, prevChar, params, param);
    if (found.empty()) CharLM::NDictSearch(post, found);
    CharLM::CombineCandidates(post, {}, found, param.CandNum, line);
  }
}

// Overlaid characters have no places beside each other, which both of these passes go by.
void FindLatinWordsAndRestoreSymbols(const stGlobalParamHcr& param, const stPostGlobalInfoHcr& post,
                                     char16_t prevChar, const StrokeLocator& locator,
                                     stLineCandBufHcr& line, LineRecords& records) {
  if (param.Overlaid) return;
  // The judge model is preferred, and the plain rule serves requests without one.
  if (post.latinCheck && param.EngJudgeModel) {
    EngWordSegment::CheckByModel(post, line, prevChar, param, locator);
  } else if (post.latinCheck) {
    EngWordSegment::CheckByRule(post, line, param, locator);
  }
  // Has to come after the search for words, which needs the string to run parallel to the slots of
  // the path. The insertion then moves the words found.
  InsertLineSymbols(param, post, locator, line, records);
}

// The second candidate becomes the first in the other size, if that is a kana.
void OfferOtherKanaSize(std::u16string& codes) {
  // AdjustJpnCand works on a line, so the candidates are laid out as strings of one character and
  // read back afterwards.
  stLineCandBufHcr scratch;
  for (size_t rank = 0; rank < codes.size(); ++rank) scratch.strings[rank].text = codes[rank];
  scratch.count = 1;
  POSTProcForStructJpn::AdjustJpnCand(scratch);
  for (size_t rank = 0; rank < codes.size(); ++rank) codes[rank] = scratch.strings[rank].text[0];
}

// A plain upright stroke is more often a one than a bar, and may always be one.
void FavourDigitOne(std::u16string& codes) {
  constexpr size_t kNowhere = std::u16string::npos;
  const size_t count = codes.size();
  const size_t one = codes.find(u'1');
  const size_t bar = codes.find(u'|');
  const size_t letter = codes.find_first_of(u"lI");
  if (one != kNowhere) {
    // Without a bar the position is kNowhere and the one stays put. "|l1" becomes "1|l". The
    // erasure lies behind the bar, so the bar's position still holds.
    if (bar < one) codes.erase(one, 1).insert(bar, 1, u'1');
  } else if (letter != kNowhere) {
    // The one comes right behind the first such letter: "lO" becomes "l1", as the resize below
    // drops the last code.
    codes.insert(letter + 1, 1, u'1');
  } else if (bar != kNowhere) {
    codes.insert(bar, 1, u'1');
  }
  // Restores the old number of candidates. An inserted one thus pushes out the last of them.
  codes.resize(count);
}

}  // namespace
}  // namespace lm

int POSTProc_CJK::ProcessForTextCK(stGlobalParamHcr& param, stPostGlobalInfoHcr& post,
                                   char16_t prevChar, const lm::StrokeMaps& maps,
                                   const PostProcParam& params, lm::LineRecords& records) {
  using namespace lm;
  const int language = param.LangID;
  if (!IsCjk(language)) return Fail(kErrNotCjk, "ProcessForTextCK_Construct");
  stLineCandBufHcr& line = param.Memory->LineBuf[post.lineIndex];
  // Emptied before the first return that reports success, so no strings of an earlier line remain.
  line = {};
  records.clear();
  if (post.paths.empty()) {
    line.MarkEmpty();
    LastError::Set(static_cast<HWRERROR>(kOk));
    return kOk;
  }

  WritePathRankConstants(params, param);
  ApplyDistanceThresholds(post, params, param);
  // Has to follow the thresholds, since it takes back what they dropped.
  ReadmitWhenScarce(post.paths);
  if (!IsLatinOnlyType(param.TextType)) {
    ApplyStructuralRules(param, post);
    if (IsKorean(language) && post.mode > 1) POSTProcessWordSpacingKor::InsertBlankForKor(post);
  }
  // Asked again because the structural rules can take characters out of a path.
  if (post.PathNum() == 1 && post.paths[0].chars.empty()) {
    line.MarkEmpty();
    return kOk;
  }

  const StrokeLocator locator(param, post, maps);
  // Counted after the rules, which may have changed the number of characters.
  const bool isLoneCharacter = post.PathNum() == 1 && post.paths[0].CharNum() == 1;
  if (isLoneCharacter) {
    TakeCandidatesAsStrings(post.paths[0].chars[0], param.CandNum, line);
    records = BuildLineCharResults(post, line, locator);
  } else {
    SearchStrings(param, post, prevChar, params, line);
    for (cjk::LineString& string : line.Valid()) CharLM::GramCorrelation(string.text, param);
    if (IsChinese(language)) CorrectChineseLine(param, post, line);
    // Built after the corrections, so that the records describe the best string as it now reads,
    // and before the symbols, which bring records of their own.
    records = BuildLineCharResults(post, line, locator);
    // Taken before the drawn symbols go in, so it is the last character of the text without them.
    if (!records.empty()) param.LastChar = line.strings[0].text.back();
    if (IsChinese(language) && !param.Overlaid) ReadThreeFullStops(param, post, line);
  }

  FindLatinWordsAndRestoreSymbols(param, post, prevChar, locator, line, records);
  // Runs on the strings with their symbols in place. A lone character gets just the second step.
  if (IsJapanese(language)) {
    if (!isLoneCharacter) POSTProcForStructJpn::SecondaryProc(line, post);
    POSTProcForStructJpn::AdjustJpnCand(line);
  }
  return kOk;
}

void POSTProc_CJK::ProcessForChar(stGlobalParamHcr& param, stPostGlobalInfoHcr& post,
                                  const PostProcParam& params) {
  param.CandBuf.Clear();
  lm::ApplyDistanceThresholds(post, params, param);
  if (post.paths.empty() || post.paths[0].chars.empty()) return;

  // A speck that the Korean rules take out of its path is still answered, as it was recognized.
  cjk::CandidateList slot = post.paths[0].chars[0];
  lm::ApplyStructuralRules(param, post);
  // If the rules kept the character, their version of the slot replaces the copy made above.
  if (!post.paths[0].chars.empty()) slot = post.paths[0].chars[0];

  // Those that the thresholds dropped are offered too.
  slot.Recount();
  std::u16string codes(slot.Codes());
  if (IsJapanese(param.LangID)) lm::OfferOtherKanaSize(codes);
  // The one is considered only if the request allows digits and there is more than one candidate.
  if (IsCjk(param.LangID) && codes.size() > 1 && (param.CodeRange & kRangeDigits) != 0) {
    lm::FavourDigitOne(codes);
  }
  // At most CandNum codes are delivered, each as a text of its own.
  for (const char16_t code : codes.substr(0, param.CandNum)) param.CandBuf.Append({&code, 1});
}

// Divides a buffer into five regions, or merely computes the space they need when the directory is
// null. A caller can thus ask for the size first and call again with a buffer.
size_t POSTProc_CJK::InitGlobalDs(stPostGlobalDsHcr* directory, std::span<std::byte> buffer,
                                  uint16_t entries) {
  const size_t count = entries;
  // With 10 entries the sizes before alignment are 680, 300, 160, 800 and 35584. The last does not
  // depend on the entries.
  const size_t sizes[] = {68 * count, 30 * count, 16 * count, 80 * count, 35584};
  size_t total = 0;
  for (size_t region = 0; region < std::size(sizes); ++region) {
    const size_t size = Aligned(sizes[region]);
    if (directory != nullptr) {
      // A region that does not fit is left empty. The total grows nevertheless, so the later ones
      // stay empty too, and the returned size tells the caller what would have been enough.
      directory->regions[region] =
          total + size <= buffer.size() ? buffer.subspan(total, size) : std::span<std::byte>();
    }
    total += size;
  }
  return total;
}

}  // namespace HWR
