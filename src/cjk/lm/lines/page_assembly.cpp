// Joins the results of the lines into the candidates of the page.
#include <algorithm>
#include <string>
#include <vector>

#include "cjk/lm/post_proc_cjk.h"

namespace HWR {
namespace {

using Lines = std::span<const stLineCandBufHcr>;

// Alternatives whose total reaches this are not offered. The best reading is exempt.
constexpr int kHopelessCost = 640000;

// A reading of the page: the best string of every line but one.
struct Variant {
  int line = 0;
  int rank = 0;
  int cost = 0;  // the sum over all lines
};

// The best one first, then the others by their cost.
std::vector<Variant> RankVariants(Lines lines) {
  int bestCost = 0;
  for (const stLineCandBufHcr& line : lines) {
    if (line.count > 0) bestCost += line.scores[0];
  }
  std::vector<Variant> variants{{.cost = bestCost}};
  for (int index = 0; index < std::ssize(lines); ++index) {
    const stLineCandBufHcr& line = lines[index];
    for (int rank = 1; rank < line.count; ++rank) {
      // The cost of one line is exchanged: with lines at 400 and 500, a second string of the
      // second line at 560 gives 900 - 500 + 560 = 960.
      const int cost = bestCost - line.scores[0] + line.scores[rank];
      if (cost < kHopelessCost) variants.push_back({index, rank, cost});
    }
  }
  // The strings of a single line keep the order that the corrections gave them.
  if (lines.size() > 1) {
    // Sorting starts behind the first entry, which stays in front even if an alternative is
    // cheaper. The records describe that first text.
    std::ranges::stable_sort(variants.begin() + 1, variants.end(), {}, &Variant::cost);
  }
  return variants;
}

class Page {
 public:
  Page(const stGlobalParamHcr& param, Lines lines) : lines_(lines) {
    // A requested line feed overrides the Korean space. In the other cases the lines are joined
    // without a separator.
    if (IsKorean(param.LangID)) separator_ = u" ";
    if (param.LineFeed) separator_ = u"\n";
  }

  std::u16string Text(const Variant& variant) const {
    std::u16string text;
    for (int index = 0; index < std::ssize(lines_); ++index) {
      // An empty line gives neither text nor separator. BestLength has to count in the same way,
      // or records and word positions would slip against the text.
      if (lines_[index].count == 0) continue;
      text += lines_[index].strings[index == variant.line ? variant.rank : 0].text;
      text += SeparatorAfter(index);
    }
    return text.substr(0, kMaxCandidateLength);
  }

  // Of the best text.
  lm::LineRecords Records(std::span<const lm::LineRecords> byLine) const {
    lm::LineRecords records;
    for (int index = 0; index < std::ssize(lines_); ++index) {
      // A line of 5 characters with a separator takes 6 records. The resize below fills up with
      // inkless ones, for the separator too, and cuts off a surplus.
      const size_t end = records.size() + BestLength(index);
      records.insert(records.end(), byLine[index].begin(), byLine[index].end());
      records.resize(end, InklessRecord(index));
    }
    // The same limit as in Text, so that there is no record beyond the text.
    records.resize(std::min<size_t>(records.size(), kMaxCandidateLength));
    return records;
  }

  // Where a line begins in the best text.
  int StartOf(int lineIndex) const {
    size_t start = 0;
    // A line index past the last line gives the length of the whole text instead of reading beyond
    // the lines.
    for (int index = 0; index < std::min<int64_t>(lineIndex, std::ssize(lines_)); ++index) {
      start += BestLength(index);
    }
    return static_cast<int>(start);
  }

 private:
  std::u16string_view SeparatorAfter(int index) const {
    return index + 1 < std::ssize(lines_) ? separator_ : u"";
  }
  size_t BestLength(int index) const {
    const stLineCandBufHcr& line = lines_[index];
    return line.count > 0 ? line.strings[0].text.size() + SeparatorAfter(index).size() : 0;
  }

  Lines lines_;
  std::u16string_view separator_;
};

void MoveWordsIntoPage(const Page& page, AllEngWord& words) {
  for (int index = 0; index < words.GetWordNum(); ++index) {
    EngWord& word = *words.GetWord(index);
    word.SetStartCharID(word.GetStartCharID() + page.StartOf(word.GetLineID()));
  }
}

}  // namespace

char16_t POSTProc_CJK::GetLastCharOfLastLine(char16_t callerChar, int lineIndex,
                                             const stGlobalMemoryHcr& memory) {
  // The first line has no predecessor on the page, so what the caller says came before it counts.
  if (lineIndex == 0) return callerChar;
  const stLineCandBufHcr& previous = memory.LineBuf[lineIndex - 1];
  const std::u16string& best = previous.strings[0].text;
  // After a line without text the next one is read as if it began the text.
  return previous.count == 0 || best.empty() || best.back() == 0 ? cjk::kTextStartCode
                                                                 : best.back();
}

void POSTProc_CJK::ProcessForLines(stGlobalParamHcr& param,
                                   std::span<const lm::LineRecords> recordsByLine) {
  if (param.CandBuf.Capacity() == 0) return;
  param.CandBuf.Clear();
  param.ResultNum = 0;
  // The number of record lists tells how many entries of LineBuf belong to this page.
  const Lines lines = Lines(param.Memory->LineBuf).first(recordsByLine.size());
  // This also holds for no lines at all, so the division by their number below has a divisor of at
  // least 1.
  if (std::ranges::all_of(lines, [](const auto& line) { return line.count == 0; })) return;

  const Page page(param, lines);
  const std::vector<Variant> variants = RankVariants(lines);
  // With several lines the best text is delivered even if no candidate was asked for. With a
  // single line a CandNum of 0 ends here, before records are written.
  const int wanted = std::clamp<int>(param.CandNum, lines.size() > 1 ? 1 : 0, kMaxCandidates);
  if (wanted == 0) return;
  for (int rank = 0; rank < std::min<int64_t>(wanted, std::ssize(variants)); ++rank) {
    if (!param.CandBuf.Append(page.Text(variants[rank]))) break;
    // The average cost of a line: 960 over two lines gives 480.
    param.candScores[rank] = static_cast<uint16_t>(variants[rank].cost / std::ssize(lines));
  }

  const lm::LineRecords records = page.Records(recordsByLine);
  const int written = param.CharResult.Assign(records);
  // Without an array for the records the caller learns how many there are, otherwise how many were
  // written.
  param.ResultNum = param.CharResult.IsNull() ? static_cast<int>(records.size()) : written;
  if (param.AllEngWord) MoveWordsIntoPage(page, *param.AllEngWord);
}

}  // namespace HWR
