/*
 * Edits a recognised sentence in place: words hold slot numbers, and the characters themselves lie
 * in one pool that SlotPool hands out. Moving a character between words therefore moves only its
 * number, while the character stays in its slot. Characters refer to runs of shared ink, and
 * joining or cutting them shifts the borders of these runs. Insertions check the limits before
 * they change the word list, and tell the caller when they refuse. Inserting or erasing a word
 * changes the index of those behind it.
 */
#include "eur/post/sentence.h"

#include <utility>

#include "core/error.h"
#include "core/global_preproc.h"
#include "core/text.h"
#include "eur/post/char_ink.h"

namespace HWR::eurpost {
namespace {

// Cutting strokes off stops long before the word list is full.
constexpr int kMaxWordsForCut = 256;

// The last pair, which is normally a stroke end, is left out.
RectHcr BoxOfRest(InkView run) { return BoxOf(run.first(run.size() - (run.size() > 1 ? 1 : 0))); }

}  // namespace

SlotPool::SlotPool(HwrSentRst& result)
    : slots_(result.chars), cursor_(static_cast<int>(slots_.size())) {
  // With the whole capacity reserved, adding a slot does not move the others, so references to
  // characters outlive an allocation; WordMarks and SplitOneWordToTwo rely on this.
  slots_.reserve(kMaxCharSlots);
}

std::optional<int16_t> SlotPool::AllocCharHypSlot(const HwrCharHyp& character) {
  // A slot is free when its code is 0, so a stored character needs a code other than that.
  int slot = cursor_;
  while (slot < std::ssize(slots_) && slots_[slot].code != 0) ++slot;
  if (slot >= kMaxCharSlots) {
    // From here on the pool stays closed: the cursor remains at the cap and Free no longer lowers
    // it, so later calls fail too.
    cursor_ = kMaxCharSlots;
    reusing_ = false;
    return std::nullopt;
  }
  if (slot == std::ssize(slots_)) slots_.emplace_back();
  slots_[slot] = character;
  // The first slot taken while reusing_ is false sends the search back to the start: with 5 slots
  // present, slot 5 is filled, and the next call looks for gaps from slot 0.
  cursor_ = std::exchange(reusing_, true) ? slot + 1 : 0;
  return static_cast<int16_t>(slot);
}

void SlotPool::Free(int slot) {
  slots_[slot].code = 0;
  if (reusing_) cursor_ = std::min(cursor_, slot);
}

int Sentence::CharTotal() const {
  int total = 0;
  for (const HwrWordHyp& word : hyp_.words) total += word.CharNum();
  return total;
}

std::optional<CharPos> Sentence::Previous(CharPos pos) const {
  if (pos.index > 0) return CharPos{pos.word, pos.index - 1};
  if (pos.word > 0) return LastPos(pos.word - 1);
  return std::nullopt;
}

std::optional<CharPos> Sentence::Next(CharPos pos) const {
  if (pos.index + 1 < CharNum(pos.word)) return CharPos{pos.word, pos.index + 1};
  if (pos.word + 1 < WordNum()) return CharPos{pos.word + 1, 0};
  return std::nullopt;
}

Neighbours Sentence::AroundInText(CharPos pos) const {
  const auto codeAt = [this](std::optional<CharPos> place) {
    return place ? At(*place).code : u'\0';
  };
  return {codeAt(Previous(pos)), codeAt(Next(pos))};
}

Neighbours Sentence::AroundInWord(CharPos pos) const {
  Neighbours around = AroundInText(pos);
  if (pos.index == 0) around.previous = 0;
  if (pos == LastPos(pos.word)) around.next = 0;
  return around;
}

std::u16string Sentence::Text(int word) const {
  std::u16string text;
  for (const HwrCharHyp& character : Chars(word)) text += character.code;
  return text;
}

RectHcr GetWordRectByChar(const Sentence& sentence, int word) {
  if (sentence.CharNum(word) < 1) return Fail(kErrGeneral, "GetWordRectByChar", RectHcr());
  RectHcr box = sentence.First(word).box;
  for (const HwrCharHyp& character : sentence.Chars(word)) {
    if (character.box.MaxY != 0) box.Include(character.box);
  }
  return box;
}

bool IsNumericLikeWord(const Sentence& sentence, int word) {
  return sentence.AllCodes(
      word, [](char16_t code) { return IsAsciiDigit(code) || IsIn(code, u",-./ZzOoSs|I"); });
}

bool IsAlphanumericCode(const Sentence& sentence, int word) {
  // Demands a mix of letters and digits: A1 passes, while 12 and AB do not.
  return sentence.Word(word).pronType == 1 && sentence.AllCodes(word, IsAsciiAlnum) &&
         !sentence.AllCodes(word, IsAsciiDigit) && !sentence.AllCodes(word, IsAsciiLetter);
}

bool InsertWordRecord(Sentence& sentence, int word, int index) {
  // The last index is refused, since the new word would be empty. With five characters and index
  // 1, two stay and three move.
  if (index < 0 || index >= sentence.CharNum(word) - 1) return false;
  if (sentence.WordNum() >= kMaxSentenceWords) return false;
  HwrWordHyp rest = sentence.Word(word);
  rest.charIdx.erase(rest.charIdx.begin(), rest.charIdx.begin() + index + 1);
  sentence.Word(word).charIdx.resize(index + 1);
  auto& words = sentence.Hyp().words;
  words.insert(words.begin() + word + 1, std::move(rest));
  return true;
}

bool InsertLoneWord(Sentence& sentence, int place, const HwrCharHyp& character, HwrWordHyp fields) {
  // Comes before the allocation, so that a refusal does not leave a slot taken by a character that
  // is in no word.
  if (sentence.WordNum() >= kMaxSentenceWords) return false;
  const auto slot = sentence.Slots().AllocCharHypSlot(character);
  if (!slot) return false;
  fields.charIdx.assign(1, *slot);
  auto& words = sentence.Hyp().words;
  words.insert(words.begin() + place, std::move(fields));
  return true;
}

bool InsertChar(Sentence& sentence, CharPos pos, const HwrCharHyp& character) {
  if (sentence.CharNum(pos.word) >= kMaxWordChars) return false;
  const auto slot = sentence.Slots().AllocCharHypSlot(character);
  if (!slot) return false;
  auto& slots = sentence.Word(pos.word).charIdx;
  slots.insert(slots.begin() + pos.index, *slot);
  return true;
}

void RemoveChar(Sentence& sentence, CharPos pos) {
  auto& words = sentence.Hyp().words;
  auto& slots = words[pos.word].charIdx;
  sentence.Slots().Free(slots[pos.index]);
  slots.erase(slots.begin() + pos.index);
  // No empty word may stay, because Previous and Next step into a neighbouring word without
  // looking at its length. Later words move down by one.
  if (slots.empty()) words.erase(words.begin() + pos.word);
}

bool MergeTwoWord(Sentence& sentence, int target, int source) {
  HwrWordHyp& kept = sentence.Word(target);
  const HwrWordHyp& added = sentence.Word(source);
  if (kept.CharNum() + added.CharNum() > kMaxWordChars) {
    return Fail(kErrGeneral, "MergeTwoWord", false);
  }
  kept.charIdx.insert(kept.charIdx.end(), added.charIdx.begin(), added.charIdx.end());
  for (size_t i = 0; i < kept.score.size(); ++i) kept.score[i] += added.score[i];
  auto& words = sentence.Hyp().words;
  words.erase(words.begin() + source);
  return true;
}

void MergeAllWords(Sentence& sentence) {
  MergeWordsIf(sentence, [](int) { return true; });
}

bool MergeCharHyp(Sentence& sentence, CharPos target, CharPos source) {
  const InkView earlier = Run(sentence.At(std::min(target, source)));
  const InkView later = Run(sentence.At(std::max(target, source)));
  // The two runs must touch in memory, because the result is a single view over both.
  if (target == source || !earlier.data() || earlier.data() + earlier.size() != later.data()) {
    return Fail(kErrGeneral, "MergeCharHyp", false);
  }
  // Only the run grows; the code and box of the target stay as they were.
  SetRun(sentence.At(target), {earlier.data(), earlier.size() + later.size()});
  RemoveChar(sentence, source);
  return true;
}

void MergeDivisionSign(Sentence& sentence, CharPos sign, CharPos minus) {
  const auto holds = [&](CharPos pos, char16_t code) {
    return InRange(pos.word, 0, sentence.WordNum() - 1) &&
           InRange(pos.index, 0, sentence.CharNum(pos.word) - 1) && sentence.At(pos).code == code;
  };
  if (!holds(sign, u'÷') || !holds(minus, u'-')) return;
  const HwrCharHyp& a = sentence.At(sign);
  const HwrCharHyp& b = sentence.At(minus);
  // Compares horizontal extents only: 10 to 30 lies within 5 to 40, but 10 to 30 and 20 to 40
  // merely overlap.
  const bool nested = a.box.MinX > b.box.MinX
                          ? a.box.MaxX <= b.box.MaxX
                          : b.box.MaxX <= a.box.MaxX || a.box.MinX == b.box.MinX;
  if (nested && GlobalPreproc::GetStrokeNum(Run(a)) + GlobalPreproc::GetStrokeNum(Run(b)) <= 3) {
    MergeCharHyp(sentence, sign, minus);
  }
}

bool SplitOneWordToTwo(Sentence& sentence, int word, char16_t code, int pointNum,
                       const RectHcr& box, WordEnd end) {
  const auto refuse = [] { return Fail(kErrGeneral, "SplitOneWordToTwo", false); };
  const bool head = end == WordEnd::kHead;
  HwrCharHyp& character = head ? sentence.First(word) : sentence.Last(word);
  const InkView run = Run(character);
  if (sentence.WordNum() >= kMaxWordsForCut || pointNum < 0 ||
      pointNum >= std::ssize(WithoutClosingMarks(run))) {
    return refuse();
  }

  // A tail cut takes one pair more for the closing mark, and a head cut takes a mark if one
  // follows: 6 points at the tail make 7 pairs.
  const size_t cutPairs = pointNum + (!head || IsMark(run[pointNum]) ? 1 : 0);
  HwrCharHyp cut{.code = code, .runCount = 1, .box = box};
  SetRun(cut, head ? run.first(cutPairs) : run.last(cutPairs));
  HwrWordHyp fields = sentence.Word(word);
  fields.pronType = 0;
  // For a head cut, the new word takes the old index and the remainder moves up by one; the
  // character reference still holds, as it names a slot.
  if (!InsertLoneWord(sentence, head ? word : word + 1, cut, std::move(fields))) return refuse();

  SetRun(character, head ? run.subspan(cutPairs) : run.first(run.size() - cutPairs));
  character.box = BoxOfRest(Run(character));
  return true;
}

}  // namespace HWR::eurpost
