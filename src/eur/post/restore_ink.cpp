/*
 * Puts set-aside dots and symbols into a sentence as characters that know their strokes but have
 * no run. Marks within a row are placed by their x position, marks that form a line by their
 * offset in the point stream. Each insertion shifts the word numbers behind it, so most searches
 * go on from the last place found. Two further functions merge doubled full stops and test a span
 * for removed ones.
 */
#include "eur/post/restore_ink.h"

#include "core/error.h"
#include "eur/post/char_ink.h"
#include "eur/post/code_sets.h"

namespace HWR::eurpost {
namespace {

HwrCharHyp Inkless(char16_t code, int firstStroke, int strokeCount,
                   const RectHcr& box = {0, 0, 0, 0}, uint16_t srcLine = 0) {
  // With no run set, the candidate's record falls back on these stroke numbers.
  return {.code = code,
          .box = box,
          .firstStroke = firstStroke,
          .strokeCount = static_cast<uint16_t>(strokeCount),
          .srcLine = srcLine};
}

HwrWordHyp WordOnLine(int line) {
  HwrWordHyp word;
  word.textLine = line;
  return word;
}

// Inside a word, or as a new word that takes the number `word`.
struct Place {
  // May equal WordNum, which appends the new word.
  int word = 0;
  std::optional<int> index;
};

int IndexInsideWord(const Sentence& sentence, int word, int x) {
  const int count = sentence.CharNum(word);
  for (int i = 1; i < count; ++i) {
    // With centres at 10, 20 and 30, an x of 24 gives index 2, one of 35 gives 3 and one of 5
    // gives 0.
    if (InRange(x, sentence.At(word, i - 1).box.CenterX(), sentence.At(word, i).box.CenterX())) {
      return i;
    }
  }
  return count > 1 && sentence.Last(word).box.CenterX() <= x ? count : 0;
}

Place FindPlaceInRow(const Sentence& sentence, int firstWord, const RectHcr& mark) {
  for (int word = firstWord; word < sentence.WordNum(); ++word) {
    const RectHcr box = GetWordRectByChar(sentence, word);
    if (mark.MinX > box.MinX && mark.MaxX < box.MaxX) {
      return {word, IndexInsideWord(sentence, word, mark.MinX)};
    }
    if (box.MaxX <= mark.MinX) continue;
    // For a word from 100 to 200, a mark at 120 to 130 was already placed inside. One at 90 to 110
    // goes before the word, and one at 190 to 210 sticks out on the right and goes behind it.
    const bool before = box.MinX >= mark.MaxX || (mark.MinX <= box.MinX && box.MaxX > mark.MaxX);
    return {before ? word : word + 1, std::nullopt};
  }
  return {sentence.WordNum(), std::nullopt};
}

// The sentence must have a word.
bool InsertInRow(Sentence& sentence, Place place, const HwrCharHyp& character) {
  if (place.index) return InsertChar(sentence, {place.word, *place.index}, character);
  // A new word takes the line of the word before it, or at the very front that of the first word.
  const int line = sentence.Word(std::max(place.word - 1, 0)).textLine;
  return InsertLoneWord(sentence, place.word, character, WordOnLine(line));
}

// A dot beside one of these marks is its own.
bool IsBesideDottedMark(const Sentence& sentence, int newWord) {
  return (newWord > 0 && IsIn(sentence.Last(newWord - 1).code, u"?!")) ||
         (newWord < sentence.WordNum() && IsIn(sentence.First(newWord).code, u"?!"));
}

// The number that a new word gets whose line was written at pair `offset`.
std::optional<int> FindPlaceInStream(const Sentence& sentence, InkView points, int firstWord,
                                     int offset) {
  // Words that start with a restored character have no position in the points and must be skipped.
  const auto nextInked = [&](int word) {
    while (word < sentence.WordNum() && !Run(sentence.First(word)).data()) ++word;
    return word;
  };
  const auto startOf = [&](int word) {
    if (word == sentence.WordNum()) return static_cast<int>(points.size());
    return OffsetOf(Run(sentence.First(word)), points);
  };
  if (nextInked(firstWord) == sentence.WordNum()) return sentence.WordNum();
  for (int word = nextInked(firstWord); word < sentence.WordNum(); word = nextInked(word + 1)) {
    const int start = startOf(word);
    const int nextStart = startOf(nextInked(word + 1));
    if (offset < start || offset <= nextStart) {
      // The nearer start wins: with starts at 100 and 180, offset 120 goes before the word and 170
      // behind it.
      return offset - start < nextStart - offset ? word : word + 1;
    }
  }
  // The last inked word reaches up to the end of the points, so only an offset beyond that end
  // comes here.
  return std::nullopt;
}

// The word takes the line of the one it precedes, and all later words move one line down.
bool InsertAsOwnLine(Sentence& sentence, int place, const HwrCharHyp& character) {
  int line = 0;
  if (place < sentence.WordNum()) {
    line = sentence.Word(place).textLine;
  } else if (place > 0) {
    line = sentence.Word(place - 1).textLine + 1;
  }
  if (!InsertLoneWord(sentence, place, character, WordOnLine(line))) return false;
  for (int word = place + 1; word < sentence.WordNum(); ++word) ++sentence.Word(word).textLine;
  return true;
}

bool InsertSymbolsInRow(Sentence& sentence, std::span<const tagTSFinderSymInfo> symbols) {
  for (const tagTSFinderSymInfo& symbol : symbols) {
    if (symbol.wholeLine || sentence.WordNum() == 0) continue;
    const HwrCharHyp character =
        Inkless(symbol.code, symbol.startStroke, symbol.strokeNum, symbol.box);
    // The search starts at word 0 each time, so these symbols need not be sorted from left to
    // right.
    if (!InsertInRow(sentence, FindPlaceInRow(sentence, 0, symbol.box), character)) return false;
  }
  return true;
}

void InsertSymbolLines(Sentence& sentence, std::span<const tagTSFinderSymInfo> symbols,
                       InkView points) {
  int searchFrom = 0;
  std::optional<int> place;
  for (size_t i = 0; i < symbols.size(); ++i) {
    const tagTSFinderSymInfo& symbol = symbols[i];
    if (!symbol.wholeLine) continue;
    // Symbols of one line share a single search; if it finds no place, the rest of that line is
    // skipped too.
    if (i == 0 || !symbols[i - 1].wholeLine || symbols[i - 1].lineIndex != symbol.lineIndex) {
      place = FindPlaceInStream(sentence, points, searchFrom, symbol.pairOffset);
    }
    if (!place) continue;
    const HwrCharHyp character =
        Inkless(symbol.code, symbol.startStroke, symbol.strokeNum, {0, 0, 0, 0}, symbol.lineIndex);
    if (!InsertAsOwnLine(sentence, *place, character)) return;
    searchFrom = ++*place;
  }
}

bool MergeIntoNeighbour(Sentence& sentence, CharPos dot, std::optional<CharPos> preferred,
                        std::optional<CharPos> other) {
  for (const auto& target : {preferred, other}) {
    if (target) return MergeCharHyp(sentence, *target, dot);
    RecordError(kErrGeneral, "GetCharMergedPostion");
  }
  return false;
}

// `second` is a full stop behind a full stop.
bool MergeDotPair(Sentence& sentence, InkView points, CharPos second) {
  const CharPos first = *sentence.Previous(second);
  const auto next = sentence.Next(second);
  // With a third full stop behind it this pair is left alone; the last two are judged in their own
  // turn.
  if (next && sentence.At(*next).code == u'.') return false;
  // A second dot without ink is a restored one and stays. The first is then merged into the
  // character before it, or into the second if there is none.
  if (!HasInk(sentence.At(second))) {
    return MergeIntoNeighbour(sentence, first, sentence.Previous(first), second);
  }
  // A dot made of whole strokes was written as such and stays. One that is part of a stroke goes
  // to the character behind it, or else to the first dot.
  return !IsWholeStrokes(points, Run(sentence.At(second))) &&
         MergeIntoNeighbour(sentence, second, next, first);
}

}  // namespace

void InsertRemovedDotLines(Sentence& sentence, const stGlobalInfoEurHcr& info) {
  int place = 0;
  for (const eur::DotLine& line : info.dotLineList) {
    place = FindPlaceInStream(sentence, info.points, place, line.pairOffset)
                .value_or(sentence.WordNum());
    const HwrCharHyp dot = Inkless(u'.', line.strokeIdx, 1, {0, 0, 0, 0}, line.lineIndex);
    if (!InsertAsOwnLine(sentence, place++, dot)) return;
  }
}

void InsertRemovedDots(Sentence& sentence, const stGlobalInfoEurHcr& info) {
  if (sentence.WordNum() == 0) return;
  int searchFrom = 0;
  for (const eur::FullStop& stop : info.fullStopList) {
    const Place place = FindPlaceInRow(sentence, searchFrom, stop.box);
    if (!place.index && IsBesideDottedMark(sentence, place.word)) continue;
    if (!InsertInRow(sentence, place, Inkless(u'.', stop.strokeIdx, 1, stop.box))) return;
    // Continuing from this word expects the stops in order from left to right.
    searchFrom = place.word;
  }
}

void InsertFoundSymbols(Sentence& sentence, const stGlobalInfoEurHcr& info) {
  if (InsertSymbolsInRow(sentence, info.symbolList)) {
    InsertSymbolLines(sentence, info.symbolList, info.points);
  }
}

void RestoreSetAsideInk(Sentence& sentence, const stGlobalInfoEurHcr& info, bool withDotLines) {
  const stGlobalParamHcr& param = info.param;
  const bool isText = !IsNumericType(param.TextType);
  // Dot lines come first because they can give an empty sentence its first word, without which the
  // other dots are not inserted.
  if (withDotLines && isText && param.LangID != kLangNumeric) InsertRemovedDotLines(sentence, info);
  InsertRemovedDots(sentence, info);
  if (isText && (param.CodeRange & kRangeEuropeanPictures) != 0) InsertFoundSymbols(sentence, info);
}

void MergeDoubleDots(Sentence& sentence, InkView points) {
  for (CharPos pos; pos.word < sentence.WordNum();) {
    if (pos.index >= sentence.CharNum(pos.word)) {
      pos = {pos.word + 1, 0};
      continue;
    }
    const auto previous = sentence.Previous(pos);
    const bool isPair =
        previous && sentence.At(*previous).code == u'.' && sentence.At(pos).code == u'.';
    // A merge renumbers the characters, so the scan returns to index 1 instead of moving on.
    pos.index = isPair && MergeDotPair(sentence, points, pos) ? 1 : pos.index + 1;
  }
}

bool SpanCoversRemovedStroke(const Sentence& sentence, CharPos first, int count,
                             const stGlobalInfoEurHcr& info) {
  CharPos last = first;
  for (int i = 1; i < count; ++i) last = sentence.Next(last).value_or(last);
  const int left = sentence.At(first).box.MinX;
  const int right = sentence.At(last).box.MaxX;
  return std::ranges::any_of(info.fullStopList, [&](const eur::FullStop& stop) {
    // One edge inside is enough: for a span from 100 to 160, a stop at 155 to 165 counts, but one
    // at 90 to 170 does not.
    return InRange(stop.box.MinX, left, right) || InRange(stop.box.MaxX, left, right);
  });
}

}  // namespace HWR::eurpost
