// The state of one engine for one request, handed to every recognizer and post-processor.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/byte_reader.h"
#include "core/eng_word.h"
#include "core/language.h"
#include "core/model_views.h"
#include "core/pnt_data.h"
#include "core/result_buffers.h"
#include "core/stop_flag.h"
#include "core/symbol_info.h"

namespace HWR {

// Defined by the two roads.
struct stGlobalMemoryHcr;
class CjkModelDB;
class EurModelDB;
class SimilarCharTable;

// What the record owns, it holds by shared pointer: a copy made for a nested recognition then sees
// the same objects, and the last holder releases them.
struct stGlobalParamHcr {
  // The database in use, and its checked form. All of it outlives the request.
  Bytes DBData;
  const CjkModelDB* cjkModel = nullptr;
  const EurModelDB* eurModel = nullptr;
  Bytes CjkUserDB;
  Bytes EurUserDB;
  int16_t LangID = kLangNone;  // the database's own

  // Set by the binding.
  int32_t MaxCharStrokeNum = 0;
  int32_t MaxStrokeNum = 0;  // of one line
  int32_t MaxPointNum = 0;

  // The client's settings.
  int16_t RecogMode = kModeChar;
  int16_t TextType = kTypeText;
  uint16_t CodeRange = 0;
  uint16_t CandNum = kMaxCandidates;
  bool LineFeed = false;   // join lines with "\n"
  bool TextStart = false;  // this ink begins the text
  bool Overlaid = false;   // characters are written over each other
  int32_t WriteAreaWidth = 2560;
  int32_t WriteAreaHeight = 2560;
  uint16_t UnitSize = 114;  // the length that noise and dots are measured against; never 0

  // The request and its answer.
  std::shared_ptr<GlobalPntData> PntData;
  StopSignal StopFlag;
  CandidateBuffer CandBuf;
  CharRecords CharResult;
  int32_t ResultNum = 0;                              // character records in use
  std::array<uint16_t, kMaxCandidates> candScores{};  // lower is better

  // The CJK road's models.
  std::array<float, 8> PathWeight{};
  // By path rank. The database stores entries 0 to 4, then 10 (SegThresLimit) and 11 (SegParam7).
  std::array<uint16_t, 12> SegThres{};
  Bytes TuningParam;
  std::shared_ptr<const HWR::GmmModel> GmmModel;
  std::shared_ptr<const HWR::EngJudgeModel> EngJudgeModel;
  const SimilarCharTable* SimilarChar = nullptr;

  // The CJK road's work.
  std::shared_ptr<stGlobalMemoryHcr> Memory;
  std::shared_ptr<HWR::AllEngWord> AllEngWord;
  std::array<tagTSFinderSymInfo, kMaxSymbols> SymbolInfo;
  int16_t SymbolNum = 0;      // of the page
  int16_t LineSymbolNum = 0;  // of the current line; they are the last ones
  char16_t LastChar = 0;      // of the previous text's best candidate

  InkView Ink() const { return PntData ? PntData->Ink() : InkView(); }
  int64_t DBSize() const { return std::ssize(DBData); }
  uint16_t LineAverage() const { return candScores.front(); }

  // Releases the ink record and the work memory.
  void Clear();
  // Takes everything but TuningParam and LastChar.
  void CopyFrom(const stGlobalParamHcr& source);
  // Lets go of what a copy shares with its source.
  void Reset();
};

}  // namespace HWR
