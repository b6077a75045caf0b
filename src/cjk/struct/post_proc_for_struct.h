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

class POSTProcForStructKor final : public POSTProcForStruct {
  void specialProcessingByLanguage(const structural::StructChar& character) const override;
};

class POSTProcForStructJpn final : public POSTProcForStruct {
 public:
  // Settles small and full-size kana in the best string by the sizes of its characters, which it
  // takes from the path `buf.pathIndex[0]`. A string of another length than that path is left.
  static void SecondaryProc(stLineCandBufHcr& buf, const stPostGlobalInfoHcr& postInfo);
  // Offers the best string with its small and full-size kana exchanged as the second. The count
  // stays; with a count of 1 the exchanged kana are still written over string 1.
  static void AdjustJpnCand(stLineCandBufHcr& buf);

 private:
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
