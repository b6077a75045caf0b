// The vote that a mark's place in x gives. Each rule returns whether it chose a position.
#include "eur/frontend/overseg/delayed/insert_scores.h"

namespace HWR::LatinSeg {
namespace {

// Position `p` means before piece `p`, and Last() means after the last one. Votes add up, and a
// rule that calls this for several positions backs each of them.
bool Choose(Placement& place, int position) {
  place.scores[position] += 30;
  return true;
}

template <typename Test>
bool ChooseFirst(Placement& place, Test test) {
  const int found = FindPiece(place.ordered, [&](const Piece& piece) { return test(piece.box); });
  // A search without a match ends at Last(), which here means no vote rather than a vote for the
  // end.
  return found < place.Last() && Choose(place, found);
}

// A high mark outside the line, or wholly over a piece.
bool ChooseByCover(Placement& place) {
  const RectHcr& mark = place.box;
  if (mark.MaxY > place.zone.CoreMiddle()) return false;
  // Needs at least one ordered piece; BestPosition returns before any scoring when there is none.
  if (mark.MaxX <= place.ordered.front().box.MinX) return Choose(place, 0);
  if (mark.MinX >= place.ordered.back().box.MaxX) return Choose(place, place.Last());

  bool chosen = false;
  for (int i = 0; i < place.Last(); ++i) {
    const RectHcr& box = place.ordered[i].box;
    if (box.MinX > mark.MinX || mark.MaxX > box.MaxX || mark.MinY >= box.MinY) continue;
    // How far along the piece the mark's centre lies, in 1024ths. With a left edge at 100 and a
    // width of 98, a centre at 138 gives 399 and goes before the piece, one at 139 gives 409 and
    // goes after it. The added 2 keeps a piece of no width from dividing by zero.
    const int share = (mark.CenterX() - box.MinX + 1) * 1024 / (box.Width() + 2);
    chosen = Choose(place, share >= 400 ? i + 1 : i);
  }
  return chosen;
}

// Before piece `i` when it is near, else a piece sooner. The start of the line gets no vote.
bool ChooseBeside(Placement& place, int i, int distance) {
  const int position = distance < place.core >> 1 ? i : i - 1;
  // Position 0 returns true without a vote, so no further rule runs; -1 returns false and leaves
  // the choice to ChooseByRightEdge.
  return position > 0 ? Choose(place, position) : position == 0;
}

bool XOrderInsert_LeftSlantHat(Placement& place) {
  const RectHcr& mark = place.box;
  const int i = FindPiece(place.ordered, [&](const Piece& p) { return p.box.MinX > mark.MinX; });
  if (i == place.Last()) return false;
  const int left = place.ordered[i].box.MinX;
  // For a mark from 10 to 30 and a piece that starts at 34, the distance is min(4, 24) = 4.
  return i == 0 || ChooseBeside(place, i, std::min(std::abs(left - mark.MaxX), left - mark.MinX));
}

bool XOrderInsert_RightSlantHat(Placement& place) {
  const RectHcr& mark = place.box;
  const int i = FindPiece(place.ordered, [&](const Piece& p) { return p.box.MaxX >= mark.MaxX; });
  if (i == place.Last()) return false;
  const RectHcr& box = place.ordered[i].box;
  return ChooseBeside(place, i, std::min(box.MaxX - mark.MinX, std::abs(box.MinX - mark.MinX)));
}

bool XOrderInsert_ArchHat(Placement& place, Point peak) {
  bool chosen = false;
  for (int i = 0; i < place.Last(); ++i) {
    const RectHcr& box = place.ordered[i].box;
    if (box.MinX < peak.x && peak.x < box.MaxX && peak.y < box.MinY) chosen = Choose(place, i);
  }
  return chosen;
}

// A mark that reaches into the core is compared by its right edge, one above it with the centres.
bool XOrderInsert_ByCorpusLine(Placement& place) {
  const RectHcr& mark = place.box;
  if (mark.MaxY <= place.zone.upperLine) {
    const int nearRight = mark.MaxX - mark.Width() / 32;
    return ChooseFirst(place, [&](const RectHcr& box) { return box.CenterX() > nearRight; });
  }
  const auto reaches = [&](int i) { return place.ordered[i].box.MaxX >= mark.MaxX; };
  bool chosen = false;
  for (int i = 1; i < place.Last(); ++i) {
    // The piece before must fall short and the one after must reach too, so a single piece that
    // juts out is passed over. Right edges 20, 50, 35, 60 against a mark that ends at 40 choose
    // only the last piece.
    if (!reaches(i - 1) && reaches(i) && (i + 1 == place.Last() || reaches(i + 1))) {
      chosen = Choose(place, i);
    }
  }
  return chosen;
}

// A hat rule that finds no place does not fall back on the core line rule; its false goes straight
// to the caller.
bool ChooseByHat(Placement& place, const Hat& hat) {
  switch (hat.kind) {
    case Hat::kLeftSlant:
      return XOrderInsert_LeftSlantHat(place);
    case Hat::kRightSlant:
      return XOrderInsert_RightSlantHat(place);
    case Hat::kArch:
      return XOrderInsert_ArchHat(place, hat.peak);
    case Hat::kNone:
      break;
  }
  return XOrderInsert_ByCorpusLine(place);
}

bool ChooseByRightEdge(Placement& place) {
  const int right = place.box.MaxX;
  if (right >= place.ordered.back().box.MaxX) return Choose(place, place.Last());
  if (right <= place.ordered.front().box.MaxX) return Choose(place, 0);
  return ChooseFirst(place, [&](const RectHcr& box) { return box.MinX > right; });
}

}  // namespace

// The first rule that returns true ends the chain. The last one can also fail, and then x gives no
// vote.
void XOrderInsert(Placement& place, const Hat& hat) {
  if (!ChooseByCover(place) && !ChooseByHat(place, hat)) ChooseByRightEdge(place);
}

}  // namespace HWR::LatinSeg
