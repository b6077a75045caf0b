// The limits of the ink that the interface documents, each at its boundary, on the sample
// databases.

#include <gtest/gtest.h>

#include <algorithm>
#include <future>

#include "end_to_end/reader.h"
#include "support/function_listener.h"
#include "support/last_error.h"

namespace orla::test {
namespace {

using tools::PenStroke;
using Strokes = std::vector<PenStroke>;

struct Outcome {
  int code = 0;
  size_t candidates = 0;
  Error recorded;
};

// Left behind in the error record, so that a request that records nothing shows it.
const Error kUntouched{0, "untouched"};

Outcome Recognize(Reader& reader, Strokes strokes) {
  HWR::LastError::Set(kUntouched.first);
  HWR::LastError::SetErrorFunctionName(kUntouched.second.c_str());
  const Reading reading = reader.Read(tools::LabelledInk{.strokes = std::move(strokes)});
  return {reading.code, reading.candidates.size(), Recorded()};
}

Strokes Moved(Strokes strokes, int dx, int dy) {
  for (PenStroke& stroke : strokes) {
    for (auto& [x, y] : stroke) x += dx, y += dy;
  }
  return strokes;
}

Strokes Scaled(Strokes strokes, double factor) {
  for (PenStroke& stroke : strokes) {
    for (auto& [x, y] : stroke) {
      x = static_cast<int>(x * factor);
      y = static_cast<int>(y * factor);
    }
  }
  return strokes;
}

// An upright bar at x = 0 and another `right` units to its right, or a level bar at y = 0 and
// another `below` units under it.
Strokes BarsApart(int right, int below) {
  if (below == 0) return {{{0, 0}, {0, 100}}, {{right, 0}, {right, 100}}};
  return {{{0, 0}, {100, 0}}, {{0, below}, {100, below}}};
}

void ExpectRead(const Outcome& outcome) {
  EXPECT_EQ(outcome.code, 0);
  EXPECT_GT(outcome.candidates, 0U);
}

void ExpectNothing(const Outcome& outcome, const Error& recorded) {
  EXPECT_EQ(outcome.code, 1);
  EXPECT_EQ(outcome.candidates, 0U);
  EXPECT_EQ(outcome.recorded, recorded);
}

TEST(Limits, ACjkInkReachesAtMost32766UnitsRightOfItsLeftmostPointAndBelowItsTopmost) {
  for (const char* language : {"zh_CN", "ja_JP", "ko_KR"}) {
    for (const char* mode : {"char", "sline", "mline", "overlaid"}) {
      Reader reader(language);
      if (!reader.recognizer.SetRecogMode(mode)) continue;  // "overlaid" is for Chinese alone
      const bool oneCharacter = std::string_view(mode) == "char";
      const Error refused =
          oneCharacter ? Error(1, "TextEngineImpl::RecognizeChar") : Error(21, "RECOG_CJK::Recog");
      const Error refusedByAll =
          oneCharacter ? Error(21, "TextEngineImpl::RecognizeChar") : kUntouched;
      for (const bool downward : {false, true}) {
        // Measured from the ink's own edges, wherever it lies.
        for (const auto& [dx, dy] : {std::pair(0, 0), std::pair(-40000, 70000)}) {
          SCOPED_TRACE(std::string(language) + " " + mode + (downward ? " below" : " right") +
                       " moved by " + std::to_string(dx));
          const auto apart = [&](int units) {
            return Moved(downward ? BarsApart(0, units) : BarsApart(units, 0), dx, dy);
          };
          ExpectRead(Recognize(reader, apart(32766)));
          ExpectNothing(Recognize(reader, apart(32767)), refused);
          ExpectNothing(Recognize(reader, apart(65535)), refusedByAll);
        }
      }
      if (oneCharacter) continue;
      // A lone stroke far below a text is dropped as noise before the extent is measured.
      Strokes text = reader.Write(u"北京").strokes;
      text.push_back({{100, 32767 + 50}, {100, 32767 + 100}});
      ExpectRead(Recognize(reader, text));
    }
  }
}

// A text with a stroke of the given shape, written first, last or between its characters, far to
// one side: its farthest point lies `far` units right of the text's leftmost point or below its
// topmost one, or, above the text, the text's lowest point lies `far` units below it.
struct Stray {
  enum Side { kRight, kBelow, kAbove } side;
  enum Order { kFirst, kLast, kBetween } order;
  PenStroke shape;  // from (0, 0), into the positive quarter
};

// The top left and the bottom right corner of the strokes' box.
std::pair<tools::PenPoint, tools::PenPoint> CornersOf(const Strokes& strokes) {
  tools::PenPoint low = strokes.front().front();
  tools::PenPoint high = low;
  for (const PenStroke& stroke : strokes) {
    for (const auto [x, y] : stroke) {
      low = {std::min(low.x, x), std::min(low.y, y)};
      high = {std::max(high.x, x), std::max(high.y, y)};
    }
  }
  return {low, high};
}

Strokes WithStray(const Strokes& text, const Stray& stray, int far) {
  const auto [low, high] = CornersOf(text);
  const tools::PenPoint extent = CornersOf({stray.shape}).second;
  tools::PenPoint at;
  switch (stray.side) {
    case Stray::kRight:
      at = {low.x + far - extent.x, (low.y + high.y) / 2};
      break;
    case Stray::kBelow:
      at = {(low.x + high.x) / 2, low.y + far - extent.y};
      break;
    case Stray::kAbove:
      at = {(low.x + high.x) / 2, high.y - far};
      break;
  }
  Strokes strokes = text;
  const auto place = stray.order == Stray::kFirst  ? strokes.begin()
                     : stray.order == Stray::kLast ? strokes.end()
                                                   : strokes.begin() + std::ssize(strokes) / 2;
  strokes.insert(place, Moved({stray.shape}, at.x, at.y).front());
  return strokes;
}

TEST(Limits, ACjkLineDropsAFarStrokeAsNoiseOnlyIfItIsBelowTheTextOrSmallAndWrittenAtAnEnd) {
  // Dropped, the stroke leaves the rest to be read; kept, it puts the ink beyond its extent. A
  // small stroke has its points within 11 units of each other across and down.
  const PenStroke dot{{0, 0}};
  const PenStroke dash11{{0, 0}, {11, 0}};
  const PenStroke dash12{{0, 0}, {12, 0}};
  const PenStroke bar150{{0, 0}, {0, 150}};
  const PenStroke bar400{{0, 0}, {0, 400}};
  const struct {
    Stray stray;
    bool dropped;
  } cases[] = {
      {{Stray::kRight, Stray::kLast, dot}, true},
      {{Stray::kRight, Stray::kFirst, dot}, true},
      {{Stray::kRight, Stray::kLast, dash11}, true},
      {{Stray::kRight, Stray::kLast, dash12}, false},
      {{Stray::kRight, Stray::kLast, bar150}, false},
      {{Stray::kRight, Stray::kBetween, dot}, false},
      {{Stray::kBelow, Stray::kLast, bar400}, true},
      {{Stray::kBelow, Stray::kBetween, bar150}, true},
      {{Stray::kAbove, Stray::kLast, dot}, false},
  };
  const struct {
    const char* language;
    std::u16string_view text;
  } texts[] = {{"zh_CN", u"北京"}, {"ja_JP", u"日本"}, {"ko_KR", u"한국"}};
  for (const auto& [language, written] : texts) {
    for (const char* mode : {"sline", "mline"}) {
      Reader reader(language);
      ASSERT_TRUE(reader.recognizer.SetRecogMode(mode));
      const Strokes text = reader.Write(written).strokes;
      for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(language) + " " + mode + ", case " + std::to_string(i));
        for (const int far : {32767, 65534}) {
          const Outcome outcome = Recognize(reader, WithStray(text, cases[i].stray, far));
          if (cases[i].dropped) {
            ExpectRead(outcome);
          } else {
            ExpectNothing(outcome, Error(21, "RECOG_CJK::Recog"));
          }
        }
        // Farther, nothing is read, dropped or not.
        ExpectNothing(Recognize(reader, WithStray(text, cases[i].stray, 65535)), kUntouched);
      }
    }
  }
}

TEST(Limits, AnotherLineDropsAFarStrokeAsNoiseIfItIsSmallerStillAndWrittenAtAnEnd) {
  // The same noise step runs in every language, with a smaller dot: a small stroke has its points
  // within 2 units of each other across and down. Kept, the stroke makes the line too wide to read.
  const struct {
    Stray stray;
    bool dropped;
  } cases[] = {
      {{Stray::kRight, Stray::kLast, {{0, 0}, {2, 0}}}, true},
      {{Stray::kRight, Stray::kFirst, {{0, 0}, {2, 2}}}, true},
      {{Stray::kRight, Stray::kLast, {{0, 0}, {3, 0}}}, false},
      {{Stray::kRight, Stray::kFirst, {{0, 0}, {0, 3}}}, false},
      {{Stray::kRight, Stray::kBetween, {{0, 0}}}, false},
  };
  const struct {
    const char* language;
    const char* database;
    std::u16string_view text;
  } texts[] = {{"en_US", "en_US", u"hello world"},
               {"en_US", "en_US_recurrent", u"hello world"},
               {"ar", "ar", u"درس"},
               {"hi_IN", "hi_IN", u"कमल"}};
  for (const auto& [language, database, written] : texts) {
    Reader reader(language, database);
    const Strokes text = reader.Write(written).strokes;
    const std::string alone = reader.Read(tools::LabelledInk{.strokes = text}).Text();
    ASSERT_FALSE(alone.empty());
    for (size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(std::string(database) + ", case " + std::to_string(i));
      const Strokes strokes = WithStray(text, cases[i].stray, 65534);
      if (cases[i].dropped) {
        EXPECT_EQ(reader.Read(tools::LabelledInk{.strokes = strokes}).Text(), alone);
      } else {
        ExpectNothing(Recognize(reader, strokes), Error(1, "RecogText"));
      }
    }
  }
}

TEST(Limits, TheModeCharReadsACharacterOfAtMost31StrokesAndTheLinesReadMoreAsSeveral) {
  // Short bars over one another, 6 units apart.
  const auto bars = [](int count) {
    Strokes strokes;
    for (int i = 0; i < count; ++i) strokes.push_back({{0, 6 * i}, {40, 6 * i}});
    return strokes;
  };
  for (const char* language : {"zh_CN", "ja_JP", "ko_KR"}) {
    SCOPED_TRACE(language);
    Reader reader(language);
    ASSERT_TRUE(reader.recognizer.SetRecogMode("char"));
    ExpectRead(Recognize(reader, bars(31)));
    ExpectNothing(Recognize(reader, bars(32)), Error(22, "TextEngineImpl::RecognizeChar"));

    ASSERT_TRUE(reader.recognizer.SetRecogMode("sline"));
    const Reading line = reader.Read(tools::LabelledInk{.strokes = bars(40)});
    EXPECT_EQ(line.code, 0);
    EXPECT_GT(line.best.size(), 1U);
  }
}

TEST(Limits, AnInkIsReadAsAtMost32LinesOfWhichACjkOneHoldsTheRest) {
  // 33 lines, the lowest written first. Other languages read the 32 nearest the top and leave the
  // lowest out: no record names its strokes. Chinese and Japanese read it with the 32nd.
  const struct {
    const char* language;
    const char* database;
    std::u16string_view line;
    bool readsTheRest;
  } cases[] = {
      {"en_US", "en_US", u"sun", false}, {"en_US", "en_US_recurrent", u"sun", false},
      {"hi_IN", "hi_IN", u"कमल", false}, {"zh_CN", "zh_CN", u"中国", true},
      {"ja_JP", "ja_JP", u"日本", true},
  };
  constexpr int kLines = 33;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.database);
    Reader reader(c.language, c.database);
    std::u16string text(c.line);
    for (int i = 1; i < kLines; ++i) text += u"\n" + std::u16string(c.line);
    const tools::SynthesizedInk ink = reader.Write(text);
    std::vector<Strokes> lines(kLines);
    for (size_t stroke = 0; stroke < ink.strokes.size(); ++stroke) {
      const auto line =
          std::count(ink.label.begin(), ink.label.begin() + ink.owners[stroke], u'\n');
      lines[line].push_back(ink.strokes[stroke]);
    }
    Strokes fromTheBottom;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      fromTheBottom.insert(fromTheBottom.end(), line->begin(), line->end());
    }

    const Reading reading = reader.Read(tools::LabelledInk{.strokes = fromTheBottom});
    EXPECT_EQ(reading.code, 0);
    EXPECT_EQ(std::count(reading.best.begin(), reading.best.end(), u'\n'), 31);
    std::vector<bool> named(fromTheBottom.size());
    for (size_t unit = 0; unit < reading.ranges.size(); ++unit) {
      if (reading.best[unit] == u'\n' || reading.best[unit] == u' ') continue;
      for (int stroke = reading.ranges[unit].first; stroke <= reading.ranges[unit].last; ++stroke) {
        named.at(stroke) = true;
      }
    }
    for (size_t stroke = 0; stroke < lines.back().size(); ++stroke) {
      EXPECT_EQ(named[stroke], c.readsTheRest) << "stroke " << stroke;
    }
  }
}

TEST(Limits, OtherInkReachesAtMost65534UnitsBelowItsTopmostPoint) {
  const struct {
    const char* language;
    const char* database;
  } cases[] = {{"en_US", "en_US"}, {"en_US", "en_US_recurrent"}, {"ar", "ar"},
               {"hi_IN", "hi_IN"}, {"th_TH", "th_TH"},           {"numeric", "numeric"}};
  for (const auto& [language, database] : cases) {
    SCOPED_TRACE(database);
    Reader reader(language, database);
    ExpectRead(Recognize(reader, BarsApart(0, 65534)));
    // Beyond it nothing is read, and nothing is recorded.
    ExpectNothing(Recognize(reader, BarsApart(0, 65535)), kUntouched);
    ExpectNothing(Recognize(reader, BarsApart(65535, 0)), kUntouched);
  }
}

TEST(Limits, AEuropeanLineIsReadUpToAWidthInProportionToItsSmallLetters) {
  // A word, and a bar as far to the right of its left edge as the line may reach. That is 128 times
  // the height of the small letters as the engine measures it with HMMs, and 655 times with the
  // recurrent network; the measure grows with ascenders and capitals.
  const struct {
    const char* language;
    const char* database;
    std::u16string_view word;
    double scale;
    int widest;
  } cases[] = {
      {"en_US", "en_US", u"amen", 0.5, 5896},
      {"en_US", "en_US", u"amen", 1, 11913},
      {"en_US", "en_US", u"amen", 1.5, 17794},
      {"en_US", "en_US", u"hello", 1, 15364},
      {"en_US", "en_US", u"hello world", 1, 17797},
      {"ar", "ar", u"درس", 1, 8492},
      {"hi_IN", "hi_IN", u"कमल", 1, 9859},
      {"th_TH", "th_TH", u"เวลา", 1, 5830},
      {"numeric", "numeric", u"2468", 1, 14468},
      {"en_US", "en_US_recurrent", u"amen", 0.5, 30754},
      {"en_US", "en_US_recurrent", u"amen", 1, 61508},
      {"en_US", "en_US_recurrent", u"summer", 1, 52347},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.database) + " at " + std::to_string(c.widest));
    Reader reader(c.language, c.database);
    const Strokes word = Scaled(reader.Write(c.word).strokes, c.scale);
    tools::PenPoint topLeft = word.front().front();
    int bottom = topLeft.y;
    for (const PenStroke& stroke : word) {
      for (const auto [x, y] : stroke) {
        topLeft = {std::min(topLeft.x, x), std::min(topLeft.y, y)};
        bottom = std::max(bottom, y);
      }
    }
    const auto withBarAt = [&](int right) {
      Strokes strokes = word;
      strokes.push_back({{topLeft.x + right, topLeft.y}, {topLeft.x + right, bottom}});
      return strokes;
    };
    ExpectRead(Recognize(reader, withBarAt(c.widest)));
    ExpectNothing(Recognize(reader, withBarAt(c.widest + 1)), Error(1, "RecogText"));
  }
}

TEST(Limits, AEuropeanLineOfBarsCountsTheLowerTwoThirdsOfItsHeight) {
  // Two upright bars show no rows that the strokes cross most often, so the height that the line
  // is scaled by is that of the rows from a third of the way down: 14, 64 and 268 rows for bars 20,
  // 95 and 400 units high. With HMMs the line may then be about 128 times as wide; with the
  // recurrent network it must fit in 65,534 units once that height is 100 units and the line is set
  // 100 units from the edge: 9,160 x 100 / 14 + 100 and 41,878 x 100 / 64 + 100 just do. Hindi
  // measures the height its own way.
  const struct {
    const char* language;
    const char* database;
    int height;
    int widest;
  } cases[] = {
      {"en_US", "en_US", 20, 1666},           {"en_US", "en_US", 95, 8112},
      {"en_US", "en_US", 400, 34657},         {"ar", "ar", 95, 8112},
      {"th_TH", "th_TH", 95, 8112},           {"numeric", "numeric", 95, 8112},
      {"en_US", "en_US_recurrent", 20, 9160}, {"en_US", "en_US_recurrent", 95, 41878},
      {"hi_IN", "hi_IN", 95, 11523},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.database) + ", " + std::to_string(c.height) + " high");
    Reader reader(c.language, c.database);
    const auto bars = [&](int apart) {
      return Strokes{{{0, 0}, {0, c.height}}, {{apart, 0}, {apart, c.height}}};
    };
    ExpectRead(Recognize(reader, bars(c.widest)));
    ExpectNothing(Recognize(reader, bars(c.widest + 1)), Error(1, "RecogText"));
  }
}

// Teeth 60 units high, each a stroke of the pen down from a top: `tall` of them, and after the
// first, `low` ones 4 units high that rise from and fall back to the foot of the tall ones. Each
// tooth is one turn from rising to falling, since a stroke that begins at the top counts its start.
// The teeth stand in strokes of five, 12 units apart and 12 units wide, so that the line stays well
// inside its width. With `dotAfter`, a dot follows 12 units after the last tooth.
Strokes Teeth(int tall, int low, bool dotAfter = false) {
  constexpr int kHeight = 60;
  constexpr int kWidth = 12;
  Strokes strokes;
  int x = 0;
  for (int tooth = 0; tooth < tall + low; ++tooth) {
    if (tooth % 5 == 0) {
      if (tooth > 0) x += kWidth;
      strokes.emplace_back();
    }
    PenStroke& stroke = strokes.back();
    if (tooth >= 1 && tooth <= low) {
      stroke.insert(stroke.end(),
                    {{x, kHeight}, {x + 2, kHeight - 4}, {x + 3, kHeight - 2}, {x + 4, kHeight}});
      x += 6;
    } else {
      stroke.insert(stroke.end(),
                    {{x, 0}, {x + kWidth / 4, kHeight / 2}, {x + kWidth / 2, kHeight}});
      x += kWidth;
    }
  }
  if (dotAfter) strokes.push_back({{x + kWidth, kHeight / 2}});
  return strokes;
}

TEST(Limits, AEuropeanLineTurnsFromRisingToFallingAtMost399Times) {
  // Some lines also count the falls that are steep and at least a sixth of the line's height long
  // (here 10 units), of which they take at most 398: all the tall teeth and none of the low ones.
  // Once a count is used up nothing more may begin: the dot after the teeth counts as one more in
  // both, although it never falls.
  constexpr int kAny = 1 << 20;
  const struct {
    const char* language;
    const char* database;
    int mostTurns;
    int mostTallFalls;
  } cases[] = {
      {"en_US", "en_US", 399, kAny},          {"numeric", "numeric", 399, kAny},
      {"hi_IN", "hi_IN", 399, kAny},          {"th_TH", "th_TH", 399, 398},
      {"en_US", "en_US_recurrent", 399, 398}, {"ar", "ar", kAny, 398},
  };
  for (const auto& c : cases) {
    Reader reader(c.language, c.database);
    const struct {
      int tall;
      int low;
      bool dotAfter;
    } lines[] = {{399, 0, false}, {398, 1, false}, {398, 2, false}, {398, 0, true}, {399, 0, true}};
    for (const auto& [tall, low, dotAfter] : lines) {
      SCOPED_TRACE(std::string(c.database) + ": " + std::to_string(tall) + " tall teeth and " +
                   std::to_string(low) + " low" + (dotAfter ? ", then a dot" : ""));
      const Outcome outcome = Recognize(reader, Teeth(tall, low, dotAfter));
      if (tall + low + dotAfter <= c.mostTurns && tall + dotAfter <= c.mostTallFalls) {
        ExpectRead(outcome);
      } else {
        ExpectNothing(outcome, Error(1, "RecogText"));
      }
    }
  }
}

// A bar that slants down to the right, 60 units high and 30 wide; with `lateDot`, a dot above its
// top that is written after it; then `dashes` dashes 3 units long every 10 units across the middle
// of the bar. None of these strokes has a point inside it at which one letter may end and another
// begin, so each is one piece. The bar reaches well past the dot, which is small and high: a mark
// written late, for whose sake the line is cut into pieces.
Strokes LateDotAndDashes(bool lateDot, int dashes) {
  Strokes strokes{{{0, 0}, {30, 60}}};
  if (lateDot) strokes.push_back({{3, -20}, {4, -20}});
  for (int i = 0, x = 40; i < dashes; ++i, x += 10) strokes.push_back({{x, 30}, {x + 3, 30}});
  return strokes;
}

TEST(Limits, AEuropeanLineWithALateMarkIsCutIntoAtMost400Pieces) {
  // Lines read with the recurrent network, and Thai and right-to-left lines, are never cut so.
  const struct {
    const char* language;
    const char* database;
    bool isCut;
  } cases[] = {
      {"en_US", "en_US", true},  {"numeric", "numeric", true},        {"hi_IN", "hi_IN", true},
      {"th_TH", "th_TH", false}, {"en_US", "en_US_recurrent", false}, {"ar", "ar", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.database);
    Reader reader(c.language, c.database);
    ExpectRead(Recognize(reader, LateDotAndDashes(true, 398)));  // 400 pieces
    const Outcome pastTheLimit = Recognize(reader, LateDotAndDashes(true, 399));
    if (c.isCut) {
      ExpectNothing(pastTheLimit, Error(1, "RecogText"));
    } else {
      ExpectRead(pastTheLimit);
    }
    // Without the late dot the line is not cut, and 401 strokes are read.
    ExpectRead(Recognize(reader, LateDotAndDashes(false, 400)));
  }
}

TEST(Limits, InAsynchronousModeTheListenerHearsOfTheRefusalOnTheThreadThatHoldsItsRecord) {
  struct Heard {
    int code = 0;
    Error recorded;
  };
  const auto farRightOf = [](Strokes strokes) {
    strokes.push_back({{20000, 0}, {20000, 100}});
    return strokes;
  };
  const struct {
    const char* language;
    Strokes strokes;
    Error recorded;
  } cases[] = {
      {"zh_CN", BarsApart(32767, 0), Error(21, "RECOG_CJK::Recog")},
      // The width test reads this word with a bar up to 11,913 units right of its left edge.
      {"en_US", farRightOf(Reader("en_US").Write(u"amen").strokes), Error(1, "RecogText")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    Reader reader(c.language);
    reader.recognizer.SetAsyncMode(true);
    std::promise<Heard> heard;
    FunctionListener listener([&heard](int code) { heard.set_value({code, Recorded()}); });
    reader.recognizer.SetListener(&listener);
    HWR::LastError::Set(kUntouched.first);
    HWR::LastError::SetErrorFunctionName(kUntouched.second.c_str());

    reader.Add(c.strokes);
    EXPECT_EQ(reader.recognizer.Recognize(), 0);  // only started
    const Heard answer = heard.get_future().get();
    reader.recognizer.StopAsync();  // The callback has returned after this.
    reader.recognizer.SetListener(nullptr);
    EXPECT_EQ(answer.code, 1);
    EXPECT_EQ(answer.recorded, c.recorded);
    EXPECT_EQ(reader.recognizer.GetResultCount(), 0);
    EXPECT_EQ(Recorded(), kUntouched);
  }
}

}  // namespace
}  // namespace orla::test
