// The sets of codes that several candidate rules share. The libraries list gestures as control
// codes: backspace, return, U+001E and space.
#pragma once

#include <array>
#include <string_view>

namespace HWR::scr {

using CodeSet = std::u16string_view;

// Marks that are always written small, and those that need a long stroke.
inline constexpr CodeSet kSmallMarks = u"。、\":'…·.`";
inline constexpr CodeSet kLongMarks = u"()/\\|{}!$][\x1E×￡€÷±";

inline constexpr CodeSet kFlatMarks = u"-_…~\b";

// Letters with a stroke that ends well away from its start.
inline constexpr CodeSet kLongStrokeLetters = u"ABDEFHIJKLMPRSTUVWXYZbhjmnuz\x1E ";

// What may be written with so many strokes, from one on.
inline constexpr std::array<CodeSet, 3> kLettersByStrokes = {
    u"abcdefghklmnopqrstuvwxyzABCDGIJKLMNOPQRSTUVWXYZ\r\x1E \b",
    u"ABDEFGHIJKMNPQRTVXYZabdfghijknpqtuxyz",
    u"AEFGHIKkYNBR",
};
inline constexpr std::array<CodeSet, 4> kSymbolsByStrokes = {
    u",。、'(〈·〉)-./>_<@&~`\\|^{}ˊ][\r\x1E \b",
    u"?!\":;《》=$][+×￡&@^{}…*÷±€%￥#",
    u"…*÷±€%$@￥#",
    u"￥#*%",
};

}  // namespace HWR::scr
