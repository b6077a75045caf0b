// Joins, corners, bottoms, tops and left turns: what the steps around one point show.
#include <cstdlib>
#include <optional>

#include "eur/frontend/overseg/proposals.h"
#include "eur/frontend/overseg/stroke_path.h"

namespace HWR::OverSegForHMM {
namespace {

// An interior point of a stroke.
struct Vertex {
  Vertex(Stroke points, int index)
      : stroke(points), i(index), in(StepInto(points, index)), out(StepFrom(points, index)) {}

  int StepsLeft() const { return LastIndex(stroke) - i; }
  int AngleBeforeIn() const { return StepInto(stroke, i - 1).angle; }
  int AngleAfterOut() const { return StepFrom(stroke, i + 1).angle; }

  Stroke stroke;
  int i;
  Step in;
  Step out;
};

// The point that a rule proposes, if any.
using Proposal = std::optional<int>;

Proposal BottomJoin(const Vertex& v) {
  if (v.in.dx <= 0) return {};
  if (v.in.dy > 0 && v.out.dx == 0 && v.out.dy < 0 && v.in.dy + v.out.dy > 0) return v.i;
  if (v.in.dy != 0 || v.out.dx <= 0) return {};
  if (v.out.dy == 0 && v.StepsLeft() == 1) return v.i;
  if (v.out.dy < 0) return v.i - 1;
  return {};
}

Proposal TopJoin(const Vertex& v) {
  if (v.out.dx <= 0) return {};
  if (v.in.dx > 0 && v.in.dy == 0 && v.out.dy > 0) return v.i - 1;
  if (v.in.dx == 0 && v.in.dy > 0 && v.out.dy == 0) return v.i;
  return {};
}

// Two straight rising stretches that meet at a slight angle.
bool IsKinkInRise(const Vertex& v) {
  const int in = v.in.angle;
  const int out = v.out.angle;
  return v.i > 1 && v.StepsLeft() > 1 && out <= 0 && in < 0 && InRange(in + out, -80, -54) &&
         std::abs(in - out) > 10 && IsSmooth(v.stroke, v.i - 2, v.i, 45) &&
         IsSmooth(v.stroke, v.i, v.i + 2, 45);
}

bool IsSharp(const Vertex& v) {
  const int in = v.in.angle;
  const int out = v.out.angle;
  return (out - in >= 70 && InRange(in, -165, 0)) || (in == 0 && InRange(out, -149, -135)) ||
         IsKinkInRise(v) || (InRange(in, -90, -80) && InRange(out, -30, 0)) ||
         (InRange(out, 65, 85) && InRange(in, 32, 60));
}

Proposal SharpCorner(const Vertex& v) {
  if (!IsSharp(v)) return {};
  const int in = v.in.angle;
  const int out = v.out.angle;
  if (InRange(in, -45, 45) && InRange(out, 80, 100)) return v.i > 1 ? v.i - 1 : Proposal();
  if (InRange(in, -56, -34) && InRange(out, 34, 56)) return v.i - 1;
  const bool atVertex =
      out == 0 ? InRange(in, 46, 90) : InRange(in + out, -83, -37) && std::abs(in - out) > 10;
  return atVertex ? v.i : v.i + 1;
}

// One level step in the middle of a rise, or between a fall and a rise.
Proposal Ledge(const Vertex& v) {
  if (v.out.angle != 0 || v.i <= 5 || v.StepsLeft() <= 4) return {};
  const int in = v.in.angle;
  const int after = v.AngleAfterOut();
  const bool inRise = after <= 0 && std::abs(in - after) <= 9 && InRange(in, -90, 0);
  const bool inValley = InRange(in, 81, 99) && InRange(after, -99, -81);
  return inRise || inValley ? v.i : Proposal();
}

// The step into the vertex is the first that rises after a fall.
Proposal BottomNear(const Vertex& v) {
  const int in = v.in.angle;
  const int out = v.out.angle;
  if (out < 0 && in >= 0) {
    const int after = v.AngleAfterOut();
    if ((after > 60 && after - out > 120) || InRange(after, -39, -31)) return v.i;
    if (InRange(after, -94, -86) && in <= 4 && out < -45) return v.i - 1;
    return {};
  }
  if (3 * std::abs(v.out.dy) <= -2 * v.in.dy) return v.i;

  const int before = v.AngleBeforeIn();
  const bool mirrored = before >= 1 && InRange(in + before, -4, 4);
  if (v.i > 4 && out < -62 && in < 0 && (in - out > 67 || mirrored)) return v.i - 1;
  const bool steepens = (InRange(in, -22, -1) && out < 0 && in - out >= 44) ||
                        (in == -10 && out <= -40) ||
                        (v.i > 4 && in < -30 && out < -45 && before >= 61);
  return steepens ? v.i : v.i + 1;
}

class BottomWatch {
 public:
  Proposal See(const Vertex& v) {
    if (v.in.dy > 1) falling_ = true;
    if (!falling_ || v.in.dy >= 0) return {};
    falling_ = false;
    return v.in.dx >= 0 && v.i > 1 && v.StepsLeft() > 1 ? BottomNear(v) : Proposal();
  }

 private:
  bool falling_ = false;
};

class TopWatch {
 public:
  Proposal See(const Vertex& v) {
    const bool wasRising = std::exchange(rising_, v.in.dy < 1);
    return wasRising && !rising_ && v.in.dx >= 0 ? v.i : Proposal();
  }

 private:
  bool rising_ = false;
};

// The step into the vertex has brought the pen back to where it turned left.
int LeftTurnEndNear(const Vertex& v) {
  const int in = v.in.angle;
  const int out = v.out.angle;
  if (Square(v.out.dx) + Square(v.out.dy) < 5 || (InRange(in, 1, 10) && InRange(out, -10, -1))) {
    return v.i + 1;
  }
  if (v.StepsLeft() > 1) {
    const int after = v.AngleAfterOut();
    const bool flatValley =
        InRange(out, -9, 9) && in >= 1 && after < 0 && InRange(in + after, -9, 9);
    const bool easingRise = in < 0 && out < after && after < 0 && out < -55;
    if (flatValley || easingRise) return v.i + 1;
  }
  return in < -60 && in - out >= 42 && out >= -119 ? v.i - 1 : v.i;
}

class LeftTurnWatch {
 public:
  Proposal See(const Vertex& v) {
    if (v.in.dx < -1 && state_ != kGoingLeft) {
      state_ = kGoingLeft;
      turnX_ = v.stroke[v.i - 1].x;
    } else if (v.in.dx >= 2 && state_ == kGoingLeft) {
      state_ = kComingBack;
    } else if (v.in.dx >= 2 && state_ == kComingBack && v.stroke[v.i].x >= turnX_) {
      state_ = kAhead;
      return LeftTurnEndNear(v);
    }
    return {};
  }

 private:
  enum { kAhead, kGoingLeft, kComingBack } state_ = kAhead;
  int turnX_ = 0;
};

}  // namespace

void ProposeAtTurns(const LineInk& line, int stroke, SegPoints& proposals) {
  const auto propose = [&](uint16_t type, Proposal point) {
    if (point) InsertOverSegment({stroke, *point, type}, proposals);
  };
  const Stroke points = line.strokes[stroke].points;
  BottomWatch bottoms;
  TopWatch tops;
  LeftTurnWatch leftTurns;
  for (int i = 1; i < LastIndex(points); ++i) {
    const Vertex vertex(points, i);
    propose(kBottom, BottomJoin(vertex));
    propose(kTop, TopJoin(vertex));
    propose(kCorner, SharpCorner(vertex));
    propose(kCorner, Ledge(vertex));
    propose(kBottom, bottoms.See(vertex));
    propose(kTop, tops.See(vertex));
    propose(kLeftTurn, leftTurns.See(vertex));
  }
}

}  // namespace HWR::OverSegForHMM
