#include "support/pen.h"

#include <algorithm>

#include "ink/synthesizer.h"
#include "support/sample_glyphs.h"

namespace orla::fuzz {
namespace {

using tools::PenPoint;
using tools::PenStroke;

enum Order { kStop, kWrite, kDraw, kRule, kJump, kMove, kStretch, kRepeat, kSwap, kJoin, kOrders };

// Long ink reaches little that short ink does not, and takes the time of many inputs.
constexpr size_t kMaxPoints = 4000;
constexpr size_t kMaxTextLength = 40;
constexpr uint8_t kSeedWriter = 7;

constexpr tools::WritingStyle kStyles[] = {tools::AlphabetStyle(), tools::RightToLeftStyle(),
                                           tools::CjkStyle(), tools::KoreanStyle(),
                                           tools::OverlaidStyle()};

PenPoint Valid(int64_t x, int64_t y) {
  const auto valid = [](int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, tools::kMaxPenCoordinate));
  };
  return {valid(x), valid(y)};
}

Strokes Written(std::u16string text, tools::WritingStyle style, uint8_t writer) {
  const tools::GlyphSet& glyphs = test::SampleGlyphs();
  static const std::u16string drawable = glyphs.Characters();
  text.resize(std::min(text.size(), kMaxTextLength));
  for (char16_t& code : text) {
    if (code != u' ' && code != u'\n' && !glyphs.CanDraw(code))
      code = drawable[code % drawable.size()];
  }
  style.dotsAndBars = static_cast<tools::DotsAndBars>(writer / 8 % 3);
  tools::SeededRandom random(writer);
  return Synthesize(text, glyphs, style, random).strokes;
}

class Pen {
 public:
  explicit Pen(Input& input) : in_(input) {}

  Strokes Follow() && {
    using Action = void (Pen::*)();
    constexpr Action kActions[kOrders] = {nullptr,    &Pen::Write, &Pen::Draw,    &Pen::Rule,
                                          &Pen::Jump, &Pen::Move,  &Pen::Stretch, &Pen::Repeat,
                                          &Pen::Swap, &Pen::Join};
    while (const Action action = in_.Pick(kActions)) (this->*action)();
    return std::move(strokes_);
  }

 private:
  void Add(PenStroke stroke) {
    stroke.resize(std::min(stroke.size(), kMaxPoints - points_));
    points_ += stroke.size();
    if (!stroke.empty()) strokes_.push_back(std::move(stroke));
  }

  PenPoint Step(PenPoint from, int scale) {
    const int x = from.x + in_.I8() * scale;
    return Valid(x, from.y + in_.I8() * scale);
  }

  // A few neighbouring strokes, counted back from the last.
  std::span<PenStroke> Some() {
    const size_t back = in_.U8();
    const size_t count = in_.U8();
    if (strokes_.empty()) return {};
    const auto tail = std::span(strokes_).last(1 + back % strokes_.size());
    return tail.first(1 + count % tail.size());
  }

  void Write() {
    const tools::WritingStyle& style = in_.Pick(kStyles);
    const uint8_t writer = in_.U8();
    for (PenStroke& stroke : Written(in_.Text(), style, writer)) {
      for (PenPoint& point : stroke) point = Valid(at_.x + point.x, at_.y + point.y);
      Add(std::move(stroke));
    }
  }

  void Draw() {
    const int scale = 1 << in_.Below(10);
    PenStroke stroke{at_};
    for (int left = in_.U8(); left > 0 && !in_.Empty(); --left) {
      stroke.push_back(at_ = Step(at_, scale));
    }
    Add(std::move(stroke));
  }

  // Straight legs with evenly spaced points.
  void Rule() {
    const int steps = 1 + in_.Below(16);
    PenStroke stroke{at_ = Step(at_, 2)};
    for (int legs = in_.Below(6); legs > 0; --legs) {
      const PenPoint from = std::exchange(at_, Step(at_, 1));
      for (int i = 1; i <= steps; ++i) {
        stroke.push_back(
            {from.x + (at_.x - from.x) * i / steps, from.y + (at_.y - from.y) * i / steps});
      }
    }
    Add(std::move(stroke));
  }

  void Jump() {
    const int x = in_.U16();
    at_ = Valid(x, in_.U16());
  }

  void Move() {
    const int dx = in_.I8();
    const int dy = in_.I8();
    for (PenStroke& stroke : Some()) {
      for (PenPoint& point : stroke) point = Valid(point.x + dx, point.y + dy);
    }
  }

  // About the first point, from flat to the whole range of coordinates.
  void Stretch() {
    const int64_t across = in_.I8();
    const int64_t down = in_.I8();
    const auto some = Some();
    if (some.empty()) return;
    const PenPoint pivot = some.front().front();
    for (PenStroke& stroke : some) {
      for (PenPoint& point : stroke) {
        point = Valid(pivot.x + (point.x - pivot.x) * across * std::abs(across) / 64,
                      pivot.y + (point.y - pivot.y) * down * std::abs(down) / 64);
      }
    }
  }

  void Repeat() {
    const int dx = 4 * in_.I8();
    const int dy = 4 * in_.I8();
    const auto some = Some();
    Strokes copy(some.begin(), some.end());
    for (int left = in_.U8(); left > 0 && points_ < kMaxPoints; --left) {
      for (PenStroke& stroke : copy) {
        for (PenPoint& point : stroke) point = Valid(point.x + dx, point.y + dy);
        Add(stroke);
      }
    }
  }

  // Two strokes change places; one alone changes its direction.
  void Swap() {
    const auto some = Some();
    if (some.size() == 1) std::ranges::reverse(some.front());
    if (some.size() > 1) std::swap(some.front(), some.back());
  }

  // As if the pen had not been lifted.
  void Join() {
    const auto some = Some();
    for (size_t i = 1; i < some.size(); ++i) {
      some[0].insert(some[0].end(), some[i].begin(), some[i].end());
      some[i].clear();
    }
    std::erase(strokes_, PenStroke());
  }

  Input& in_;
  Strokes strokes_;
  size_t points_ = 0;
  PenPoint at_;
};

}  // namespace

Strokes ReadStrokes(Input& input) { return Pen(input).Follow(); }

Seed& AddText(Seed& seed, std::u16string_view text, Hand hand) {
  return seed.U8(kWrite).U8(static_cast<size_t>(hand)).U8(kSeedWriter).Text(text).U8(kStop);
}

Seed& AddPoints(Seed& seed, std::u16string_view text, Hand hand) {
  tools::WritingStyle style = kStyles[static_cast<size_t>(hand)];
  style.pointSpacing = {12, 12};
  for (const PenStroke& stroke : Written(std::u16string(text), style, kSeedWriter)) {
    const size_t steps = std::min<size_t>(stroke.size() - 1, UINT8_MAX);
    seed.U8(kJump).U16(stroke[0].x).U16(stroke[0].y).U8(kDraw).U8(0).U8(steps);
    for (size_t i = 0; i < steps; ++i) {
      seed.U8(stroke[i + 1].x - stroke[i].x).U8(stroke[i + 1].y - stroke[i].y);
    }
  }
  return seed.U8(kStop);
}

}  // namespace orla::fuzz
