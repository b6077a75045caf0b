// Ink at the limits of the interface ends with an answer or an error code, on a small stack.

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <functional>

#include "end_to_end/reader.h"
#include "support/thorough.h"

namespace orla::test {
namespace {

using tools::PenPoint;
using tools::PenStroke;
using Strokes = std::vector<PenStroke>;

// Points and stroke ends together.
constexpr int kMaxPairs = 32764;

// Calls make with 0 to count - 1 in that order, which Scribble relies on, since its maker carries
// the pen from one point to the next. The element type is what make(0) would return, so a maker of
// points gives a stroke and a maker of strokes a whole ink.
template <typename Make>
auto Times(int count, Make make) {
  std::vector<decltype(make(0))> items;
  for (int i = 0; i < count; ++i) items.push_back(make(i));
  return items;
}

PenStroke Hook(int x, int y) { return {{x, y}, {x + 30, y + 5}, {x + 25, y + 60}}; }

// A random walk of the pen, with both coordinates clamped to the given box. The fixed seed draws
// the same ink on every run. The x steps reach up to 22 but back only to -20, so the walk tends to
// the right until the width stops it.
PenStroke Scribble(int points, int width, int height) {
  tools::SeededRandom random(1);
  PenPoint pen;
  return Times(points, [&](int) {
    return pen = {std::clamp(pen.x + random.Between(-20, 22), 0, width),
                  std::clamp(pen.y + random.Between(-20, 20), 0, height)};
  });
}

// Fills rows from the left: with 256 to a row and steps of 50 and 150, hook 257 is in column 1 of
// row 1, at (50, 150). A hook takes four pairs, three points and a stroke end, so kMaxPairs / 4 =
// 8191 of them use up all 32764.
Strokes Hooks(int count, int perRow, int stepX, int stepY) {
  return Times(count, [=](int i) { return Hook(i % perRow * stepX, i / perRow * stepY); });
}

Strokes Taps(int count, int perRow, int step) {
  return Times(count, [=](int i) { return PenStroke{{i % perRow * step, i / perRow * step}}; });
}

Strokes Slashes(int count, int firstX, int step, PenPoint size) {
  return Times(count, [=](int i) {
    const int x = firstX + i * step;
    return PenStroke{{x, 0}, {x + size.x, size.y}};
  });
}

// Only one axis advances, by 10 a point, while the other switches between 0 and 1: 6001 level
// points are 60000 wide and 1 high.
PenStroke Zigzag(int points, bool level) {
  return Times(points, [=](int i) {
    return level ? PenPoint{10 * i, i % 2} : PenPoint{i % 2, 10 * i};
  });
}

struct Setting {
  const char* name;
  const char* database;
  const char* language;
  const char* mode;
  const char* secondary = nullptr;
};

constexpr Setting kSettings[] = {
    {"Character", "zh_CN", "zh_CN", "char"},
    {"Overlaid", "zh_CN", "zh_CN", "overlaid"},
    {"Chinese", "zh_CN", "zh_CN", "mline", "en_US"},
    {"Japanese", "ja_JP", "ja_JP", "sline"},
    {"Korean", "ko_KR", "ko_KR", "mline"},
    {"English", "en_US", "en_US", "mline"},
    {"Recurrent", "en_US_recurrent", "en_US", "sline"},
    {"Arabic", "ar", "ar", "mline"},
    {"Hindi", "hi_IN", "hi_IN", "sline"},
    {"Thai", "th_TH", "th_TH", "mline"},
};

struct Shape {
  const char* name;
  // A function and not the ink itself, so that the table can be constexpr and an ink is built only
  // when its test draws it.
  Strokes (*draw)();
  std::string_view usualSettings = "all";  // a thorough run takes all
};

constexpr Shape kShapes[] = {
    {"OnePoint",
     [] {
       return Strokes{{{7, 7}}};
     }},
    {"APenAtRest",
     [] {
       return Strokes{PenStroke(kMaxPairs, {7, 7})};
     }},
    {"OppositeCorners",
     [] {
       return Strokes{{{0, 0}}, {{65534, 65534}}};
     }},
    {"OneHugeStroke",
     [] {
       return Strokes{{{0, 0}, {32000, 32000}, {0, 32000}, {32000, 0}}};
     }},
    {"FlatAndWide", [] { return Strokes{Zigzag(6001, true)}; }},
    {"ThinAndTall", [] { return Strokes{Zigzag(3001, false)}; }},
    {"FlatDashes",
     [] {
       return Slashes(100, 0, 300, {250, 1});
     },
     "Japanese English"},
    {"EndlessScribble", [] { return Strokes{Scribble(kMaxPairs, 30000, 120)}; }},
    {"ScribbleOnOneSpot", [] { return Strokes{Scribble(kMaxPairs, 150, 150)}; }, "Korean Hindi"},
    {"AScribbledLine", [] { return Strokes{Scribble(2000, 30000, 120)}; }, "Japanese"},
    {"MostTaps", [] { return Taps(kMaxPairs / 2, 128, 20); }, "Character"},
    {"TapsInARow", [] { return Taps(3000, 3000, 10); }, "Japanese English"},
    {"MostStrokes", [] { return Hooks(kMaxPairs / 4, kMaxPairs, 3, 0); }, "Overlaid Arabic"},
    {"ABackwardRow",
     [] {
       // The last slash, index 7999, starts at 64000 - 7999 * 8 = 8, so x stays positive to the
       // end.
       return Slashes(8000, 64000, -8, {6, 8});
     },
     "Japanese"},
    {"ALongLine", [] { return Hooks(500, 500, 50, 0); }, "Japanese Thai"},
    {"MostLines", [] { return Hooks(32, 1, 0, 150); }, "Korean English"},
    {"TooManyLines", [] { return Hooks(200, 1, 0, 150); }, "Chinese Arabic"},
    {"AFullPage", [] { return Hooks(kMaxPairs / 4, 256, 50, 150); }, "English"},
    {"APile", [] { return Hooks(500, 1, 0, 0); }, "Character Japanese English Recurrent Hindi"},
    {"TheHighestPile", [] { return Hooks(kMaxPairs / 4, 1, 0, 0); }, "Japanese"},
};

using Case = std::pair<Shape, Setting>;

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Shape& shape : kShapes) {
    for (const Setting& setting : kSettings) {
      const std::string_view names = shape.usualSettings;
      // The names are searched as plain text, so a setting whose name is part of another's would
      // be picked along with it.
      if (Thorough() || names == "all" || names.find(setting.name) != names.npos) {
        cases.emplace_back(shape, setting);
      }
    }
  }
  return cases;
}

// What a thread gets on Android.
void OnAOneMegabyteStack(std::function<void()> work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 1 << 20), 0);
  const auto run = [](void* argument) -> void* {
    (*static_cast<std::function<void()>*>(argument))();
    return nullptr;
  };
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
  // The thread works on this function's parameter and writes to its caller's variables, so it must
  // end before this returns.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

class ExtremeInk : public testing::TestWithParam<Case> {};

TEST_P(ExtremeInk, EndsWithAnAnswerOrACode) {
  const Shape& shape = GetParam().first;
  const Setting& setting = GetParam().second;
  // Built on the test's own thread, so only drawing and reading the ink run on the small stack.
  Reader reader(setting.language, setting.database, setting.secondary);
  ASSERT_TRUE(reader.recognizer.SetRecogMode(setting.mode));

  Reading reading;
  OnAOneMegabyteStack([&] { reading = reader.Read({.strokes = shape.draw()}); });
  // Ties the code to the answer: 1 goes with no candidates and 0 with at least one, and any other
  // code fails.
  EXPECT_EQ(reading.code, reading.candidates.empty() ? 1 : 0);
  EXPECT_LE(reading.candidates.size(), 10);
}

std::string NameOf(const testing::TestParamInfo<Case>& test) {
  return std::string(test.param.first.name) + "_" + test.param.second.name;
}

INSTANTIATE_TEST_SUITE_P(Table, ExtremeInk, testing::ValuesIn(Cases()), NameOf);

}  // namespace
}  // namespace orla::test
