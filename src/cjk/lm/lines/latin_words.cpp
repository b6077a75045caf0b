/*
 * Walks once along the best string of a line with a small state machine, by letters alone or also
 * by the judge's scores, and marks off stretches that are Latin words. A single native character
 * does not end a word at once, since a letter after it takes the word up again with that character
 * inside. A finished stretch has its strokes copied from the raw ink into the shared point area of
 * the word list, behind the ink of the word before. Character positions count within the line's
 * own string, so the walk has to run before anything is inserted into that string.
 */
#include "cjk/lm/lines/latin_words.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "cjk/lm/code_classes.h"
#include "cjk/lm/lines/emoticons.h"
#include "cjk/lm/lines/latin_judge.h"

namespace HWR {
namespace lm {
namespace {

bool IsSymbol(char16_t code) {
  return code == u' ' || IsAsciiDigit(code) || IsAsciiMark(code) || IsNonAsciiMark(code);
}

bool IsCjkLike(char16_t code) { return IsJapaneseScript(code) || IsKoreanScript(code); }

bool MayHoldLatinWords(const stPostGlobalInfoHcr& post, const stLineCandBufHcr& line,
                       const stGlobalParamHcr& param) {
  // The constructor of EngWordSegmentImpl dereferences the word list and the path, so this test
  // has to pass before one is made.
  return param.AllEngWord && IsCjk(param.LangID) && !IsLatinOnlyType(param.TextType) &&
         (param.CodeRange & kRangeLetters) != 0 && line.count > 0 && PathOf(post, line, 0);
}

// One walk along the best string, whose characters run parallel to the slots of its path.
class EngWordSegmentImpl {
 public:
  EngWordSegmentImpl(const stPostGlobalInfoHcr& post, const stLineCandBufHcr& line,
                     const stGlobalParamHcr& param, const StrokeLocator& locator)
      : post_(post),
        param_(param),
        locator_(locator),
        words_(*param.AllEngWord),
        path_(*PathOf(post, line, 0)),
        best_(line.strings[0]),
        length_(std::min(static_cast<int>(best_.text.size()), path_.CharNum())),
        scores_(length_) {}

  // In "中ab国c们们" the word opens at a, 国 puts it on hold, c takes it up again, and the second 们
  // records it as "ab国c".
  void WalkByRule() {
    for (int at = 0; at < length_; ++at) {
      if (state_ == State::kOutside) {
        if (IsAsciiLetter(Code(at))) Open(StartOfNumberBefore(at), at);
      } else if (!IsNative(at)) {
        TakeForeign(at);
      } else if (state_ == State::kInside) {
        // The end stays before the native character, which joins the word only if TakeForeign
        // reopens it.
        state_ = State::kAfterWord;
      } else {
        Record();
      }
    }
    // A word that reaches the end of the line has met no second native character, so it is
    // recorded here.
    if (state_ != State::kOutside) Record();
  }

  void WalkByModel(char16_t prevChar) {
    if (IsLoneNativeCharacter()) return;
    for (int at = 0; at < length_; ++at) {
      // A character marked as part of a user word opens nothing, and it closes an open word
      // without the grace that one native character gets.
      const bool isUserWord = best_.userWord[at];
      if (state_ == State::kOutside) {
        if (!isUserWord) LookForStart(at, prevChar);
      } else if (!isUserWord && !IsNative(at)) {
        TakeForeign(at);
      } else if (!isUserWord && state_ == State::kInside) {
        // A native character that looks Latin lengthens the word and keeps it open, so several in
        // a row can be taken in.
        if (LooksLatin(at)) {
          end_ = at + 1;
        } else {
          state_ = State::kAfterWord;
        }
      } else if (IsJapanese(param_.LangID) && end_ - start_ < 4) {
        return;
      } else {
        Record();
      }
    }
    // At the end of a Japanese line a word needs three characters, unless the whole path has just
    // two.
    const bool tooShort = IsJapanese(param_.LangID) && end_ - start_ < 3 && path_.CharNum() != 2;
    if (state_ != State::kOutside && !tooShort) Record();
  }

 private:
  // After a word, one native character has been seen. A letter takes the word up again.
  enum class State { kOutside, kInside, kAfterWord };

  // Positions outside the line answer kNoCode, so callers may look at the neighbours of the first
  // and last character without a test of their own.
  char16_t Code(int at) const { return at >= 0 && at < length_ ? best_.text[at] : cjk::kNoCode; }
  bool IsNative(int at) const { return IsCjkLike(Code(at)) || IsEmoChar2(Code(at), param_.LangID); }

  // The score is kept after the first call, because the walk may ask for the same character again,
  // as when ExtendBackward goes back over it.
  int Score(int at) {
    if (!scores_[at]) scores_[at] = EngJudgeScore(param_, post_, Code(at), path_.chars[at]);
    return *scores_[at];
  }

  // The last character is given inclusively, while end_ lies one past it.
  void Open(int start, int last) {
    start_ = start;
    end_ = last + 1;
    state_ = State::kInside;
  }

  void TakeForeign(int at) {
    // Inside a word digits and marks extend it too, but after a native character only a letter
    // does. As start_ is kept, the characters in between become part of the word.
    if (state_ == State::kInside || IsAsciiLetter(Code(at))) Open(start_, at);
  }

  // Numbers and their punctuation directly before a letter belong to the word: for "12ab" with the
  // letter at 2 the start is 0.
  int StartOfNumberBefore(int at) const {
    while (IsIn(Code(at - 1), u"…0123456789:;,.'()")) --at;
    return at;
  }

  bool IsLoneNativeCharacter() const {
    return (IsChinese(param_.LangID) && path_.CharNum() == 1 && IsIn(Code(0), u",-.'十一、。")) ||
           (best_.text.size() == 1 && IsNative(0));
  }

  void LookForStart(int at, char16_t prevChar) {
    const char16_t code = Code(at);
    // An @ opens a word unless it ends the line or 테 follows it.
    const bool beginsDomain = code == u'@' && at + 1 < length_ && Code(at + 1) != u'테';
    if (IsAsciiLetter(code) || code == u'=' || beginsDomain) {
      Open(ExtendBackward(at), at);
    } else if (code == u'引' && IsAsciiDigit(Code(at - 1)) && IsAsciiDigit(Code(at + 1))) {
      Open(at, at);  // a "31" written close together
      // Recorded at once, so the word is this one character and the walk is outside again for the
      // digit that follows.
      Record();
    } else if ((at == 0 && prevChar == u'@') || IsCursiveInKorean(at)) {
      Open(at, at);
    }
    // In Japanese the ink alone may open a word, at a score below -15. The cheap tests of code and
    // place come first, so that a recognition is spent only on the characters that pass them.
    if (IsJapanese(param_.LangID) && !IsKanaOrCjkMark(code) && !IsMarkCode(code) &&
        at != path_.CharNum() - 1 && Score(at) < -15) {
      Open(at, at);
    }
  }

  // A long wavy stroke is joined-up Latin writing.
  bool IsCursiveInKorean(int at) {
    // Korean only, and there just the first character of the line or an ellipsis.
    if (!IsKorean(param_.LangID) || (at != 0 && Code(at) != kEllipsis)) return false;
    const auto isWavy = [&](int index) {
      const stStrokeInfoHcr& stroke = post_.strokes[index];
      return stroke.width > 2 * stroke.height && stroke.waveNum > 4;
    };
    // The shape is tested before the score, which may cost a recognition. A score of -50 is
    // enough, -49 is not.
    return std::ranges::any_of(path_.chars[at].StrokeIndices(), isWavy) && Score(at) < -49;
  }

  // Takes in the symbols before a word, and at most one native character that looks Latin.
  int ExtendBackward(int first) {
    const EngWord* previous = words_.GetLastWord();
    // The walk back is bounded by the end of the last word of this line, so that two words do not
    // share characters. A last word from another line sets no bound, as its positions count in
    // another string.
    const int limit = previous != nullptr && previous->GetLineID() == post_.lineIndex
                          ? previous->GetStartCharID() + previous->GetCharNum()
                          : 0;
    bool tookNative = false;
    int at = first - 1;
    for (; at > limit; --at) {
      if (IsSymbol(Code(at))) continue;
      // In "国中中-a" the walk from a passes the hyphen, takes the nearer 中 if its score is 0 or
      // less, and stops at the other, so the word begins at 2.
      if (Code(at) == kIdeographicStop || !IsNative(at) || tookNative || Score(at) > 0) break;
      tookNative = true;
    }
    // One leading space is left out of the word.
    return Code(at + 1) == u' ' ? at + 2 : at + 1;
  }

  // For a native character inside a word.
  bool LooksLatin(int at) {
    if (Code(at) == kIdeographicStop) return false;
    const stTemplateInfoHcr& slot = path_.chars[at];
    // In simplified Chinese a single stroke wider than 1.4 times its height passes with scores up
    // to 22 instead of 0: a box of 75 by 50 counts as wide, since 375 > 350.
    const bool isWideStroke = param_.LangID == kLangChineseSimplified &&
                              Code(at) != kIdeographicComma && slot.strokeNum == 1 &&
                              5 * slot.box.Width() > 7 * slot.box.Height();
    return Score(at) <= (isWideStroke ? 22 : 0);
  }

  void Record() {
    state_ = State::kOutside;
    // One space at the end is left out, as ExtendBackward does at the start.
    if (Code(end_ - 1) == u' ') --end_;
    // When the list has no further entry the word is dropped, and the walk goes on.
    if (EngWord* word = words_.GetNextWord()) BuildEngWord(*word);
  }

  // The part of the list's ink area that no word has taken yet.
  std::span<Point> FreeRoom() const {
    const std::span<Point> room = words_.GetWholePointData();
    const EngWord* previous = words_.GetLastWord();
    if (previous == nullptr) return room;
    // If the last word begins at point 120 of the area and has 30 points, the free part begins at
    // 150.
    return room.subspan(previous->GetPointData() - room.data() + previous->GetPointNum());
  }

  // A word whose ink cannot be handed over is left as it was read.
  void BuildEngWord(EngWord& word) {
    std::vector<int> written;
    for (int at = start_; at < end_; ++at) {
      if (Code(at) != u' ') locator_.AddStrokesOf(path_.chars[at], written);
    }
    const auto strokes = locator_.Locate(written);
    const int strokeNum = static_cast<int>(strokes.size());

    StrokePointList ink;
    std::vector<size_t> starts;
    for (const StrokeLocator::Located& stroke : strokes) {
      // Offsets are kept rather than pointers, because the growing list may move its points. They
      // become pointers once the ink lies in the room.
      starts.push_back(ink.size());
      AppendStroke(ink, post_.rawStrokes[stroke.written].PointsIn(post_.rawPoints));
    }
    ink.push_back(kInkEnd);
    const std::span<Point> room = FreeRoom();
    // Tested before the first write to the word or the area, so a refused word leaves both
    // untouched. Ink that is too long is refused whole, not cut.
    if (!InRange(strokeNum, 1, kMaxEngWordStrokes) || ink.size() > room.size()) return;

    std::ranges::copy(ink, room.begin());
    for (int index = 0; index < strokeNum; ++index) {
      word.SetStrokeOrgBegIndex(index, strokes[index].pairs.data());
      word.SetStrokeNewBegIndex(index, &room[starts[index]]);
    }
    // One entry more than there are strokes marks the end of the last one, behind the end mark.
    // For strokes of 12 and 8 points the entries are 0, 12 and 21.
    word.SetStrokeNewBegIndex(strokeNum, room.data() + ink.size());
    word.SetStrokeNum(strokeNum);
    word.SetPointData(room.data());
    word.SetPointNum(static_cast<int>(ink.size()));
    // The line goes with the start because the start counts within that line until the page is put
    // together. MakeRoomInWords also finds its words by it.
    word.SetLineID(static_cast<uint16_t>(post_.lineIndex));
    word.SetStartCharID(start_);
    word.SetCharNum(end_ - start_);
    // Counted last, so that a word given up above does not count.
    words_.SetWordNum(words_.GetWordNum() + 1);
  }

  // The order of these members matters: length_ is computed from path_ and best_, and scores_ is
  // sized by length_.
  const stPostGlobalInfoHcr& post_;
  const stGlobalParamHcr& param_;
  const StrokeLocator& locator_;
  AllEngWord& words_;
  const stWordPathHcr& path_;
  const cjk::LineString& best_;
  const int length_;
  std::vector<std::optional<int>> scores_;  // each costs a recognition

  State state_ = State::kOutside;
  int start_ = 0;  // the open word
  int end_ = 0;
};

}  // namespace
}  // namespace lm

void EngWordSegment::CheckByModel(const stPostGlobalInfoHcr& post, const stLineCandBufHcr& line,
                                  char16_t prevChar, const stGlobalParamHcr& param,
                                  const lm::StrokeLocator& locator) {
  // The caller makes sure that the request has the judge model, which Score needs. This test does
  // not cover it.
  if (!lm::MayHoldLatinWords(post, line, param)) return;
  lm::EngWordSegmentImpl(post, line, param, locator).WalkByModel(prevChar);
}

void EngWordSegment::CheckByRule(const stPostGlobalInfoHcr& post, const stLineCandBufHcr& line,
                                 const stGlobalParamHcr& param, const lm::StrokeLocator& locator) {
  if (!lm::MayHoldLatinWords(post, line, param)) return;
  lm::EngWordSegmentImpl(post, line, param, locator).WalkByRule();
}

}  // namespace HWR
