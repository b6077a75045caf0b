// A line whose groups the test draws itself, in a request with a recognizer that has one answer.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "cjk/segment/segmenter.h"
#include "core/stroke_common.h"
#include "support/ink_builder.h"
#include "writers/gmm_section.h"
#include "writers/recog_library_writer.h"

namespace orla::test {

// Owns the ink, the recognizer library and the model that `line` works with, so it has to outlive
// any use of `line`. Construction leaves it ready for ScoreCuts; Answer and Use replace the
// recognizer or the model before a run.
class GroupedLine {
 public:
  using Group = std::vector<Trace>;

  GroupedLine(const std::vector<Group>& drawn, int16_t language, bool overlaid = false)
      : memory(std::make_shared<HWR::stGlobalMemoryHcr>()), line(*memory) {
    request.Memory = memory;
    request.LangID = language;
    request.Overlaid = overlaid;
    // Add fills both points_ and the groups, so the strokes can be measured only after the last
    // group is in.
    for (const Group& group : drawn) Add(group);
    strokes_ = HWR::MeasureStrokes(points_);
    line.points = points_;
    line.strokeInfo = strokes_;
    Answer({{u'大', 1600}, {u'太', 2000}});
  }

  // Makes the recognizer give these codes and distances for whatever ink it sees. Records from an
  // earlier run change only when ScoreCuts runs again.
  void Answer(const std::vector<std::pair<char16_t, int>>& distances) {
    library_ = tools::WriteRecogLibrary(tools::FixedAnswerLibrary(distances));
    memory->SCRBuffer = std::make_unique<HWR::scr::WorkBuffer>();
    HWR::SCRInterface::RecognizeInitEx(*memory->SCRBuffer, HWR::scr::kWorkBufferSize, library_, 0,
                                       0, 16384, 16384);
  }

  void Use(const tools::SegmentationGmm& gmm) {
    section_ = tools::WriteGmmSection(gmm);
    model_ = std::make_unique<HWR::GmmModel>();
    model_->Construct(section_, request.LangID, request.Overlaid);
    // The line gets a plain pointer; model_ keeps the ownership.
    line.gmmModel = model_.get();
  }

  const HWR::segment::CutProfile& Profile() const {
    return *HWR::segment::CutProfileFor(request.LangID, request.Overlaid);
  }
  int ScoreCuts() { return HWR::segment::ScoreCuts(Profile(), line, request); }
  const auto& Groups() const { return memory->PreSegGroups.groups; }
  HWR::segment::SpanTable Spans() const {
    return {line, memory->PreSegGroups.GroupNum(), Profile().MaxGroups()};
  }

  // Declared before `line`, whose constructor takes a reference to this object.
  std::shared_ptr<HWR::stGlobalMemoryHcr> memory;
  HWR::stGlobalParamHcr request;
  HWR::stSegGlobalInfoHcr line;

 private:
  void Add(const Group& traces) {
    HWR::stTemplatePreSegHcr group;
    // Read before the group is appended, so it is the index just after the strokes of the groups
    // so far.
    group.firstStroke = memory->PreSegGroups.FirstStroke(memory->PreSegGroups.GroupNum());
    int64_t sumX = 0;
    int64_t sumY = 0;
    for (const Trace& trace : traces) {
      HWR::AppendStroke(points_, trace);
      ++group.strokeNum;
      for (const HWR::Point point : trace) {
        group.box.Include(point);
        ++group.pointNum;
        sumX += point.x;
        sumY += point.y;
      }
    }
    group.box2 = group.box;
    // Counts both edges: ink from x = 0 to 48 is 49 wide.
    group.width = group.box.Width() + 1;
    group.height = group.box.Height() + 1;
    // A group needs at least one point, or this divides by zero.
    group.meanX = static_cast<int32_t>(sumX / group.pointNum);
    group.meanY = static_cast<int32_t>(sumY / group.pointNum);
    memory->PreSegGroups.groups.push_back(group);
  }

  HWR::StrokePointList points_;
  std::vector<HWR::stStrokeInfoHcr> strokes_;
  HWR::Image library_;
  HWR::Image section_;
  std::unique_ptr<HWR::GmmModel> model_;
};

// A horizontal stroke and then a vertical one, which cross at the centre of their box.
inline GroupedLine::Group Cross(int left, int width, int top = 0, int height = 64) {
  // Cross(0, 24) draws a bar at y = 32 from x = 0 to 24 and a stem at x = 12 from y = 0 to 64.
  const int x = left + width / 2;
  const int y = top + height / 2;
  return {Line(left, y, left + width, y), Line(x, top, x, top + height)};
}

}  // namespace orla::test
