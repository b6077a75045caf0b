/*
 * Gathers a character's box, neighbours, strokes and line settings into one view for the rules,
 * while line, path and slot stay references through which rules edit the lists.
 */
#include "cjk/struct/char_view.h"

namespace HWR::structural {
namespace {

std::optional<Neighbour> NeighbourAt(const stWordPathHcr& path, int index) {
  const stTemplateInfoHcr* slot = path.SlotAt(index);
  // The first character asks for index -1, finds no slot and so has no previous neighbour.
  if (slot == nullptr) return std::nullopt;
  return Neighbour{Extent(slot->box), slot->Best()};
}

}  // namespace

// Members are set in the order the header declares them. StrokeAt reads line, tpl and strokeNum,
// so those must stay declared before the strokes.
CharView::CharView(const StructChar& character)
    : Extent(character.tpl.box),
      line(character.line),
      path(character.Path()),
      tpl(character.tpl),
      ink(character.charPoints),
      maxStrokeLen(character.maxStrokeLen),
      index(character.charIdx),
      lineCharNum(character.Path().CharNum()),
      prev(NeighbourAt(character.Path(), index - 1)),
      next(NeighbourAt(character.Path(), index + 1)),
      strokeNum(static_cast<int>(tpl.StrokeIndices().size())),
      stroke1(StrokeAt(0)),
      stroke2(StrokeAt(1)),
      strokeLast(StrokeAt(strokeNum - 1)),
      band(line.wordHgt),
      baseline(line.baseline),
      language(line.param.LangID),
      codeRange(line.param.CodeRange),
      unit(line.param.UnitSize),
      areaWidth(line.param.WriteAreaWidth),
      areaHeight(line.param.WriteAreaHeight) {}

}  // namespace HWR::structural
