// How Chinese characters fall into parts that the recognizer may read on their own. A part is named
// by the character that it is taken for, which is not always its etymological component.
#pragma once

#include <optional>
#include <string_view>

namespace HWR::cjk {

struct LeftAndRight {
  char16_t left;
  char16_t right;
};

// Both halves are characters of their own.
std::optional<LeftAndRight> FindLeftRightParts(char16_t code);
// The left half, beside a short radical such as 刂, 攵 or 阝.
std::optional<char16_t> FindLeftComponent(char16_t code);
// The right half, beside a short radical such as 亻, 扌 or 氵.
std::optional<char16_t> FindRightComponent(char16_t code);
// Of three parts side by side, the character that the last two make.
std::optional<char16_t> FindThreePartTail(char16_t code);

// With the upright heart radical on the left.
extern const std::u16string_view HeartLeftChars;
// With the three-dot water radical on the left.
extern const std::u16string_view WaterLeftChars;
// Ending in a heart or four dots at the bottom.
extern const std::u16string_view BottomDotsChars;
// With a detached dot in the lower part.
extern const std::u16string_view LowerDotChars;
extern const std::u16string_view UpperRightDotChars;
extern const std::u16string_view DoorRadicalChars;

}  // namespace HWR::cjk
