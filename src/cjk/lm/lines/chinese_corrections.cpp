/*
 * Repairs a Chinese line by testing slot geometry, competing strings and competing paths against
 * fixed rules. CorrectChineseLine runs the rules in order: for lines that are not overlaid it
 * joins cut characters, fixes the radical and the line's end, and lifts single-character readings;
 * for Simplified Chinese it then adds rare variants. Strings change rank while `pathIndex` stays,
 * so a rule that puts a reading of the second path first also swaps the first two paths, which
 * keeps rank 0 and its slots in step. ReadThreeFullStops stands apart and changes text alone.
 */
#include "cjk/lm/lines/chinese_corrections.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "cjk/common/look_alikes.h"
#include "cjk/lm/code_classes.h"
#include "cjk/lm/lines/char_records.h"
#include "cjk/lm/lines/slot_reader.h"
#include "core/box_relations.h"

namespace HWR::lm {
namespace {

// Their lower part is 心 or 灬, whose last dot is easily read as a comma.
constexpr std::u16string_view kEndingInDots =
    u"嘿德忌忍志忘忠念忽忿态怂怎怒思怠急怨恋恐恕恩恳恶恿悉悠患您悬悲惑惠愈感愿"
    u"慈慧慰憋憾捻杰滤点烈热烹煎煞照煮熙熟熬燃燕瞧礁稳穗羔聪腮芯蒸蕉蘸虑隐黑";

using Slot = stTemplateInfoHcr;
using Post = stPostGlobalInfoHcr;
using Line = stLineCandBufHcr;

// A position outside the string gives kNoCode, so callers may pass -1 for a path of length 0.
char16_t CharAt(const Line& line, int rank, int at) {
  const std::u16string& text = line.strings[rank].text;
  return at >= 0 && at < std::ssize(text) ? text[at] : cjk::kNoCode;
}

int PathLength(const Post& post, const Line& line, int rank) {
  const stWordPathHcr* path = PathOf(post, line, rank);
  return path ? path->CharNum() : 0;
}

// The best string comes from the first of several paths, which has this many characters.
bool FirstPathLeads(const Post& post, const Line& line, int charNum) {
  return post.PathNum() >= 2 && line.pathIndex[0] == 0 && post.paths[0].CharNum() == charNum;
}

// Needs `from` >= `to`. Moving 4 to 1 pushes the strings at 1, 2 and 3 down to 2, 3 and 4.
void MoveStringUp(Line& line, int from, int to) {
  const auto strings = line.strings.begin();
  std::rotate(strings + to, strings + from, strings + from + 1);
}

// The count stays, so the last string drops out.
void InsertString(Line& line, int rank, cjk::LineString string) {
  // A rank at or past the count is ignored, so a line with one string takes an insertion at rank 0
  // alone, and that replaces its string.
  if (rank >= line.count) return;
  MoveStringUp(line, line.count - 1, rank);
  line.strings[rank] = std::move(string);
}

cjk::LineString StringOf(char16_t code, int times = 1) { return {std::u16string(times, code), {}}; }

int OverlapInX(const Slot& a, const Slot& b) { return OverlapX(a.box, b.box); }

// The slot at `at` takes the ink of the next one, as far as it has room.
void MergeWithNext(stWordPathHcr& path, int at) {
  // The merged slot keeps its own candidates; a caller that wants another reading must set it. The
  // erase invalidates references to the slots behind `at`.
  Slot& slot = path.chars[at];
  const Slot& next = path.chars[at + 1];
  for (const int stroke : next.StrokeIndices()) slot.AddStroke(stroke);
  slot.pointNum += next.pointNum;
  slot.groupNum += next.groupNum;
  slot.box.Include(next.box);
  path.chars.erase(path.chars.begin() + at + 1);
}

// The segmenter cuts a character that has too many strokes for one slot.
bool LookLikeHalves(const Slot& left, const Slot& right) {
  // The shared width must exceed about a quarter of the narrower box: with a narrower width of 39,
  // an overlap of 11 passes (44 > 40) and 10 does not.
  const int overlap = OverlapInX(left, right);
  return left.strokeNum + right.strokeNum >= cjk::kMaxSlotStrokes && overlap > 0 &&
         4 * overlap > std::min(left.box.Width(), right.box.Width()) + 1;
}

void MergeOverlappingHalves(const stGlobalParamHcr& param, Post& post, Line& line) {
  stWordPathHcr& path = post.paths[0];
  const auto half = std::ranges::adjacent_find(path.chars, LookLikeHalves);
  // The slots of path 0 are about to change together with the best string, so that string must
  // come from path 0.
  if (half == path.chars.end() || line.pathIndex[0] != 0) return;
  const int at = static_cast<int>(half - path.chars.begin());
  std::u16string& best = line.strings[0].text;
  // The replacement below takes two units from `at`, and the string can be shorter than its path.
  if (at + 1 >= std::ssize(best)) return;

  const auto read = [&](std::initializer_list<const Slot*> slots) {
    auto result = RecognizeSlotStrokes(param, post, slots);
    if (result) {
      cjk::InsertSimilarCandChar(result->codes, result->dists, param.CodeRange, param.SimilarChar);
    }
    return result;
  };
  const auto left = read({&half[0]});
  const auto right = read({&half[1]});
  const auto whole = read({&half[0], &half[1]});
  // The joined strokes win when their distance is at most the mean of the two halves: for 300 and
  // 500, the whole may have up to 400. If any of the three readings is missing, the halves stay.
  if (!left || !right || !whole || !whole->IsRecognized() ||
      2 * whole->dists[0] > left->dists[0] + right->dists[0]) {
    return;
  }
  half->codes[0] = whole->codes[0];
  MergeWithNext(path, at);
  best.replace(at, 2, 1, whole->codes[0]);
}

// Two rare characters are told from the readings of their parts.
void ComposeWithWaterRadical(Line& line) {
  // Counts the strings whose first three units pass the test, so evidence further along a string
  // does not matter.
  const auto count = [&](auto test) {
    return std::ranges::count_if(line.Valid(), [&](const cjk::LineString& string) {
      return test(std::u16string_view(string.text).substr(0, 3));
    });
  };
  const auto holding = [&](std::u16string_view set) {
    return count([&](auto head) { return head.find_first_of(set) != head.npos; });
  };
  const auto starting = [&](std::u16string_view start) {
    return count([&](auto head) { return head.starts_with(start); }) > 0;
  };
  // Without a water-like part the inner search yields npos, and a search from npos finds nothing,
  // so such strings are not counted.
  const auto waterBeforeYi = [](std::u16string_view head) {
    return head.find(u'伊', head.find_first_of(u"二三氵")) != head.npos;
  };

  std::u16string& best = line.strings[0].text;
  // One string with the water part before 伊 is not enough. It needs support from at least three
  // strings with 伊 or 尹, or from one with 海 or 淮.
  const bool readsYi = count(waterBeforeYi) > 0 && (holding(u"伊尹") > 2 || holding(u"海淮") > 0);
  const bool readsBan =
      (starting(u"三並") || starting(u"氵並")) && (starting(u"湿") || starting(u"二並"));
  if (readsYi) best[0] = u'洢';
  if (readsBan) best[0] = u'湴';
}

// Tells where the single character turned up. A hit among the strings is already on offer and
// stops the merge; a hit among the paths lets it go ahead.
enum class Alternative { kNone, kAmongStrings, kAmongPaths };

// Looks for `code` as the end of another string, which it then offers as the second, or else as the
// reading of the whole line.
Alternative FindSingleCharAlternative(const Post& post, Line& line, char16_t code) {
  // May change the line: a hit at rank 4 moves the strings at 1 to 3 down and leaves `code` alone
  // at rank 1. A hit at rank 1 or 2 is high enough and stays as it is.
  for (int rank = 1; rank < line.count; ++rank) {
    if (CharAt(line, rank, PathLength(post, line, rank) - 1) != code) continue;
    if (rank >= 3) {
      MoveStringUp(line, rank, 1);
      line.strings[1] = StringOf(code);
    }
    return Alternative::kAmongStrings;
  }
  for (int index = 0; index < std::min(post.PathNum(), 8); ++index) {
    const stWordPathHcr& path = post.paths[index];
    if (index == line.pathIndex[0] || path.CharNum() != 1) continue;
    const Slot& slot = path.chars[0];
    // The width limit turns down ink that is spread as wide as two characters side by side.
    if (slot.Best() == code && slot.width < 2 * slot.height) return Alternative::kAmongPaths;
  }
  return Alternative::kNone;
}

// The last two characters of the best string.
struct Ending {
  // The slots are references into the path, so an Ending must not be read after MergeWithNext has
  // erased one of them. The two characters are copies.
  const Post& post;
  const Line& line;
  int charNum;  // of the path
  char16_t prev;
  char16_t last;
  const Slot& prevSlot;
  const Slot& lastSlot;

  // Negative when the boxes overlap, which passes the upper limits in the rules.
  int Gap() const { return lastSlot.box.MinX - prevSlot.box.MaxX; }
};

// Stroke order counts: the first must run to smaller x and the second to larger x, both toward
// larger y.
bool IsTwoSpreadLegs(const Post& post) {
  if (post.StrokeNum() != 2) return false;
  const stStrokeInfoHcr& left = post.strokes[0];
  const stStrokeInfoHcr& right = post.strokes[1];
  return left.lastY > left.firstY && left.lastX < left.firstX && right.lastY > right.firstY &&
         right.lastX > right.firstX;
}

// `needsAlternative` asks for a second witness, a one-slot path that reads the merged character,
// before the two are joined.
struct MergeRule {
  bool (*when)(const Ending&);
  char16_t replacement = 0;  // without one, the first of the two characters stays
  bool needsAlternative = false;
};

// Tried in order. A rule without `needsAlternative` decides at once; one with it passes on to the
// next rule if the merged character is found nowhere.
constexpr MergeRule kMergeRules[] = {
    {.when =
         [](const Ending& e) {
           return e.last == kIdeographicComma && IsIn(e.prev, kEndingInDots);
         }},
    {.when =
         [](const Ending& e) {
           // The gap must stay under one and a half times the first slot's width: for a width of
           // 20, up to 29.
           return e.charNum == 2 && e.last == u'贊' && IsIn(e.prev, u"二三i") &&
                  2 * e.Gap() < 3 * e.prevSlot.width;
         },
     .replacement = u'灒'},
    {.when =
         [](const Ending& e) {
           // A dot may stand up to six times its larger side away: for a side of 5, a gap of 30
           // still merges.
           return e.charNum == 2 && IsIn(e.last, u".、") &&
                  e.Gap() <= 6 * std::max(e.lastSlot.height, e.lastSlot.width);
         },
     .needsAlternative = true},
    {.when =
         [](const Ending& e) {
           return e.line.pathIndex[0] == 0 && e.post.PathNum() == 2 &&
                  e.post.paths[1].CharNum() == 1 && IsTwoSpreadLegs(e.post) &&
                  IsIn(e.prev, u")1l") && IsIn(e.last, u"Cc(l1");
         },
     .replacement = u'儿',
     .needsAlternative = true},
    {.when =
         [](const Ending& e) {
           return e.line.pathIndex[0] == 0 && e.prev == u'八' && e.last == u'以' &&
                  e.post.StrokeNum() <= 6;
         },
     .replacement = u'似',
     .needsAlternative = true},
};

// Null when the two characters stay apart.
const MergeRule* FindMergeRule(const Ending& ending, Line& line) {
  for (const MergeRule& rule : kMergeRules) {
    if (!rule.when(ending)) continue;
    if (!rule.needsAlternative) return &rule;
    const char16_t merged = rule.replacement != 0 ? rule.replacement : ending.prev;
    const Alternative found = FindSingleCharAlternative(ending.post, line, merged);
    if (found != Alternative::kNone) return found == Alternative::kAmongPaths ? &rule : nullptr;
  }
  return nullptr;
}

void MergeLastTwo(const Post& post, stWordPathHcr& path, Line& line) {
  cjk::LineString merged = line.strings[0];
  std::u16string& text = merged.text;
  const int charNum = path.CharNum();
  if (charNum < 2 || text.size() < 2) return;

  const Ending ending{post,
                      line,
                      charNum,
                      text[text.size() - 2],
                      text.back(),
                      path.chars[charNum - 2],
                      path.chars.back()};
  const MergeRule* rule = FindMergeRule(ending, line);
  // One slot has to hold the strokes of both, or ink would be lost in the merge.
  if (!rule || ending.prevSlot.strokeNum + ending.lastSlot.strokeNum > cjk::kMaxSlotStrokes) return;

  MergeWithNext(path, charNum - 2);
  text.pop_back();
  if (rule->replacement != 0) text[0] = rule->replacement;
  // The corrected copy goes in front, so the uncorrected string stays on offer at rank 1 if the
  // line has more than one.
  InsertString(line, 0, std::move(merged));
}

// Two or three short strokes before an ideograph are its radical rather than an "i" or a "1".
bool StartsWithSplitRadical(const Post& post, const Line& line) {
  if (!FirstPathLeads(post, line, 2) || post.paths[1].CharNum() != 1) return false;
  const Slot& radical = post.paths[0].chars[0];
  if (!IsIn(CharAt(line, 0, 0), u"Ii1") || !IsUnifiedIdeograph(CharAt(line, 0, 1)) ||
      !InRange(radical.strokeNum, 2, 3)) {
    return false;
  }
  // Against a whole height of 100, each stroke may measure 20 at most and the heights may add up
  // to 50: three strokes of 16 pass, three of 18 do not.
  const int wholeHeight = static_cast<int16_t>(post.paths[1].chars[0].height);
  int heights = 0;
  for (const int index : radical.StrokeIndices()) {
    const stStrokeInfoHcr& stroke = post.strokes[index];
    if (5 * std::max(stroke.width, stroke.height) > wholeHeight) return false;
    heights += stroke.height;
  }
  return heights <= wholeHeight / 2;
}

void PreferWholeCharacter(Post& post, Line& line) {
  int moved = 0;
  for (int rank = 1; rank < line.count; ++rank) {
    // Each string moves to the end of those already lifted, which keeps their order. Strings
    // behind `rank` have not shifted, so their path indices still fit when the loop gets to them.
    if (PathLength(post, line, rank) == 1) MoveStringUp(line, rank, moved++);
  }
  if (moved == 0) {
    const Slot& whole = post.paths[1].chars[0];
    // No string holds the whole character, so up to three readings of its slot are put in front,
    // in the slot's order.
    for (int rank = 0; rank < std::min(3, whole.Count()); ++rank) {
      InsertString(line, rank, StringOf(whole.codes[rank]));
    }
  }
  // FirstPathLeads made sure that rank 0 points to path 0; after the swap that is the path with
  // one slot.
  std::swap(post.paths[0], post.paths[1]);
}

void ApplyChineseLineRules(Post& post, Line& line) {
  stWordPathHcr* path = PathOf(post, line, 0);
  if (path == nullptr) return;
  // Runs before the merge below, so two slots that become one there do not reach it.
  if (path->CharNum() == 1) ComposeWithWaterRadical(line);
  MergeLastTwo(post, *path, line);
  if (StartsWithSplitRadical(post, line)) PreferWholeCharacter(post, line);
}

// What was read as two characters keeps a reading as one among the first three.
void PromoteSingleCharacter(const Post& post, Line& line) {
  if (post.PathNum() < 2 || PathLength(post, line, 0) != 2) return;
  for (int rank = 0; rank < line.count; ++rank) {
    if (line.strings[rank].text.size() != 1) continue;
    // The first string of one unit decides: found at rank 5 it goes to rank 2, found at rank 0 to
    // 2 it stays.
    if (rank >= 3) MoveStringUp(line, rank, 2);
    return;
  }
}

// Rare variants of the best reading. They come first when the second path read their parts.
void InsertRareVariant(const Post& post, Line& line) {
  if (!FirstPathLeads(post, line, 1)) return;
  // A missing slot reads as kNoCode, so the second path may have any length.
  const auto part = [&](int at, int rank) {
    const Slot* slot = post.paths[1].SlotAt(at);
    return slot ? slot->CodeAt(rank) : cjk::kNoCode;
  };
  const char16_t whole = post.paths[0].chars[0].Best();
  const char16_t left = part(0, 0);
  const char16_t right = part(1, 0);

  if (whole == u'麴') {
    const bool readsParts = IsIn(left, u"考麦砉") || part(0, 1) == u'麦' || part(0, 2) == u'麦';
    InsertString(line, readsParts ? 0 : 1, StringOf(u'麹'));
  } else if (whole == u'卻') {
    InsertString(line, left == u'谷' && IsIn(right, u"Pp乃") ? 0 : 1, StringOf(u'郤'));
  } else if (IsIn(whole, u"缵瓒讚潛潜") && IsIn(left, u"二三") && IsIn(right, u"赞贊:")) {
    // Must come before the next branch, which takes three of the same characters without support
    // from the parts and then offers 灒 third only.
    InsertString(line, 0, StringOf(u'灒'));
  } else if (IsIn(whole, u"缵瓒讚")) {
    InsertString(line, 2, StringOf(u'灒'));
  }
}

// 人 written twice in the same place.
void SplitOverlaidPair(Post& post, Line& line) {
  if (!FirstPathLeads(post, line, 1) || post.paths[1].CharNum() != 2 ||
      !IsIn(CharAt(line, 0, 0), u"瓜爪从")) {
    return;
  }
  const auto& pair = post.paths[1].chars;
  const int overlap = static_cast<int16_t>(OverlapInX(pair[0], pair[1]));
  const auto isCoveredRen = [&](const Slot& slot) {
    // Both boxes must share more than three fifths of their width: for a width of 50, the overlap
    // must be at least 31.
    return slot.Best() == u'人' && 3 * slot.width < 5 * overlap;
  };
  if (!std::ranges::all_of(pair, isCoveredRen)) return;
  InsertString(line, 0, StringOf(u'人', 2));
  std::swap(post.paths[0], post.paths[1]);
}

}  // namespace

// The check for an empty best string protects the rules that write to its first unit. Merging
// comes before the promotion, which applies only if the path still has two slots.
void CorrectChineseLine(const stGlobalParamHcr& param, Post& post, Line& line) {
  if (line.count == 0 || line.strings[0].text.empty()) return;
  if (!param.Overlaid) {
    MergeOverlappingHalves(param, post, line);
    ApplyChineseLineRules(post, line);
    PromoteSingleCharacter(post, line);
  }
  if (param.LangID == kLangChineseSimplified) {
    InsertRareVariant(post, line);
    if (param.Overlaid) SplitOverlaidPair(post, line);
  }
}

void ReadThreeFullStops(const stGlobalParamHcr& param, const Post& post, Line& line) {
  std::u16string& best = line.strings[0].text;
  if (line.count == 0 || best.size() != 3 || PathLength(post, line, 0) < 3) return;
  for (int at = 0; at < 3; ++at) {
    const RectHcr& box = PathOf(post, line, 0)->chars[at].box;
    const int size = std::max(box.Width(), box.Height()) + 1;
    // A circle may be as large as half the unit size: for 60, a side of 30 passes and 31 does not.
    // One failing box or character leaves the whole string alone.
    if (!IsIn(best[at], u"。0Oo") || size > param.UnitSize / 2) return;
  }
  best.assign(3, kIdeographicStop);
}

}  // namespace HWR::lm
