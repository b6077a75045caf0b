// The candidate rules that all languages share. Template matching confuses shapes that differ
// mostly in size, position or stroke count; these rules reorder the codes by such evidence.
#pragma once

#include "scr/rules/character.h"
#include "scr/rules/code_sets.h"

namespace HWR {
namespace SCRPostproc {

// For a code range of one class only.
void AbcCharProc(const scr::Character& c);
void NumberCharProc(const scr::Character& c);
void SymbolCharProc(const scr::Character& c);

// Letters that look like other letters.
void ConfuseAbcProc(scr::RankedCodes range, const scr::AreaInk& ink, const scr::WorkBuffer& params);
// Dashes, slashes and the backspace gesture, by the direction of writing.
void AcrossCharProc(scr::RankedCodes range, const scr::AreaInk& ink);
// 干 and 于, T and 丁, by the hook at the foot.
void PublicPostProc(scr::RankedCodes range, const scr::AreaInk& ink);
// A stroke that only goes left is a gesture and not a letter.
void DistinguishEngCharwithBack(const scr::Character& c);

// Keeps only what a calculator takes, and fills the rest with kNoCode. Returns how many are kept.
int CalFilteringResult(scr::RankedCodes range, const scr::AreaInk& ink,
                       const scr::WorkBuffer& params);

}  // namespace SCRPostproc

namespace scr {

// Steps of the procedures above that the mixed chains take too.
void OrderCaseByHeight(RankedCodes range, const Character& c);
void PlaceDots(const Character& c);
void ReadTwoTapsAsColon(const Character& c);
void ReadLopsidedOneAsSevenOrSix(RankedCodes range, const AreaInk& ink);
// `sets` holds what is written with one stroke, with two, and so on.
void PreferByStrokeCount(RankedCodes range, const AreaInk& ink, std::span<const CodeSet> sets);

}  // namespace scr
}  // namespace HWR
