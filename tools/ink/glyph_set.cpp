/*
 * Brings labelled samples to ems and hands out their shapes. Add turns each sample into a figure,
 * scales it by the last em box or by the usual place of its character, and files it under its
 * code. Draw picks one of the stored variants. For a Hangul syllable without glyphs of its own it
 * goes through Compose, which calls Draw again for each letter and squeezes the result into that
 * letter's cell.
 */
#include "ink/glyph_set.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "core/text.h"
#include "ink/hangul.h"
#include "ink/utf8.h"

namespace orla::tools {
namespace {

constexpr std::u16string_view kEmLabel = u"<em>";

// The box that a character's ink fills in height or in width.
struct UsualPlace {
  // Empty in the fallback places, which are not found by character.
  std::u16string_view characters;
  double top;
  double bottom;
  double width;
};

constexpr UsualPlace kUsualPlaces[] = {
    {u"acemnorsuvwxz:", 0.5, 1, 1},
    {u"gpqy", 0.5, 1.45, 1},
    {u"i", 0.24, 1, 1},
    {u"j", 0.24, 1.45, 1},
    {u"t", 0.1, 1, 1},
    {u".", 0.95, 1, 0.05},
    {u",", 0.9, 1.18, 0.2},
    {u";", 0.53, 1.18, 0.3},
    {u"'\"", 0, 0.26, 0.3},
    {u"-", 0.6, 0.8, 0.36},
    {u"+=", 0.35, 0.9, 0.5},
    {u"*", 0.12, 0.58, 0.45},
    {u"_", 1, 1.16, 0.55},
    {u"()", 0, 1.14, 0.5},
    {u"。、，", 0.74, 0.98, 0.24},
    {u"「", 0.02, 0.6, 0.4},
    {u"」", 0.4, 0.98, 0.4},
    {u"ぁぃぅぇぉっゃゅょァィゥェォッャュョ", 0.4, 0.98, 0.58},
};

UsualPlace UsualPlaceOf(char16_t code) {
  for (const UsualPlace& place : kUsualPlaces) {
    if (HWR::IsIn(code, place.characters)) return place;
  }
  return IsFullWidth(code) ? UsualPlace{{}, 0.03, 0.97, 0.94} : UsualPlace{{}, 0, 1, 1.5};
}

void FitTo(const UsualPlace& place, Figure& figure) {
  const Extent extent = ExtentOf(figure);
  // The larger estimate wins, so the ink fits the box both ways. A "-" 72 wide and 4 high gives
  // max(4 / 0.2, 72 / 0.36) = 200 units to the em, and comes out 0.36 wide around (0.5, 0.7).
  const double em =
      std::max(extent.Height() / (place.bottom - place.top), extent.Width() / place.width);
  // A single point has no size to scale by; scale 0 puts it on the center of its place.
  const double scale = em > 0 ? 1 / em : 0;
  const Vec2 center = {0.5, (place.top + place.bottom) / 2};
  MapPoints(figure, [&](Vec2 point) { return center + (point - extent.Center()) * scale; });
}

// Each axis has its own scale, so an em box that is not square is stretched to one.
void MeasureIn(const Extent& em, Figure& figure) {
  MapPoints(figure, [&](Vec2 point) {
    return Vec2{(point.x - em.left) / em.Width(), (point.y - em.top) / em.Height()};
  });
}

Figure FigureOf(const LabelledInk& sample) {
  if (sample.strokes.empty() || std::ranges::any_of(sample.strokes, &PenStroke::empty)) {
    throw InkError("\"" + EncodeUtf8(sample.label) + "\" has a stroke without points");
  }
  Figure figure;
  for (const PenStroke& stroke : sample.strokes) {
    Curve& curve = figure.emplace_back();
    for (const auto [x, y] : stroke) curve.push_back({1.0 * x, 1.0 * y});
  }
  return figure;
}

}  // namespace

void GlyphSet::Add(std::span<const LabelledInk> samples) {
  // Holds from one em sample to the next, and no longer than this call, so one file's em does not
  // reach the samples of another.
  std::optional<Extent> em;
  for (const LabelledInk& sample : samples) {
    Figure figure = FigureOf(sample);
    if (sample.label == kEmLabel) {
      em = ExtentOf(figure);
      // MeasureIn divides by both sides.
      if (em->Width() == 0 || em->Height() == 0) throw InkError("the em has no area");
      continue;
    }
    if (sample.label.size() != 1) {
      throw InkError("\"" + EncodeUtf8(sample.label) + "\" is not one character");
    }
    if (em) {
      MeasureIn(*em, figure);
    } else {
      FitTo(UsualPlaceOf(sample.label[0]), figure);
    }
    glyphs_[sample.label[0]].push_back(std::move(figure));
  }
}

void GlyphSet::AddFile(const std::filesystem::path& path) {
  // Stays outside the try, because errors from reading already name the file and mostly the line.
  const std::vector<LabelledInk> samples = ReadInkFile(path);
  try {
    Add(samples);
  } catch (const InkError& error) {
    throw InkError(path.string() + ": " + error.what());
  }
}

std::u16string GlyphSet::Characters() const {
  std::u16string characters;
  for (const auto& [code, variants] : glyphs_) characters += code;
  return characters;
}

std::span<const Figure> GlyphSet::Variants(char16_t code) const {
  const auto found = glyphs_.find(code);
  if (found == glyphs_.end()) return {};
  return found->second;
}

bool GlyphSet::CanDraw(char16_t code) const {
  if (glyphs_.contains(code)) return true;
  // The range test must come first, as LayOutSyllable indexes its tables by the code unchecked.
  return HWR::IsHangulSyllable(code) &&
         std::ranges::all_of(LayOutSyllable(code),
                             [&](const JamoPlace& place) { return glyphs_.contains(place.jamo); });
}

Figure GlyphSet::Draw(char16_t code, SeededRandom& random) const {
  // A syllable's own glyphs take precedence over composing it.
  if (const auto variants = Variants(code); !variants.empty()) return random.Pick(variants);
  if (!CanDraw(code)) throw InkError("no glyph for \"" + EncodeUtf8({&code, 1}) + "\"");
  return Compose(code, random);
}

// Draw comes here only after CanDraw has found a glyph for each letter, so the nested Draw calls
// pick directly and go no deeper. Each letter is drawn by itself, so the two halves of a doubled
// consonant may differ.
Figure GlyphSet::Compose(char16_t syllable, SeededRandom& random) const {
  Figure figure;
  for (const JamoPlace& place : LayOutSyllable(syllable)) {
    const Extent& cell = place.cell;
    Figure letter = Draw(place.jamo, random);
    MapPoints(letter, [&](Vec2 point) {
      // In a cell from 0.05 to 0.5, the middle of the letter's em lands at 0.05 + 0.5 * 0.45 =
      // 0.275.
      return Vec2{cell.left + point.x * cell.Width(), cell.top + point.y * cell.Height()};
    });
    figure.insert(figure.end(), letter.begin(), letter.end());
  }
  return figure;
}

}  // namespace orla::tools
