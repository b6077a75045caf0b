// The work arrays of one CJK request. They start empty; the stage that fills one sizes it to the
// ink at hand, and later lines reuse its storage.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "cjk/common/char_bigram.h"
#include "cjk/common/line_geometry.h"
#include "cjk/common/post_line.h"
#include "cjk/common/stroke_groups.h"
#include "cjk/common/word_path.h"
#include "core/ink.h"
#include "core/stroke_info.h"
#include "scr/work_buffer.h"

namespace HWR {

// Defined with the language models.
struct DictStructW;
struct DictResStructW;

struct stGlobalMemoryHcr {
  // Released by FinalizePntData().
  StrokePointList PointBuf;  // the inks of the Latin words, which point into it: size it only once
  StrokePointList PntWork1;  // the processed line
  StrokePointList PntWork2;  // the character being recognized

  // Released by FinalizeDicMemory(). Null without such a dictionary.
  std::shared_ptr<const DictStructW> DictStruct;
  std::shared_ptr<const DictResStructW> DictResStruct;  // the user's

  // Released by FinalizeGMMMemory(). The three span lists run parallel to SpanRecogs.
  std::vector<int64_t> CutScores;
  std::vector<uint16_t> SpanConfidence;
  std::vector<int16_t> SpanBestDist;                // the best distance / 16
  std::vector<std::array<int8_t, 8>> SpanSCRBytes;  // the head of the recognizer's feature vector

  // Released by FinalizeSegMemory().
  sgWORDPATHHCR PreSegGroups;

  // Released only by Finalize().
  std::unique_ptr<scr::WorkBuffer> SCRBuffer;   // null until the database is bound
  const CharBigramTable* LMBuf = nullptr;       // the database's; null when it has none
  std::vector<stStrokeInfoHcr> StrokeInfo;      // of the page, and a spare record
  std::vector<stStrokeInfoHcr> LineStrokeInfo;  // of the processed line, and a spare record
  std::vector<stWordPathHcr> WordPathBuf;       // the paths of the current line, best first
  std::vector<stLineCandBufHcr> LineBuf;        // by line of the page
  // By first group x the longest span (8; 10 in overlaid writing) + groups in the span - 1.
  std::vector<stTempRecInfor> SpanRecogs;
  std::vector<stStruPostGlobalHcr> StruPost;  // by stroke of the processed line

  void FinalizePntData();
  void FinalizeDicMemory();
  void FinalizeGMMMemory();
  void FinalizeSegMemory();
  // Releases everything. The record is then as new.
  void Finalize() { *this = stGlobalMemoryHcr(); }
};

}  // namespace HWR
