/*
 * Tests the Japanese rules on drawn lines, first by tables of single cases and then on random
 * lines. Judge() runs the full rules of the language, and RunTable only the rule table for one
 * character. The expected distances matter as much as the codes, because the runner sorts by them
 * after the rules have run. At the end, PlainRunner repeats that runner in its simplest form, and
 * both must agree on the same random input.
 */
#include "cjk/struct/japanese/jpn_rules.h"

#include <gtest/gtest.h>

#include <random>

#include "cjk/struct/drawn_line.h"

namespace orla::test {
namespace {

using namespace HWR;
using structural::JpnChar;
using structural::StructChar;
using Distances = std::vector<int>;

// Diagonals side by side, from `top` to `bottom`. The line runs from 1000 to 1200.
Shape Strokes(int count, int top = 1000, int bottom = 1200) {
  Shape shape;
  // Strokes are 60 wide and start 30 apart, so neighbouring ones overlap in x; three of them reach
  // from 10 to 130.
  for (int i = 0; i < count; ++i) shape.push_back(Line(10 + 30 * i, top, 70 + 30 * i, bottom));
  return shape;
}

Drawn Tall(char16_t code) { return {{code}, Strokes(1)}; }

// Without the symbol chains.
struct JpnLine : DrawnLine {
  explicit JpnLine(const std::vector<Drawn>& characters, uint16_t range = kRangeCjkScript)
      : DrawnLine(characters, kLangJapanese, range) {}

  void RunTable(int index) {
    Judge(index, [](const StructChar& character) {
      JpnChar c(character);
      RunJpnRuleTable(c);
    });
  }
  // Judge() returns the base class, which has no Dists, so the tests call this on the line itself.
  Distances Dists(int index) const {
    const stTemplateInfoHcr& slot = path.chars[index];
    return {slot.dists.begin(), slot.dists.begin() + slot.candNum};
  }
};

TEST(JpnRules, DecideTheSecondCharacterOfALine) {
  const Shape speck = {Circle(20, 1192, 8, 2)};
  // Deferring moves codes but not distances: 机 goes from first to last, and the places still read
  // 1000, 1100, 1200. Dropping ゅ from "木ゅ本ゆ" moves 本 and ゆ up but does not shorten the list, so
  // the old ゆ remains in the fourth place.
  const struct {
    const char* what;
    std::vector<Drawn> line;
    std::u16string codes;
    Distances dists;
  } cases[] = {
      {"deferred", {Boxed(), {u"机木本", Strokes(2)}}, u"木本机", {1000, 1100, 1200}},
      {"dropped, with a stale copy at the end",
       {{u"か", Strokes(1, 1100)}, {u"木ゅ本ゆ", Strokes(1)}},
       u"木本ゆゆ",
       {1000, 1100, 1200, 1300}},
      {"exchanged", {Tall(u'か'), {u"才木オ", Strokes(3)}}, u"オ木才", {1000, 1100, 1100}},
      {"inserted", {Boxed(), {u"四木", Strokes(1)}}, u"の四木", {1000, 1000, 1100}},
      {"rewritten twice", {Boxed(), {u"リ", Strokes(2)}}, u"りソリ", {1000, 1001, 1001}},
      {"exchanged, then removed",
       {{u"か", Strokes(1, 1100)}, {u"ぁあ木", Strokes(3)}},
       u"あ木",
       {1000, 1200}},
      {"no 2 below F", {Boxed(), {u"F2木", Strokes(3)}}, u"F木", {1000, 1200}},
      {"small ya", {Tall(u'か'), {u"や", Strokes(3, 1100)}}, u"ゃや", {200, 1001}},
      {"small ya, and the ya behind it sits as low",
       {Tall(u'木'), {u"や木ゃ", Strokes(3, 1130, 1240)}},
       u"ゃや木",
       {200, 240, 1100}},
      {"ya before a character without ink, whose empty box is no height",
       {Tall(u'木'), {u"や木ゃ", Strokes(3, 1130, 1240)}, {u"木", {}}},
       u"や木ゃ",
       {1000, 1100, 1200}},
      {"contracted", {Tall(u'し'), {u"ゆ木ゅ", Strokes(2, 1070)}}, u"ゅ木ゆ", {333, 1100, 1200}},
      {"small u", {Boxed(), {u"うぅ", Strokes(2, 1100)}}, u"ぅう", {1000, 5500}},
      {"small tsu", {Tall(u'か'), {u"つ", Strokes(1, 1110)}}, u"っつ", {200, 1001}},
      {"tsu after ta", {Tall(u'た'), {u"っ", Strokes(1, 1000, 1060)}}, u"っ", {142}},
      {"full stop", {Boxed(), {u"o", {Circle(30, 1180, 15, 2)}}}, u"。o", {650, 1001}},
      {"comma", {Boxed(), {u",", Strokes(1, 1150)}}, u"、,", {1000, 1001}},
      {"only stops", {Boxed(), {u"口。ロ、", speck}}, u"。、", {750, 1300}},
      {"too many strokes", {Boxed(), {u"二三木", Strokes(3)}}, u"三木二", {1000, 1100, 1200}},
      {"h and n", {Boxed(), {u"h木本ん水", Strokes(1)}}, u"hん木本", {1000, 1000, 1100, 1200}},
      {"h alone", {Boxed(), {u"木h本水", Strokes(1)}}, u"木hh本", {1000, 1100, 1100, 1200}},
      {"h on top", {Boxed(), {u"h木", Strokes(1)}}, u"h木", {1000, 1100}},
      {"clear mark",
       {Boxed(), {u"!", {Line(50, 1000, 50, 1170), Line(50, 1195, 50, 1200)}}},
       u"!",
       {650}},
      {"middle dot",
       {Boxed(), {u"木本·", {Circle(50, 1050, 5, 2)}}, Boxed()},
       u"·本木",
       {142, 1100, 1200}},
  };
  for (const auto& c : cases) {
    JpnLine line(c.line);
    line.Judge();
    EXPECT_EQ(line.Codes(1), c.codes) << c.what;
    EXPECT_EQ(line.Dists(1), c.dists) << c.what;
  }
}

// A dash or 一 with nothing but kana beside it, or nothing at all, is read as the long vowel mark,
// and that reading stays in the list.
TEST(JpnRules, KeepTheLongVowelMarkInPlaceOfAFlatStrokeBetweenKana) {
  // One neighbour that is not kana is enough to prevent the reading: after 3, 一 stays although か
  // follows.
  const struct {
    const char* what;
    std::vector<Drawn> line;
    int index;
    std::u16string codes;
  } cases[] = {
      {"alone in its line", {{u"一木本", Strokes(1)}}, 0, u"ー木本"},
      {"between kana", {Tall(u'か'), {u"一木", Strokes(1)}, Tall(u'か')}, 1, u"ー木"},
      {"last, after a kana", {Tall(u'か'), {u"木-本", Strokes(1)}}, 1, u"木ー本"},
      {"behind a deferred candidate", {{u"ぺ一木", Strokes(1)}}, 0, u"ー木ぺ"},
      {"after a digit", {Tall(u'3'), {u"一木", Strokes(1)}, Tall(u'か')}, 1, u"一木"},
      {"in two strokes", {{u"一木", Strokes(2)}}, 0, u"一木"},
      {"a tall 二 behind ニ", {{u"二ニ", Strokes(2)}}, 0, u"ニ二"},
  };
  for (const auto& c : cases) {
    JpnLine line(c.line);
    line.Judge();
    EXPECT_EQ(line.Codes(c.index), c.codes) << c.what;
  }
}

TEST(JpnRules, SortByExchangesThatAreNotStable) {
  JpnLine line({{u"木本水", Strokes(2)}});
  // The first exchange swaps 木 with 水 and so carries 木 behind 本, which has the same distance. A
  // stable sort would give 水木本.
  line.path.chars[0].dists = {20, 20, 10};
  EXPECT_EQ(line.Judge().Codes(0), u"水本木");
}

TEST(JpnRules, DoNotWrapAHighDistanceAroundToTheTop) {
  JpnLine line({Tall(u'か'), {u"才オ", Strokes(3)}});
  // The raised distance would not fit into 16 bits and is held at 0xFFFE; wrapped around, it would
  // be small and sort to the top.
  line.path.chars[1].dists = {61440, 61441};
  EXPECT_EQ(line.Judge().Codes(1), u"オ才");
  EXPECT_EQ(line.Dists(1), (Distances{61440, 0xFFFE}));
}

TEST(JpnRules, ExamineNothingBehindALineInitialYo) {
  JpnLine line({{u"ょよ机木", Strokes(2)}, Boxed()});
  line.info.lineIndex = 1;
  // Two strokes send 机 to the end in the table above. Here it stays before 木, because the run ends
  // with the exchange of ょ and よ.
  EXPECT_EQ(line.Judge().Codes(0), u"よょ机木");
}

TEST(JpnRules, EnlargeASmallKanaThatIsTheWholeText) {
  EXPECT_EQ(JpnLine({{u"ゃ", Strokes(3)}}).Judge().Codes(0), u"や");
  EXPECT_EQ(JpnLine({{u"ゃ", Strokes(3)}, Boxed()}).Judge().Codes(0), u"ゃ");
}

TEST(JpnRules, SplitTwoStrokesBesideADigit) {
  const std::vector<Drawn> drawn = {Tall(u'3'), {u"二に", Strokes(2)}, Boxed()};
  JpnLine line(drawn, kRangeDigits);
  line.RunTable(1);
  ASSERT_EQ(line.path.CharNum(), 4);
  EXPECT_EQ(line.Codes(1) + line.Codes(2) + line.Codes(3), u"12口");
  // The character is the second, so its strokes move right by 200: x 10 to 70 becomes 210 to 270,
  // and 40 to 100 becomes 240 to 300. Stroke 0 belongs to the 3, which leaves 1 and 2 for the
  // halves.
  EXPECT_EQ(line.path.chars[1].box, (RectHcr{210, 270, 1000, 1200}));
  EXPECT_EQ(line.path.chars[2].box, (RectHcr{240, 300, 1000, 1200}));
  EXPECT_EQ(line.path.chars[2].strokes[0], 2);

  EXPECT_EQ(JpnLine(drawn).Judge().path.CharNum(), 3);
  std::vector<Drawn> full = drawn;
  // A full path has no place for the second half, so the candidates are merely reordered.
  full.resize(cjk::kMaxPathChars, Tall(u'木'));
  EXPECT_EQ(JpnLine(full, kRangeDigits).Judge().Codes(1), u"に二");
}

// Lines of one to three characters, each of up to the full fifteen candidates drawn from `codes`
// and the codes that rules act on.
class RandomLines {
 public:
  // A code named by several rules is added several times and drawn more often. Rules with an empty
  // `on` add nothing.
  RandomLines(std::u16string codes, unsigned seed) : codes_(std::move(codes)), random_(seed) {
    for (const auto& rule : structural::GetJpnRuleTable()) codes_ += rule.on;
  }

  int Below(size_t bound) { return static_cast<int>(random_() % bound); }

  std::vector<Drawn> Next() {
    std::vector<Drawn> drawn(1 + Below(3));
    for (Drawn& character : drawn) {
      // Counts down to 0 inclusive, which gives 1 to 15 candidates: never an empty list, never
      // more than a slot holds.
      for (int n = Below(cjk::kSlotCandidates); n >= 0; --n) {
        character.candidates += codes_[Below(codes_.size())];
      }
      // At most 1189, so the bound 1200 - top is at least 11 and Below never divides by zero.
      const int top = 1000 + Below(190);
      character.strokes = Strokes(1 + Below(3), top, top + Below(1200 - top));
    }
    return drawn;
  }

 private:
  std::u16string codes_;
  std::mt19937 random_;
};

// For the sanitizers above all.
TEST(JpnRules, LeaveACandidateInAnyList) {
  RandomLines lines(u"hん2さ", 1);
  for (int round = 0; round < 2000; ++round) {
    JpnLine line(lines.Next(), kRangeDigits);
    line.info.lineIndex = lines.Below(2);
    // Splitting may add slots, and these need a candidate as well.
    for (const auto& slot : line.Judge().path.chars) {
      ASSERT_TRUE(InRange(slot.candNum, 1, cjk::kSlotCandidates));
      ASSERT_NE(slot.Best(), cjk::kNoCode);
    }
  }
}

// The runner step by step: every rule in table order for each candidate, then an exchange sort of
// the list by distance, then the deferred codes behind the kept ones.
void PlainRunner(JpnChar& c) {
  const auto rules = structural::GetJpnRuleTable();
  // Count() is read again in each round, since a rule may insert or remove candidates.
  for (c.rank = 0; c.rank < c.tpl.Count(); ++c.rank) {
    c.code = c.tpl.codes[c.rank];
    bool disposed = false;
    for (const auto& rule : rules) {
      if (!rule.on.empty() && !IsIn(c.code, rule.on)) continue;
      if ((rule.when == nullptr || rule.when(c)) && rule.then(c) == structural::kDisposed) {
        disposed = true;
        break;
      }
    }
    // Only the code moves up; the distance stays with its place until the sort.
    if (!disposed) c.tpl.codes[c.keptNum++] = c.code;
  }
  const int n = c.tpl.Count();
  for (int a = 0; a + 1 < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      // The strict comparison leaves equal neighbours alone, and the order of exchanges decides
      // ties, so a library sort could give another result.
      if (c.tpl.dists[a] > c.tpl.dists[b]) {
        std::swap(c.tpl.dists[a], c.tpl.dists[b]);
        std::swap(c.tpl.codes[a], c.tpl.codes[b]);
      }
    }
  }
  // Comes after the sort, so the deferred codes take whatever distances ended up behind the kept
  // ones.
  for (size_t j = 0; j < c.deferred.size(); ++j) c.tpl.codes[c.keptNum + j] = c.deferred[j];
}

TEST(JpnRules, RunLikeThePlainRunnerOnRandomLines) {
  RandomLines lines(u"hん2さー一-ニ二", 7);
  int differ = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::vector<Drawn> drawn = lines.Next();
    const int index = lines.Below(drawn.size());
    const int lineIndex = lines.Below(2);
    // Both runs edit their line, so each gets its own copy of the same drawing.
    JpnLine a(drawn), b(drawn);
    a.info.lineIndex = b.info.lineIndex = lineIndex;
    a.RunTable(index);
    b.Judge(index, [](const StructChar& character) {
      JpnChar c(character);
      PlainRunner(c);
    });
    if (a.Codes(index) != b.Codes(index) || a.Dists(index) != b.Dists(index) ||
        a.path.CharNum() != b.path.CharNum()) {
      // Reports the first four differing rounds; the total is checked after the loop.
      if (++differ < 5) ADD_FAILURE() << round;
    }
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace orla::test
