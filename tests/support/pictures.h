// The four pictures, drawn without the glyphs that the symbol models were trained on.
#pragma once

#include <string_view>
#include <vector>

#include "support/ink_builder.h"

namespace orla::test {

// In the order of their private codes.
inline constexpr std::u16string_view kPictures = u"☆⌾♡☺";

// About 150 on a side, at the origin.
inline std::vector<Trace> Picture(char16_t code) {
  switch (code) {
    case u'☆':
      return {Polyline({{26, 148}, {78, 0}, {124, 150}, {0, 60}, {150, 54}, {30, 144}})};
    case u'⌾':
      return {Arc(75, 75, 72, 75, 260, -95), Line(73, 74, 77, 77)};
    case u'♡':
      return {Joined({Arc(38, 42, 37, 42, 0, -215), Line(8, 66, 76, 150), Line(76, 150, 143, 66),
                      Arc(113, 42, 37, 42, 35, -180)})};
    default:
      return {Arc(75, 75, 75, 72, 280, -80), Line(50, 46, 51, 58), Line(98, 45, 98, 57),
              Arc(75, 80, 40, 36, 155, 25)};
  }
}

// A line of these pictures, 220 apart. Any other code gives a cross of the same size.
inline std::vector<Trace> PictureRow(std::u16string_view codes) {
  std::vector<Trace> row;
  int left = 20;
  for (const char16_t code : codes) {
    const std::vector<Trace> cross = {Line(0, 70, 150, 70), Line(75, 0, 75, 150)};
    const bool isPicture = kPictures.find(code) != kPictures.npos;
    for (Trace& stroke : Moved(isPicture ? Picture(code) : cross, left, 20)) row.push_back(stroke);
    left += 220;
  }
  return row;
}

}  // namespace orla::test
