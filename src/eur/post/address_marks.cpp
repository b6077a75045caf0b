/*
 * Finds the first address marker in the lowercased sentence, then corrects misread marks in place
 * and cuts a missing dot out of neighbouring ink. RepairEmailUrlMarks flattens the sentence and
 * hands it to AddressRepair, which treats the scheme first, then words that start with "www", then
 * the dots before the suffixes. The flat codes stay as they were before the repairs, while the
 * places beside them move along with each inserted dot, so later steps still reach the right
 * characters. SplitDotFromChar decides which of two neighbours gives up a stroke, and CutDotOff
 * divides the ink.
 */
#include "eur/post/address_marks.h"

#include "eur/post/address_text.h"
#include "eur/post/char_ink.h"
#include "eur/post/code_sets.h"
#include "eur/post/restore_ink.h"

namespace HWR::eurpost {
namespace {

bool IsMisreadDot(char16_t code) { return IsIn(code, u"\u066B',-"); }
bool HasOwnDot(char16_t code) { return IsIn(code, u"!?.:;"); }

bool FitsCoreZone(const RectHcr& box, const stBaselineHcr& line) {
  return std::max(box.Width(), box.Height()) <= line.CoreHeight();
}

enum class CharEnd { kFirstStroke, kLastStroke };

std::optional<CharPos> CutDotOff(Sentence& sentence, const stBaselineHcr& line, CharPos pos,
                                 CharEnd end) {
  HwrCharHyp& character = sentence.At(pos);
  const auto strokes = SplitCharIntoStrokes(character);
  // With a single stroke the character would be left without ink. The list is also empty when the
  // run has more than kMaxCharStrokes strokes.
  if (strokes.size() < 2) return std::nullopt;
  const bool leading = end == CharEnd::kFirstStroke;
  const RunStroke& stroke = leading ? strokes.front() : strokes.back();
  // y grows downward, so the whole stroke has to lie below the upper line as well as be small.
  // This keeps the dot of an 'i' or an accent from becoming a full stop.
  if (!FitsCoreZone(stroke.box, line) || stroke.box.MinY <= line.upperLine) return std::nullopt;

  const InkView run = Run(character);
  // A leading dot takes the mark behind it along. With 5 points from pair 0 the border is 6: pairs
  // 0 to 5 go to the dot, the rest stays. A trailing dot starts at its first point, so the mark
  // before it stays with the character.
  const int border = leading ? stroke.start + stroke.PointNum() + 1 : stroke.start;
  HwrCharHyp dot = character;
  dot.code = u'.';
  dot.box = stroke.box;
  SetRun(dot, leading ? run.first(border) : run.subspan(border));
  const CharPos place{pos.word, leading ? pos.index : pos.index + 1};
  // A refused insertion returns here, before the character has given up any ink.
  if (!InsertChar(sentence, place, dot)) return std::nullopt;

  SetRun(character, leading ? run.subspan(border) : run.first(border));
  character.box = BoxOf(Run(character));
  return place;
}

class AddressRepair {
 public:
  AddressRepair(Sentence& sentence, const PassContext& context, FlatText lowered)
      : sentence_(sentence), context_(context), text_(std::move(lowered)) {}

  void Run(TextMatch marker) {
    const bool isScheme = marker.pattern != u"@" && marker.pattern != u"www";
    const int domain = marker.End() + (isScheme ? RepairScheme(marker.End()) : 0);
    const std::vector<TextMatch> suffixes = FindSuffixes(domain);
    // A known suffix or the requested text type is proof enough to accept a misread mark behind
    // "www" without looking at its height.
    const bool isSurelyAddress =
        !suffixes.empty() || IsAnyOf(context_.TextType(), kTypeUrl, kTypeEntity);
    for (int word = 0; word < sentence_.WordNum(); ++word) RepairWww(word, isSurelyAddress);
    for (const TextMatch& suffix : suffixes) RepairSuffixDot(suffix);
  }

 private:
  // Returns how many positions the colon takes, with what was repaired behind it.
  int RepairScheme(int start) {
    // Positions beyond the text match nothing, so the tests below may look ahead freely.
    const auto is = [&](int offset, std::u16string_view set) {
      return start + offset < text_.Size() && IsIn(text_.codes[start + offset], set);
    };
    // Only as many codes are rewritten as were recognised: "./" gives ":" and leaves the slash,
    // ":l/" gives ":/", and ":11w" gives "://". If nothing fits, `marks` stays empty and the
    // domain starts right behind the marker.
    std::u16string_view marks;
    if (is(0, u".-") && is(1, u"/")) {
      marks = u":";
    } else if (is(0, u".;:") && is(1, u"l1i") && is(2, u"/")) {
      marks = u":/";
    } else if (is(0, u":")) {
      marks = is(1, u"l1") && is(2, u"l1") && is(3, u"w") ? u"://" : u":";
    }
    for (size_t i = 0; i < marks.size(); ++i) sentence_.At(text_.places[start + i]).code = marks[i];
    return static_cast<int>(marks.size());
  }

  // The country's first, then a generic one before it.
  std::vector<TextMatch> FindSuffixes(int start) const {
    while (start < text_.Size() && text_.codes[start] == u'/') ++start;
    // `start` cannot pass the end of the text, because RepairScheme counts only positions that it
    // has checked; substr would throw otherwise.
    std::u16string_view domain = std::u16string_view(text_.codes).substr(start);
    domain = domain.substr(0, domain.find(u'/'));

    std::vector<TextMatch> suffixes;
    for (const Patterns table : {Patterns(kCountrySuffixes), Patterns(kGenericSuffixes)}) {
      const auto match = MatchDomainSuffix(domain, table);
      if (!match) continue;
      suffixes.push_back({start + match->start, match->pattern});
      // The generic suffix is sought in what is left. For "shop.co.uk" the country table finds
      // "uk" at 8, the dot is dropped, and "shop.co" then gives "co" at 5. A misread dot is
      // dropped the same way.
      domain = domain.substr(0, match->start);
      if (!domain.empty() && IsIn(domain.back(), u",-.")) domain.remove_suffix(1);
    }
    return suffixes;
  }

  // The three letters become small even if no dot is found. The mark behind them may open the next
  // word.
  void RepairWww(int word, bool isSurelyAddress) {
    const auto isW = [&](int i) { return ToAsciiLower(sentence_.At(word, i).code) == u'w'; };
    if (sentence_.CharNum(word) < 3 || !isW(0) || !isW(1) || !isW(2)) return;
    for (int i = 0; i < 3; ++i) sentence_.At(word, i).code = u'w';

    const CharPos lastW{word, 2};
    const auto next = sentence_.Next(lastW);
    if (!next) return;
    HwrCharHyp& mark = sentence_.At(*next);
    if (IsMisreadDot(mark.code)) {
      // Without other evidence the mark must not reach above the upper line, as an apostrophe
      // would.
      if (isSurelyAddress || mark.box.MinY >= context_.Baseline().upperLine) mark.code = u'.';
    } else if (!HasOwnDot(mark.code)) {
      LookForDot(lastW, 2);
    }
  }

  // A suffix starts no earlier than the end of the marker, so there is a character before it and
  // Previous can be dereferenced.
  void RepairSuffixDot(const TextMatch& suffix) {
    // Not the position before it in the text: a dot may have been put between them since.
    const CharPos before = *sentence_.Previous(text_.places[suffix.start]);
    HwrCharHyp& mark = sentence_.At(before);
    if (IsMisreadDot(mark.code)) {
      if (FitsCoreZone(mark.box, context_.Baseline())) mark.code = u'.';
    } else if (!HasOwnDot(mark.code)) {
      // The pattern has no dot, so "com" gives a span of 3 + 1 = 4.
      LookForDot(before, static_cast<int>(suffix.pattern.size()) + 1);
    }
  }

  // Unless a full stop that was set aside will come back within `span` characters.
  void LookForDot(CharPos pos, int span) {
    if (SpanCoversRemovedStroke(sentence_, pos, span, context_.info)) return;
    const auto dot = SplitDotFromChar(sentence_, context_, pos);
    if (!dot) return;
    // The new dot pushes back what follows in its word: a dot put at index 3 moves the character
    // from 3 to 4. Without this the next suffix would be looked up one character too early.
    for (CharPos& place : text_.places) {
      if (place.word == dot->word && place.index >= dot->index) ++place.index;
    }
  }

  Sentence& sentence_;
  const PassContext& context_;
  FlatText text_;  // as it was before the repairs
};

}  // namespace

std::optional<CharPos> SplitDotFromChar(Sentence& sentence, const PassContext& context,
                                        CharPos pos) {
  const auto next = sentence.Next(pos);
  if (!next) return std::nullopt;
  const auto& pieces = context.info.pieces;
  const auto own = FindCharStrokeSpan(Run(sentence.At(pos)), context.Points(), pieces);
  const auto following = FindCharStrokeSpan(Run(sentence.At(*next)), context.Points(), pieces);
  if (!own || !following) return std::nullopt;

  // Where both could hold the dot, it is the shorter of the two strokes that face each other.
  const int leadingPoints = pieces[following->firstStroke].pointNum - following->firstOffset;
  // A tie goes to the next character. If it opens with 4 points and this one closes with 7, the 4
  // are tried as the dot.
  const bool leadsNext =
      following->StrokeNum() >= 2 && (own->StrokeNum() < 2 || leadingPoints <= own->lastOffset + 1);
  if (leadsNext) {
    // The last character of the sentence keeps its strokes, and so does the first one below. There
    // is no second try on the other side.
    if (!sentence.Next(*next)) return std::nullopt;
    return CutDotOff(sentence, context.Baseline(), *next, CharEnd::kFirstStroke);
  }
  if (own->StrokeNum() < 2 || !sentence.Previous(pos)) return std::nullopt;
  return CutDotOff(sentence, context.Baseline(), pos, CharEnd::kLastStroke);
}

void RepairEmailUrlMarks(Sentence& sentence, const PassContext& context) {
  auto text = FlatText::Of(sentence);
  if (!text) return;
  // Lowering keeps one code for each place, so indices into the codes still fit the places.
  std::ranges::transform(text->codes, text->codes.begin(), ToAsciiLower);
  const auto marker = FindFirstPattern(text->codes, kAddressMarkers);
  // At least four characters have to remain from the start of the marker: "www" alone is left as
  // it is.
  if (!marker || text->Size() <= marker->start + 3) return;
  AddressRepair(sentence, context, std::move(*text)).Run(*marker);
}

}  // namespace HWR::eurpost
