/*
 * Turns lines written below each other into one row and relates words to those lines. The line
 * ends are indices into the points, found by counting stroke ends, and both the word assignment
 * and the move rely on them. Moving changes coordinates but no indices, so the ends stay valid
 * afterwards. The baseline is measured from the character boxes alone.
 */
#include "eur/post/line_layout.h"

#include <algorithm>

#include "core/mean.h"
#include "eur/post/char_ink.h"
#include "eur/post/code_sets.h"

namespace HWR::eurpost {
namespace {

struct Line {
  // A view into the points of the request, so writing through it moves the ink itself.
  std::span<Point> pairs;
  int maxX = 0;
  int width = 0;
  int meanY = 0;
  int dx = 0;
  int dy = 0;
};

Line MeasureLine(std::span<Point> pairs) {
  Mean y;
  for (const Point pair : pairs) {
    if (!IsMark(pair)) y.Add(pair.y);
  }
  const RectHcr box = BoxOf(pairs);
  return {.pairs = pairs, .maxX = box.MaxX, .width = std::max(box.Width(), 0), .meanY = y.Whole()};
}

void PlaceInRow(std::vector<Line>& lines, bool rightToLeft) {
  // The lowest line sets the level and the others move down to it: means of 100, 300 and 200 give
  // shifts of 200, 0 and 100. The list must not be empty.
  const int level = std::ranges::max(lines, {}, &Line::meanY).meanY;
  if (rightToLeft) std::ranges::reverse(lines);
  int x = 0;
  for (Line& line : lines) {
    line.dx = x;
    line.dy = level - line.meanY;
    x += (rightToLeft ? line.width : line.maxX) + kLineGap;
  }
  // Restores the decoded order, because boxes look up their shift by line number.
  if (rightToLeft) std::ranges::reverse(lines);
}

uint16_t Shifted(int coordinate, int offset) {
  // Clamping before the cast keeps a coordinate from wrapping around in 16 bits.
  return static_cast<uint16_t>(std::clamp(coordinate + offset, 0, kMaxCoordinate));
}

void MoveWithLine(RectHcr& box, std::span<const Line> lines, size_t line) {
  if (line >= lines.size()) return;
  const int dx = lines[line].dx;
  const int dy = lines[line].dy;
  box = {Shifted(box.MinX, dx), Shifted(box.MaxX, dx), Shifted(box.MinY, dy),
         Shifted(box.MaxY, dy)};
}

}  // namespace

std::vector<int> FindLineEnds(const stGlobalInfoEurHcr& info) {
  std::vector<int> ends;
  int pair = 0;
  for (int strokesLeft : info.lineStrokeNum) {
    for (; strokesLeft > 0 && pair < std::ssize(info.points); ++pair) {
      if (IsStrokeEnd(info.points[pair])) --strokesLeft;
    }
    // A line without strokes repeats the end before it, which keeps one entry for each line.
    // Counts of 2, 0 and 1 with stroke ends at 10, 20 and 30 give 21, 21 and 31.
    ends.push_back(pair);
  }
  return ends;
}

void AssignTextLines(Sentence& sentence, InkView points, std::span<const int> lineEnds) {
  int line = 0;
  for (int word = 0; word < sentence.WordNum(); ++word) {
    const InkView run = Run(sentence.Last(word));
    const int end = run.data() ? OffsetOf(run, points) + static_cast<int>(run.size()) : 0;
    while (line + 1 < std::ssize(lineEnds) && lineEnds[line] < end) ++line;
    sentence.Word(word).textLine = line;
  }
}

void LayLinesSideBySide(stGlobalInfoEurHcr& info, std::span<const int> lineEnds) {
  if (lineEnds.empty()) return;
  std::vector<Line> lines;
  int start = 0;
  for (const int end : lineEnds) {
    lines.push_back(MeasureLine(std::span(info.points).subspan(start, end - start)));
    start = end;
  }
  PlaceInRow(lines, IsRightToLeft(info.param.LangID));

  for (const Line& line : lines) {
    for (Point& pair : line.pairs) {
      // Marks are not positions, so they must keep their values to be recognised later.
      if (!IsMark(pair)) pair = {Shifted(pair.x, line.dx), Shifted(pair.y, line.dy)};
    }
  }
  for (eur::FullStop& stop : info.fullStopList) MoveWithLine(stop.box, lines, stop.decodedLine);
  if ((info.param.CodeRange & kRangeEuropeanPictures) == 0) return;
  for (tagTSFinderSymInfo& symbol : info.symbolList) {
    if (!symbol.wholeLine) MoveWithLine(symbol.box, lines, symbol.decodedLine);
  }
}

stBaselineHcr BuildLineBaseline(int language, const Sentence& sentence) {
  if (sentence.CharTotal() == 0) return {};
  RectHcr box;
  Mean allTops, allBottoms, upperLine, baseLine;
  for (const HwrCharHyp& character : sentence.Chars()) {
    const char16_t code = character.code;
    box.Include(character.box);
    allTops.Add(character.box.MinY);
    allBottoms.Add(character.box.MaxY);
    if (IsIn(code, u"aermngpqy")) upperLine.Add(character.box.MinY);
    if (IsIn(code, u"aermnostuvwxzbcdhikl") || IsAsciiDigit(code) ||
        IsUpperCaseByLang(language, code)) {
      baseLine.Add(character.box.MaxY);
    }
  }
  // In "gap" all three tops give the upper line but only the 'a' gives the base line. Where no
  // letter qualifies, the mean over all characters steps in.
  return {.bottom = box.MaxY,
          .top = box.MinY,
          .right = box.MaxX,
          .left = box.MinX,
          .upperLine = upperLine.Or(allTops.Whole()),
          .baseLine = baseLine.Or(allBottoms.Whole())};
}

}  // namespace HWR::eurpost
