// The structural rules: for each character of each word path of one line, they re-rank, replace,
// drop or split its candidates by the geometry of its strokes and by its neighbours.
#pragma once

#include <memory>

#include "cjk/struct/struct_line.h"

namespace HWR {

class POSTProcForStruct {
 public:
  virtual ~POSTProcForStruct() = default;

  void ProcessPostProcByGeometry(stPostGlobalInfoHcr& postInfo,
                                 const stGlobalParamHcr& param) const;

 private:
  // Never called for a character without strokes, nor for a single point.
  virtual void specialProcessingByLanguage(const structural::StructChar& character) const = 0;
};

class POSTProcForStructChn final : public POSTProcForStruct {
  void specialProcessingByLanguage(const structural::StructChar& character) const override;
};

// Null for a language that is not CJK.
std::unique_ptr<POSTProcForStruct> CreatePOSTProcForStruct(int language);

namespace structural {

// Replaces `ink` with the slot's strokes, each with its end mark, and the end of the ink.
void SeparateCharIdxData(const StructLine& line, const stTemplateInfoHcr& tpl,
                         StrokePointList& ink);
// The longest side of any of its strokes.
int GetMaxStrokeLen(const StructLine& line, const stTemplateInfoHcr& tpl);

}  // namespace structural
}  // namespace HWR
