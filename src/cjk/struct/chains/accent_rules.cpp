// An accented letter goes to the back when the accent that was written has another shape.
#include "cjk/struct/chains/shapes.h"
#include "cjk/struct/chains/symbol_chains.h"

namespace HWR::structural {
namespace {

// Positions in the character.
struct AccentAndBody {
  int accent;
  int body;
  bool writtenFirst;
};

AccentAndBody WrittenLast(const CharView& c) { return {c.strokeNum - 1, 0, false}; }
constexpr AccentAndBody kWrittenFirst{0, 1, true};

// The last or else the first stroke, whichever reaches the character's top.
std::optional<AccentAndBody> TopStroke(const Candidate& c) {
  if (c.hatKind == 0) return std::nullopt;
  if (c.strokeLast.top == c.top) return WrittenLast(c);
  if (c.stroke1.top == c.top) return kWrittenFirst;
  return std::nullopt;
}

bool IsUpright(const StrokeShape& s) { return s.Height() >= 4 * s.Width(); }

// Whether the stroke goes that way: -1 for left or up, 1 for right or down.
bool Heads(const StrokeShape& s, int right, int down) {
  const int across = right * Dx(s);
  const int along = down * Dy(s);
  return across >= 0 && along >= -2 &&
         (5 * across >= s.Width() || 5 * along >= s.Height() || IsUpright(s));
}

// `rise` is 1 for "/" and -1 for "\". An upright accent that was written first passes for both.
bool Slants(const CharView& c, const AccentAndBody& strokes, int rise) {
  const StrokeShape& s = c.StrokeAt(strokes.accent);
  return Heads(s, 1, -rise) || Heads(s, -1, rise) || (strokes.writtenFirst && IsUpright(s));
}

// A body that starts at its top and has no loop is an "o" rather than an "e".
bool IsLooplessE(const Candidate& c, int body) {
  const StrokeShape& s = c.StrokeAt(body);
  return IsIn(c.code, u"éê") && c.strokeNum == 2 && StartDepth(s) <= 2 && !c.CrossesItself(body);
}

// One accent was written, and the candidate has none.
bool PostProc_HatCharBit(const Candidate& c) {
  return c.hatKind == 1 && DefNotHatChar(c.code, c.strokeNum);
}

// An accent that does not slant like "/", or an "e" without its loop, is no acute. Spanish has no
// other accent on an "e" to take it for.
bool PostProc_Acute(const Candidate& c) {
  if (IsIn(c.code, u"Éé") && c.language == kLangSpanish) return false;
  const auto strokes = TopStroke(c);
  return strokes && (!Slants(c, *strokes, 1) || IsLooplessE(c, strokes->body));
}

// An accent that does not slant like "\" is no grave.
bool PostProc_Grave(const Candidate& c) {
  const auto strokes = TopStroke(c);
  return strokes && !Slants(c, *strokes, -1);
}

// An accent that does not run from side to side, or is over twice as tall as wide, is no tilde.
bool PostProc_Tilde(const Candidate& c) {
  const auto strokes = TopStroke(c);
  if (!strokes) return false;
  const StrokeShape& s = c.StrokeAt(strokes->accent);
  return 20 * std::abs(Dx(s)) <= 9 * s.Width() || 2 * s.Width() < s.Height();
}

// Wide enough, with an end low down and an end at its side; or else it turns twice.
bool IsOneStrokeCaret(const CharView& c, int position) {
  const StrokeShape& s = c.StrokeAt(position);
  const double slack = std::min(s.Width() / 4.0, 10.0);
  const bool endAtItsSide =
      std::min(s.startX, s.endX) - s.left < slack || s.right - std::max(s.startX, s.endX) < slack;
  const bool clean = Dx(s) != 0 && 5 * (std::max(s.startY, s.endY) - s.top) > 3 * s.Height() &&
                     20 * s.Width() > 3 * c.Width() && endAtItsSide;
  return clean || (5 * StartDepth(s) < 3 * s.Height() && s.Width() >= 4 * EndFromRight(s) &&
                   YInflectionPointCal(c, c.StrokeNumber(position)) >= 2);
}

// Close together, and the second drawn downward unless they cross.
bool IsTwoStrokeCaret(const CharView& c, int position) {
  const StrokeShape& a = c.StrokeAt(position);
  const StrokeShape& b = c.StrokeAt(position + 1);
  return 2 * (b.left - a.right) < 3 * std::max(a.Width(), b.Width()) &&
         ((Dy(a) != 0 && Dy(b) > 0) || c.StrokesCross(position, position + 1));
}

// One accent that is no caret, or an "e" without its loop, or two accent strokes that make no
// caret: no circumflex.
bool PostProc_Circumflex(const Candidate& c) {
  if (c.hatKind == 1) {
    for (const AccentAndBody& strokes : {WrittenLast(c), kWrittenFirst}) {
      if (c.StrokeAt(strokes.accent).mark) {
        return !IsOneStrokeCaret(c, strokes.accent) || IsLooplessE(c, strokes.body);
      }
    }
  } else if (c.hatKind == 2 && c.strokeNum >= 3) {
    for (const int first : {c.strokeNum - 2, 0}) {
      if (c.StrokeAt(first).mark && c.StrokeAt(first + 1).mark) return !IsTwoStrokeCaret(c, first);
    }
  }
  return false;
}

// Fewer than two dots, unless a wide dash stands in their place: no umlaut.
bool PostProc_Umlaut(const Candidate& c) {
  if (c.hatKind == 0) return false;
  const auto isWide = [&](const StrokeShape& s) { return 5 * s.Width() > c.Width(); };
  const StrokeShape& first = c.stroke1;
  const StrokeShape& last = c.strokeLast;
  if (c.strokeNum <= 2) {
    const auto isTopDash = [&](const StrokeShape& s) {
      return s.top == c.top && 5 * s.Width() > 2 * s.Height() && isWide(s);
    };
    return c.strokeNum <= 1 || !(isTopDash(first) || isTopDash(last));
  }
  return c.hatKind == 1 && !(last.mark && isWide(last) && 2 * last.Width() > 3 * last.Height()) &&
         !(first.mark && isWide(first) && first.Width() > 2 * first.Height());
}

// Each defers the candidate.
constexpr Rule<> kAccentRules[] = {
    {u"", PostProc_HatCharBit},           {u"ÁÉÍÓÚáéíóú", PostProc_Acute},
    {u"ÀÈÌÒÙàèìòù", PostProc_Grave},      {u"ÃÑÕãñõ", PostProc_Tilde},
    {u"ÂÊÎÔÛâêîôû", PostProc_Circumflex}, {u"ÄËÏÖÜäëïöüÿŸ", PostProc_Umlaut},
};

}  // namespace

void HatPostProc(const StructChar& character, int hatKind) {
  Candidate c(character);
  c.hatKind = hatKind;
  RunChain(c, kAccentRules, Keep::kCodeOnly);
}

}  // namespace HWR::structural
