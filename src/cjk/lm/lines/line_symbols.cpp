/*
 * Finds a place for the drawn symbols of a line by comparing their boxes with those of the
 * characters, and inserts them into the strings. The places are worked out for a left-to-right
 * insertion, so the symbols have to go in by that order. With the best string, its records and the
 * Latin words of the line are shifted as well, so that positions still agree. A line that consists
 * of symbols alone gets its one string and its records directly from them.
 */
#include "cjk/lm/lines/line_symbols.h"

#include <algorithm>

namespace HWR {
namespace lm {
namespace {

constexpr uint16_t kSymbolLineScore = 1000;

using Symbol = tagTSFinderSymInfo;

std::span<const Symbol> SymbolsOfLine(const stGlobalParamHcr& param) {
  // The line's symbols are the last ones in use: with SymbolNum 5 and LineSymbolNum 2 they are
  // entries 3 and 4. LineSymbolNum must not exceed SymbolNum.
  return std::span(param.SymbolInfo).first(param.SymbolNum).last(param.LineSymbolNum);
}

// The number of characters that precede the symbol; more than any string has when it is the last.
int CharsBefore(const RectHcr& symbol, const std::vector<stTemplateInfoHcr>& chars) {
  // Beside a lone character the centres decide. With two or more, a symbol must end left of the
  // first box to come before it.
  if (chars.size() == 1 && symbol.CenterX() < chars[0].box.CenterX()) return 0;
  if (chars.size() >= 2 && symbol.MaxX < chars[0].box.MinX) return 0;
  for (int next = 1; next < std::ssize(chars); ++next) {
    // Some overlap with the neighbours is allowed. With characters at 0 to 10 and 20 to 30, a
    // symbol at 12 to 18 gets position 1.
    if (symbol.MinX > chars[next - 1].box.MinX && symbol.MaxX < chars[next].box.MaxX) return next;
  }
  // This also answers for a symbol that fits no gap and for a path without characters.
  // PlaceSymbols cuts it down to the length of the string.
  return cjk::kMaxPathChars;
}

struct Placement {
  const Symbol* symbol;
  int position;  // in the string, once the symbols before it are in
};

// From left to right.
std::vector<Placement> PlaceSymbols(std::span<const Symbol> symbols, const stWordPathHcr& path,
                                    int length) {
  std::vector<Placement> placements;
  for (const Symbol& symbol : symbols) {
    placements.push_back({&symbol, CharsBefore(symbol.box, path.chars)});
  }
  // Stable, so symbols for the same gap keep the order in which they are listed.
  std::ranges::stable_sort(placements, {}, &Placement::position);
  int placed = 0;
  // In a string of 3, two symbols for position 1 and one for the end get 1, 2 and 3 + 2 = 5.
  for (Placement& next : placements) next.position = std::min(next.position, length) + placed++;
  return placements;
}

// A full string loses its last character.
void InsertSymbolIntoString(const Placement& placement, std::u16string& text) {
  if (placement.position >= cjk::kMaxPathChars) return;
  text.insert(placement.position, 1, placement.symbol->code);
  if (text.size() > cjk::kMaxPathChars) text.pop_back();
}

void MakeRoomInWords(AllEngWord& words, int lineIndex, int position) {
  // Goes from the newest word back and stops at the first one of another line, so the line's words
  // must be the last in the list.
  for (int index = words.GetWordNum() - 1; index >= 0; --index) {
    EngWord& word = *words.GetWord(index);
    if (word.GetLineID() != lineIndex) break;
    int start = word.GetStartCharID();
    int end = start + word.GetCharNum();
    // For a word from 2 up to 5, a symbol at 3 makes it 2 to 6, one at 2 moves it to 3 to 6, and
    // one at 5 leaves it alone.
    if (position < end) end = std::min(end + 1, cjk::kMaxPathChars);
    if (position <= start) start = std::min(start + 1, end);
    word.SetStartCharID(start);
    word.SetCharNum(end - start);
  }
}

}  // namespace

void InsertLineSymbols(const stGlobalParamHcr& param, const stPostGlobalInfoHcr& post,
                       const StrokeLocator& locator, stLineCandBufHcr& line, LineRecords& records) {
  for (int rank = 0; rank < line.count; ++rank) {
    const stWordPathHcr* path = PathOf(post, line, rank);
    std::u16string& text = line.strings[rank].text;
    // A string without a path of its own is measured against the first path.
    for (const Placement& placement : PlaceSymbols(
             SymbolsOfLine(param), path ? *path : post.paths[0], static_cast<int>(text.size()))) {
      InsertSymbolIntoString(placement, text);
      // Records and Latin words exist for the best string alone, so the other strings get just the
      // text.
      if (rank > 0 || placement.position > std::ssize(records)) continue;
      records.insert(records.begin() + placement.position,
                     locator.BuildCharResult(*placement.symbol));
      // The string may have lost its last character to the insertion, and the records have to lose
      // theirs too.
      records.resize(text.size());
      if (param.AllEngWord) MakeRoomInWords(*param.AllEngWord, post.lineIndex, placement.position);
    }
  }
}

}  // namespace lm

void POSTProc_CJK::AddWholeLineSymbolToResult(stGlobalParamHcr& param,
                                              const stPostGlobalInfoHcr& post,
                                              const lm::StrokeMaps& maps,
                                              lm::LineRecords& records) {
  stLineCandBufHcr& line = param.Memory->LineBuf[post.lineIndex];
  // Clears what an earlier line or request left in this entry.
  line = {};
  line.count = 1;
  line.scores[0] = lm::kSymbolLineScore;

  const lm::StrokeLocator locator(param, post, maps);
  records.clear();
  for (const tagTSFinderSymInfo& symbol : lm::SymbolsOfLine(param)) {
    line.strings[0].text += symbol.code;
    // One record for one character keeps the records parallel to the text.
    records.push_back(locator.BuildCharResult(symbol));
  }
}

}  // namespace HWR
