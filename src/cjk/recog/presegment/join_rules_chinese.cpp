#include "cjk/recog/presegment/join_rules_chinese.h"

#include <array>
#include <cstdlib>

namespace HWR::cjk::presegment {
namespace {

bool IsVertical(const stStrokeInfoHcr& stroke) { return stroke.type == StrokeType::kVertical; }

// From corner to corner of a box that is at most `aspect` times as long as wide.
bool IsDiagonal(const stStrokeInfoHcr& stroke, int aspect) {
  return std::abs(stroke.lastX - stroke.firstX) > 0.8 * stroke.adjWidth &&
         std::abs(stroke.lastY - stroke.firstY) > 0.8 * stroke.height &&
         stroke.adjWidth <= aspect * stroke.height && stroke.height <= aspect * stroke.adjWidth;
}

// How far left of the block's right edge a stroke starts.
int Setback(const Block& b, const stStrokeInfoHcr& stroke) {
  return b.box.MaxX - stroke.adjBox.MinX;
}

bool StartsAtFootOfBlock(const Block& b) {
  return -DropBelowBlock(b) < 0.4 * b.sizes.aveDist &&
         Setback(b, b.Candidate()) < 1.2 * b.sizes.maxWidth;
}

// The block opens with a bar, and the candidate starts in the block, this share of the bar from its
// right end.
bool StartsUnderOpeningBar(const Block& b, double share) {
  const RectHcr& stroke = b.CandidateBox();
  const RectHcr& bar = b.First().adjBox;
  return b.First().type == StrokeType::kHorizontal &&
         Between(stroke.MinY, b.box.MinY, b.box.MaxY) &&
         Between(stroke.MinX, b.box.MinX, b.box.MaxX) &&
         bar.MaxX - stroke.MinX > share * bar.Width();
}

// Under the block's left corner.
bool IsLowerLeft(const Block& b) {
  return b.CandidateBox().MaxX - b.First().adjBox.MinX < 0.8 * b.sizes.aveDist &&
         StartsAtFootOfBlock(b);
}

bool IsEnclosedUnderBar(const Block& b) {
  return StartsUnderOpeningBar(b, 0.4) && InsideY(b.CandidateBox(), b.box) &&
         b.CandidateBox().MinY > b.box.MaxY / 3 + 2 * b.box.MinY / 3;
}

bool LiesMostlyInBlock(const Block& b) {
  return OverlapX(b.box, b.CandidateBox()) > 0.6 * b.CandidateBox().Width() &&
         (DropBelowBlock(b) > 0 || StaysWithLast(b, 0.6));
}

bool FollowsAndLiesMostlyInBlock(const Block& b) {
  return b.current == b.last + 1 && LiesMostlyInBlock(b);
}

bool IsDiagonalUnderBar(const Block& b) {
  return StartsUnderOpeningBar(b, 0.3) && IsDiagonal(b.Candidate(), 3);
}

bool HangsFromLast(const Block& b) {
  const RectHcr& stroke = b.CandidateBox();
  const RectHcr& last = b.Last().adjBox;
  return Between(stroke.MinY, last.MinY, stroke.MaxY) &&
         -DropBelowBlock(b) < 0.4 * b.Candidate().height &&
         last.MaxX - stroke.MinX > 0.5 * b.Last().adjWidth && StartsAtFootOfBlock(b);
}

// Within the block's width, and a stroke under the block is about to follow.
bool IsWithinBeforeLowerPart(const Block& b) {
  return InsideX(b.CandidateBox(), b.box) && b.AnyOfNextThree([&](const stStrokeInfoHcr& next) {
    return b.box.MaxY < next.adjBox.MinY && Setback(b, next) > 0.4 * b.box.Width();
  });
}

// At the height of the first stroke and ending before it does, like the left dot of 小.
bool IsBesideFirst(const Block& b) {
  const RectHcr& stroke = b.CandidateBox();
  const RectHcr& first = b.First().adjBox;
  return InsideY(stroke, first) &&
         (Between(first.MinX - stroke.MaxX, 0, 2 * b.sizes.maxCharWidth) ||
          Between(stroke.MaxX, first.MinX, first.MaxX));
}

// It overlaps the block, and so does a stroke under the block that is about to follow.
bool OverlapsBeforeLowerPart(const Block& b) {
  const auto fits = [&](const stStrokeInfoHcr& stroke, double heights, double widths) {
    return Setback(b, stroke) >= stroke.adjWidth >> 2 &&
           Setback(b, stroke) < widths * b.sizes.maxWidth &&
           stroke.adjBox.MaxY - b.box.MinY < heights * b.sizes.maxHeight;
  };
  return fits(b.Candidate(), 1.2, 1.8) && b.AnyOfNextThree([&](const stStrokeInfoHcr& next) {
    return b.box.MaxY < next.adjBox.MinY && fits(next, 1.5, 1.2);
  });
}

bool IsUpperLeft(const Block& b) {
  return b.box.MinX > b.CandidateBox().MaxX && b.box.MinY > b.CandidateBox().MaxY &&
         Setback(b, b.Candidate()) < 1.8 * b.sizes.maxWidth;
}

// An upright under the block that a lower stroke will cross or close.
bool IsStemOfLowerPart(const Block& b) {
  const RectHcr& stem = b.CandidateBox();
  const stStrokeInfoHcr* second = b.Ahead(2);
  const stStrokeInfoHcr* third = b.Ahead(3);
  return InRange(stem.MinX, b.box.MinX, b.box.MaxX) && IsVertical(b.Candidate()) &&
         -DropBelowBlock(b) < 0.35 * b.box.Height() && second != nullptr &&
         b.box.MaxY < second->adjBox.MinY &&
         (InsideX(stem, second->adjBox) || (third != nullptr && InsideX(stem, third->adjBox)));
}

// The next stroke lies under the block, and the one after it starts a new character.
bool PrecedesClosingStroke(const Block& b) {
  if (b.Ahead(2) == nullptr) return false;
  const RectHcr& closing = b.Ahead(1)->adjBox;
  const RectHcr& opening = b.Ahead(2)->adjBox;
  return b.box.MaxY - closing.MinY < 0.2 * b.box.Height() &&
         OverlapX(b.box, closing) > 0.6 * closing.Width() &&
         closing.MaxY - opening.MinY > 0.8 * b.sizes.aveHeight &&
         opening.MinX - closing.MaxX > b.sizes.aveDist;
}

bool IsLowAndPrecedesClosingStroke(const Block& b) {
  return PrecedesClosingStroke(b) &&
         Between(b.CandidateBox().MinY, b.Ahead(2)->adjBox.MaxY, b.Ahead(1)->adjBox.MaxY);
}

// As in 亻.
bool IsStemUnderLeftFalling(const Block& b) {
  const stStrokeInfoHcr& last = b.Last();
  return last.firstX > last.lastX && last.firstY < last.lastY && IsDiagonal(last, 4) &&
         Between(b.CandidateBox().MinX, last.adjBox.MinX, last.adjBox.MaxX) &&
         Between(b.CandidateBox().MinY, last.adjBox.MinY, last.adjBox.MaxY) &&
         IsVertical(b.Candidate());
}

bool PrecedesStrokeUnderFirst(const Block& b) {
  const RectHcr& first = b.First().adjBox;
  return b.AnyOfNextThree([&](const stStrokeInfoHcr& next) {
    return next.adjBox.MinY > first.MaxY && InsideX(first, next.adjBox);
  });
}

// Of the two earlier strokes, neither may be the first of the line.
bool StepsBackLeft(const Block& b) {
  const int earliest = std::min(b.current - 1, std::max(b.current - 3, 1));
  for (int i = earliest; i < b.current; ++i) {
    if (b.strokes[i].meanX - b.Candidate().meanX > 0.1 * b.sizes.aveDist) return true;
  }
  return false;
}

// An upright put into the block afterwards, with more of the block to come: one of the next strokes
// lies over the block for most of its extent. Pre-segmentation measures that stroke from edge to
// edge, the symbol finder by its width, which counts both edge columns.
template <bool kByWidth>
bool IsInnerUpright(const Block& b) {
  return IsVertical(b.Candidate()) && Inside(b.CandidateBox(), b.box) &&
         b.CandidateBox().MinY - b.box.MinY > b.Candidate().height >> 2 && StepsBackLeft(b) &&
         b.AnyOfNextThree([&](const stStrokeInfoHcr& next) {
           const int extent = kByWidth ? next.adjWidth : next.adjBox.Width();
           return OverlapX(b.box, next.adjBox) > 0.8 * extent;
         });
}

bool IsRoofedByFirst(const Block& b) {
  const RectHcr& roof = b.First().adjBox;
  const RectHcr& previous = b.Previous().adjBox;
  if (!InsideX(b.CandidateBox(), roof)) return false;
  const bool bothUnderRoof = Spans(roof, previous) && IsVertical(b.Candidate()) &&
                             b.CandidateBox().MinY > roof.MaxY && previous.MinY > roof.MaxY;
  return bothUnderRoof || (b.Candidate().meanX - b.First().meanX < 0.2 * b.sizes.distGravX &&
                           b.current - b.first >= 2);
}

template <bool kTraditional, bool kForSymbols = false>
constexpr auto kJoinRules = std::to_array<Rule>({
    HangsWithinLast,
    SpansLast,
    StartsUnderLeftPart,
    StaysWithinBlock,
    SpansFirst,
    UnderliesBlock,
    IsLowerLeft,
    IsEnclosedUnderBar,
    kTraditional ? FollowsAndLiesMostlyInBlock : LiesMostlyInBlock,
    IsDiagonalUnderBar,
    HangsFromLast,
    IsWithinBeforeLowerPart,
    IsBesideFirst,
    OverlapsBeforeLowerPart,
    IsUpperLeft,
    IsStemOfLowerPart,
    kTraditional ? PrecedesClosingStroke : IsLowAndPrecedesClosingStroke,
    IsStemUnderLeftFalling,
    PrecedesStrokeUnderFirst,
    IsInnerUpright<kForSymbols>,
    IsRoofedByFirst,
});

}  // namespace

ChineseJoin JoinChinese(BlockScan& scan, bool traditional) {
  const Rule rule = FirstThatHolds(traditional ? kJoinRules<true> : kJoinRules<false>, scan);
  if (rule == nullptr) return ChineseJoin::kNone;
  scan.Join();
  return rule == IsLowerLeft ? ChineseJoin::kJoinedAsLowerLeft : ChineseJoin::kJoined;
}

// A later stroke is measured by its width here. The simplified rules also have one rule fewer, and
// one in its traditional form.
bool JoinChineseForSymbols(BlockScan& scan, bool traditional) {
  const auto holds = [&](Rule rule) { return rule != OverlapsBeforeLowerPart && rule(scan); };
  const bool joins = traditional ? FirstThatHolds(kJoinRules<true, true>, scan) != nullptr
                                 : std::ranges::any_of(kJoinRules<false, true>, holds) ||
                                       PrecedesClosingStroke(scan);
  if (joins) scan.Join();
  return scan.HasJoined();
}

bool IsFarStroke(const Block& b) {
  return b.Previous().adjBox.MinX - b.CandidateBox().MaxX > 4 * b.sizes.maxWidth ||
         (IsFarBelowLeft(b) && !b.HasJoined());
}

Verdict PassOrClose(BlockScan& scan) {
  if (MayYetBelong(scan) || scan.HasJoined()) return Verdict::kGoOn;
  if (NextSpansLast(scan) && scan.Last().adjBox.MinY < scan.Ahead(1)->adjBox.MaxY) {
    scan.JoinPreviousOnly();
    return Verdict::kGoOn;
  }
  return scan.Close();
}

}  // namespace HWR::cjk::presegment
