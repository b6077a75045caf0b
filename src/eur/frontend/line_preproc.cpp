/*
 * Fills a DecoderLine from a range of the request's strokes. Symbols are found first, and only the
 * strokes outside them are copied, normalised and cut into pieces. The copy counts its strokes
 * from zero, so `strokeNumbers` turns the results back into request numbers. The symbols' boxes
 * are moved last, because their scale comes from the finished pieces.
 */
#include "eur/frontend/line_preproc.h"

#include <algorithm>

#include "eur/frontend/overseg/over_segment.h"
#include "eur/frontend/scripts/preproc.h"
#include "eur/frontend/symbol_finder.h"

namespace HWR {
namespace frontend {
namespace {

bool LooksForSymbols(const stGlobalParamHcr& param) {
  const int language = param.LangID;
  return (param.CodeRange & kRangeEuropeanPictures) != 0 && !IsCjk(language) &&
         !IsDevanagari(language) && !IsArabicScript(language) &&
         !IsAnyOf(language, kLangNumeric, kLangThai, kLangHebrew);
}

// What is left of a line without its symbols.
struct TextInk {
  StrokePointList pairs;
  std::vector<int> strokeNumbers;  // in the request
};

// Expects symbols that already carry request numbers. With strokes 4 to 7 and a symbol of two
// strokes starting at 5, `strokeNumbers` becomes {4, 7}.
TextInk CopyText(const stGlobalInfoEurHcr& info, int firstStroke, int endStroke,
                 std::span<const tagTSFinderSymInfo> symbols) {
  TextInk text;
  for (int stroke = firstStroke; stroke < endStroke; ++stroke) {
    const bool inSymbol = std::ranges::any_of(symbols, [&](const tagTSFinderSymInfo& symbol) {
      return InRange(stroke - symbol.startStroke, 0, symbol.strokeNum - 1);
    });
    if (inSymbol) continue;
    AppendStroke(text.pairs, info.strokes[stroke].PointsIn(info.ink));
    text.strokeNumbers.push_back(stroke);
  }
  // Added even when no stroke was copied, so emptiness shows in `strokeNumbers` and not in
  // `pairs`.
  text.pairs.push_back(kInkEnd);
  return text;
}

// `info.ink` must not be empty, as its first point is read here.
PreprocSettings SettingsFor(const stGlobalInfoEurHcr& info, decoder::ModelKind modelKind) {
  const stGlobalParamHcr& param = info.param;
  return {.modelKind = modelKind,
          .language = param.LangID,
          .codeRange = param.CodeRange,
          .area = {param.UnitSize, param.WriteAreaHeight, info.ink.front().y},
          .fullStopRoom = eur::kMaxFullStops - static_cast<int>(info.fullStopList.size())};
}

int CutIntoPieces(eur::LineInk& ink, DecoderLine& line) {
  if (OverSegForHMM::Segment(ink, line.segPoints) != kOk) return kErrGeneral;
  line.points = ink.Pairs();
  line.pieces = ink.Records();
  line.baseline = ink.baseline;
  return kOk;
}

// Scales the boxes, in both directions, as the width of the text beside them was scaled. A symbol
// that begins the line gets the empty box at the origin.
void MoveSymbolsWithText(const RectHcr& written, DecoderLine& line) {
  RectHcr normalised;
  for (const stCursiveStrokeHcr& piece : line.pieces) normalised.Include(piece.Box());
  const auto scaled = [&](int origin, int64_t distance) {
    // The width ratio serves both axes, which keeps a symbol's proportions. With widths of 199
    // written and 99 normalised, the factor is 100 / 200, and a distance of 40 becomes 20. Adding
    // 1 keeps the divisor above zero for text of no width.
    return SaturatingCast<int32_t>(origin +
                                   distance * (normalised.Width() + 1) / (written.Width() + 1));
  };
  const auto x = [&](int value) { return scaled(normalised.MinX, value - written.MinX); };
  const auto y = [&](int value) { return scaled(normalised.MinY, value - written.MinY); };

  for (tagTSFinderSymInfo& symbol : line.symbols) {
    RectHcr& box = symbol.box;
    // Without any piece there is no scale, so every box is emptied then.
    box = box.MinX > written.MinX && !normalised.IsEmpty()
              ? RectHcr{x(box.MinX), x(box.MaxX), y(box.MinY), y(box.MaxY)}
              : RectHcr{0, 0, 0, 0};
  }
}

}  // namespace

int DecoderLine::FrameCount() const {
  return static_cast<int>(std::ssize(points) - std::ranges::count_if(points, IsMark));
}

}  // namespace frontend

int LinePreproc::ProcessForOneLine(const stGlobalInfoEurHcr& info, decoder::ModelKind modelKind,
                                   int firstStroke, int endStroke, frontend::DecoderLine& line) {
  using namespace frontend;
  line = {};
  if (modelKind == decoder::ModelKind::kHmm && endStroke == firstStroke + 1 &&
      info.strokes[firstStroke].pointNum == 1) {
    // Points and pieces stay empty here, and no symbols are looked for. Other model kinds take a
    // single point through all the steps.
    line.isDot = true;  // A single point has no size to normalise.
    return kOk;
  }
  if (LooksForSymbols(info.param)) {
    // If the finder fails, the rest of the line is read as text.
    SFindSymForEur::Detect(std::span(info.strokes).subspan(firstStroke, endStroke - firstStroke),
                           info.ink, kMaxSymbols - static_cast<int>(info.symbolList.size()),
                           line.symbols);
    SFindSymForEur::Order(line.symbols);
    // Detect() saw a span that begins at `firstStroke`, while CopyText() compares request numbers:
    // with `firstStroke` 4, a start of 1 becomes 5.
    for (tagTSFinderSymInfo& symbol : line.symbols) symbol.startStroke += firstStroke;
  }
  const TextInk text = CopyText(info, firstStroke, endStroke, line.symbols);
  // A line of nothing but symbols ends here, and their boxes keep the written coordinates.
  if (text.strokeNumbers.empty()) return kOk;
  if (std::ssize(text.pairs) >= kMaxInkPairs) return kErrLineTooLong;

  PreparedLine prepared{eur::LineInk::FromPairs(text.pairs)};
  const PreprocSettings settings = SettingsFor(info, modelKind);
  if (const int code = PreprocHMM::Process(settings, prepared, info.param.StopFlag)) return code;
  if (const int code = CutIntoPieces(prepared.ink, line)) return code;
  line.hmmPoints = std::move(prepared.hmmPoints);

  for (stCursiveStrokeHcr& piece : line.pieces) {
    // With `strokeNumbers` {4, 7}, a piece of copied stroke 1 belongs to request stroke 7.
    piece.srcStrokeIdx = text.strokeNumbers[piece.srcStrokeIdx];
  }
  for (const auto& stop : prepared.fullStops) {
    line.fullStops.push_back({.box = stop.box, .strokeIdx = text.strokeNumbers[stop.srcStrokeIdx]});
  }
  // Too few points in several pieces is neither decodable nor a dot.
  line.isDot = !line.IsDecodable() && line.pieces.size() == 1;
  MoveSymbolsWithText(BoxOf(text.pairs), line);
  return kOk;
}

}  // namespace HWR
