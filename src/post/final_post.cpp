/*
 * Reads the candidates from the caller's buffer, edits the first one together with its records,
 * and writes text, records and count back at the end. The language rules come first, then the
 * order of Arabic digits and the joining of URLs, and after a cleanup of the list the content
 * analyzer. When count, text and records disagree in length, only the cleanup is done and the
 * records stay as they are.
 */
#include "post/final_post.h"

#include <algorithm>

#include "core/text.h"
#include "post/cjk/rule_sets.h"

namespace HWR {
namespace {

// Paired by position with kSubstitutes, so both need the same length and order.
constexpr std::u16string_view kInvalidCodes = u"\xF000\xF001\xF002";
constexpr std::u16string_view kSubstitutes = u"\u5C6E\uE81C\u8080";

constexpr std::u16string_view kUrlHeads[] = {u"http://", u"https://", u"ftp://", u"telnet://",
                                             u"news://", u"irc://",   u"www"};

bool BeginsUrl(std::u16string_view word) {
  return std::ranges::any_of(kUrlHeads, [&](auto head) { return word.starts_with(head); });
}

bool IsUrlCharacter(char16_t code) {
  return IsAsciiAlnum(code) || IsIn(code, u"[]#$%&()+-./:=?_~");
}

// "CO" and ".Co" at the start of a word are the beginning of "com" or "co.kr".
void LowerLeadingCo(post::ResultEditor& best, int start) {
  if (best[start] == u'.') ++start;
  if (ToAsciiLower(best[start]) == u'c' && ToAsciiLower(best[start + 1]) == u'o') {
    best.Set(start, u'c');
    best.Set(start + 1, u'o');
  }
}

void ApplyCjkRules(post::ResultEditor& best, int language) {
  if (IsKorean(language)) {
    FinalPostProcessorKOR().ProcessFinalPostProcCJKBasedOnGeometry(best, language);
  } else if (IsJapanese(language)) {
    FinalPostProcessorJPN().ProcessFinalPostProcCJKBasedOnGeometry(best, language);
  } else if (IsChinese(language)) {
    FinalPostProcessorCHN().ProcessFinalPostProcCJKBasedOnGeometry(best, language);
  }
}

void CleanUp(FinalPostProcessor::Candidates& candidates) {
  FinalPostProcessor::SubstituteInvalidCodeFromResult(candidates);
  FinalPostProcessor::RemoveDuplicatedCandidate(candidates);
}

}  // namespace

int FinalPostProcessor::processFinalPostProcessor(CandidateBuffer text, CharRecords records,
                                                  int32_t& count, InkView ink, int languageId,
                                                  int textType) {
  Candidates candidates = text.Read();
  // Editing needs one record for each character; First can give fewer than asked, and then nothing
  // is edited.
  const bool inStep = !candidates.empty() && count == std::ssize(candidates.front()) &&
                      count == std::ssize(records.First(count));
  if (!inStep) {
    CleanUp(candidates);
    text.Assign(candidates);
    // Text that comes without records is no error.
    return count == 0 || records.IsNull() ? 0 : -1;
  }

  // The record capacity becomes the limit that Expand and Insert check before they add a
  // character.
  post::ResultEditor best(candidates.front(), records.First(count), ink,
                          SaturatingCast<int>(records.Capacity()));
  if (textType == kTypeText) ApplyCjkRules(best, languageId);
  if (languageId == kLangArabic) FinalPostProcessorRTL::SortArabicDigitsLTR(best);
  mergeLineForURL(best);

  // Repeats go before the analyzer runs, so the corrected text may again equal a later candidate.
  candidates.front() = best.Text();
  CleanUp(candidates);
  // The cleanup replaces codes one for one and never drops the front, so the records still fit.
  best.Replace(candidates.front(), best.Records());
  const bool corrected = HCAPostProcessor::processEntities(best);

  candidates.front() = best.Text();
  text.Assign(candidates);
  count = records.Assign(best.Records());
  return corrected ? 1 : 0;
}

void FinalPostProcessor::mergeLineForURL(post::ResultEditor& best) {
  if (best.Count() < 4) return;

  std::vector<int> separators;
  bool continues = false;
  for (int start = 0, end = 0; start <= best.Count(); start = end + 1) {
    end = static_cast<int>(std::min(best.Text().find_first_of(u" \n", start), best.Text().size()));
    const auto word = std::u16string_view(best.Text()).substr(start, end - start);
    const bool dotAtTheBreak = word.ends_with(u'.') || best[end + 1] == u'.';

    if (BeginsUrl(word)) {
      continues = continues || dotAtTheBreak;
    } else if (continues && std::ranges::all_of(word, IsUrlCharacter)) {
      LowerLeadingCo(best, start);
      separators.push_back(start - 1);
      continues = dotAtTheBreak;
    } else {
      continues = false;
    }
  }
  // From the back, so that an erased separator does not shift the positions still to come.
  for (const int separator : std::views::reverse(separators)) best.Erase(separator);
}

void FinalPostProcessor::SubstituteInvalidCodeFromResult(Candidates& candidates) {
  if (candidates.empty()) return;
  std::u16string& best = candidates.front();
  for (char16_t& code : best) {
    if (IsIn(code, kInvalidCodes)) code = kSubstitutes[kInvalidCodes.find(code)];
  }
  // Compared after the replacement above, so a candidate that equals the mended text goes too.
  const auto useless = [&](const std::u16string& other) {
    return other == best || other.find_first_of(kInvalidCodes) != std::u16string::npos;
  };
  // The front is never moved, which keeps the reference best valid.
  candidates.erase(std::remove_if(candidates.begin() + 1, candidates.end(), useless),
                   candidates.end());
}

void FinalPostProcessor::RemoveDuplicatedCandidate(Candidates& candidates) {
  if (candidates.empty()) return;
  const auto repeat = std::find(candidates.begin() + 1, candidates.end(), candidates.front());
  if (repeat != candidates.end()) candidates.erase(repeat);
}

FinalPostProcessor::BufferSize FinalPostProcessor::getCandidateBufferSize(CandidateBuffer text) {
  const auto units = text.Used();
  // Each candidate is closed by one end mark, so counting the marks counts the candidates.
  return {static_cast<int>(units.size()) + 1,
          static_cast<int>(std::ranges::count(units, kCandidateEnd))};
}

}  // namespace HWR
