// A recognizer that a test dictates, and a database that binds but holds no trained model.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/byte_writer.h"
#include "engine/db_file.h"
#include "engine/recognizers.h"
#include "support/ink_builder.h"

namespace orla::test {

// A CJK database with no section but its language id.
inline HWR::Image EmptyCjkDatabase(int language) {
  HWR::ByteWriter out;
  out.U32(40).Array(std::vector<uint32_t>(9, 44)).U32(language);
  return out.Array(HWR::engine::kTrailerMarker).I32(3).I32(4).Finish();
}

// Strokes that are neither noise nor a lone mark: slashes, side by side.
inline std::vector<Trace> Slashes(int count, int top = 0) {
  std::vector<Trace> strokes;
  for (int i = 0; i < count; ++i) strokes.push_back(Line(60 * i, top + 100, 60 * i + 40, top, 40));
  return strokes;
}

// Writes the candidates, and ties each character of the best to its strokes of the request's ink.
// Without `strokes`, every character but a space or a line break takes the next stroke.
inline int Answer(HWR::stGlobalParamHcr& param, const std::vector<std::u16string>& candidates,
                  std::vector<std::vector<int>> strokes = {}) {
  if (strokes.empty()) {
    int next = 0;
    for (const char16_t code : candidates.front()) {
      strokes.push_back(code == u' ' || code == u'\n' ? std::vector<int>() : std::vector{next++});
    }
  }
  const auto written = HWR::SplitStrokes(param.Ink());
  std::vector<HWR::stCharResultHwr> records(strokes.size());
  for (size_t i = 0; i < strokes.size(); ++i) {
    int previous = -2;
    for (const int stroke : strokes[i]) {
      if (stroke != previous + 1) HWR::AddRun(records[i], written.at(stroke).first(0));
      records[i].RunPointNum[records[i].RunNum - 1] +=
          static_cast<int>(written.at(stroke).size()) + 1;
      previous = stroke;
    }
  }
  param.CandBuf.Assign(candidates);
  param.ResultNum = param.CharResult.Assign(records);
  return HWR::kOk;
}

class ScriptedRecognizers : public HWR::engine::Recognizers {
 public:
  std::function<int(HWR::stGlobalParamHcr&)> script;
  HWR::StrokeOrigins reordering;

  int RecognizeText(HWR::stGlobalParamHcr& param, const HWR::engine::CjkHints&,
                    HWR::StrokeOrigins& origins) const override {
    origins = reordering;
    return script(param);
  }
  int RecognizeChar(HWR::stGlobalParamHcr& param) const override { return script(param); }
  void PostProcess(HWR::stGlobalParamHcr&, HWR::InkView) const override {}
};

}  // namespace orla::test
