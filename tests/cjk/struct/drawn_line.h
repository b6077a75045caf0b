// Builds a line with one word path out of drawn characters and their candidates.
#pragma once

#include <string>
#include <vector>

#include "cjk/struct/char_view.h"
#include "cjk/struct/line_metrics.h"
#include "cjk/struct/post_proc_for_struct.h"
#include "support/ink_builder.h"

namespace orla::test {

using Shape = std::vector<Trace>;

// A character draws in a cell of its own, 200 wide, at the height that its shape gives.
struct Drawn {
  std::u16string candidates;  // with the distances 1000, 1100 ...
  Shape strokes;
};

// An ordinary character, from y = 1000 to 1200, for others to be measured against.
inline Drawn Boxed(char16_t code = u'口') {
  return {{code},
          {Line(10, 1000, 10, 1200), Polyline({{10, 1000}, {190, 1000}, {190, 1200}}),
           Line(10, 1200, 190, 1200)}};
}

class DrawnLine {
 public:
  explicit DrawnLine(const std::vector<Drawn>& characters,
                     int language = HWR::kLangChineseSimplified, uint16_t codeRange = 0x475F) {
    param.LangID = static_cast<int16_t>(language);
    param.CodeRange = codeRange;
    for (const Drawn& character : characters) {
      HWR::stTemplateInfoHcr& slot = path.chars.emplace_back();
      for (const char16_t code : character.candidates) {
        slot.dists[slot.candNum] = static_cast<uint16_t>(1000 + 100 * slot.candNum);
        slot.codes[slot.candNum++] = code;
      }
      for (const Trace& stroke : Moved(character.strokes, 200 * (path.CharNum() - 1), 0)) {
        slot.AddStroke(static_cast<int>(strokes_.size()));
        slot.SetBox(Union(slot.box, BoxOf(stroke)));
        Add(stroke);
      }
    }
    info = {points_, strokes_, points_, strokes_, {&path, 1}};
  }
  DrawnLine(const DrawnLine&) = delete;

  // All the rules of the line's language.
  DrawnLine& Judge() {
    HWR::CreatePOSTProcForStruct(param.LangID)->ProcessPostProcByGeometry(info, param);
    return *this;
  }

  // Calls `rules` with one character, as the driver would.
  DrawnLine& Judge(int index, auto rules) {
    HWR::structural::StructLine line(info, param);
    HWR::structural::ParaCal(line, path);
    path.PinSlots();
    HWR::stTemplateInfoHcr& slot = path.chars[index];
    HWR::StrokePointList ink;
    SeparateCharIdxData(line, slot, ink);
    rules(HWR::structural::StructChar{line, 0, index, slot, ink, GetMaxStrokeLen(line, slot)});
    return *this;
  }

  std::u16string Codes(int index) const { return std::u16string(path.chars.at(index).Codes()); }

  HWR::stGlobalParamHcr param;
  HWR::stWordPathHcr path;
  HWR::stPostGlobalInfoHcr info;

 private:
  void Add(const Trace& stroke) {
    const HWR::RectHcr box = BoxOf(stroke);
    strokes_.push_back({.box = box,
                        .height = box.Height() + 1,
                        .width = box.Width() + 1,
                        .centerX = box.CenterX(),
                        .centerY = box.CenterY(),
                        .start = static_cast<int>(points_.size()),
                        .pointNum = static_cast<int>(stroke.size()),
                        .firstX = stroke.front().x,
                        .firstY = stroke.front().y,
                        .lastX = stroke.back().x,
                        .lastY = stroke.back().y});
    AppendStroke(points_, stroke);
  }

  HWR::StrokePointList points_;
  std::vector<HWR::stStrokeInfoHcr> strokes_;
};

}  // namespace orla::test
