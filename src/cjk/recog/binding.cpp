/*
 * Fills a recognition request from a loaded model database in four steps that run in a fixed
 * order; the first step to return a non-zero code ends the chain. The first step creates the
 * shared Memory object, and the later ones put the library buffer, bigrams and dictionary into it.
 * Segmentation weights start from built-in numbers and give way to those of the database if its
 * segment section is long enough to hold them. A user dictionary is loaded by a separate call,
 * which needs Memory and LangID to be set already.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

#include "cjk/common/work_memory.h"
#include "cjk/lm/dictionary/dict_lib.h"
#include "cjk/lm/dictionary/user_dictionary.h"
#include "cjk/recog/lines/page.h"
#include "cjk/recog/model_db.h"
#include "cjk/recog/recog_cjk.h"
#include "scr/scr_interface.h"

namespace HWR {
namespace {

using namespace cjk;

constexpr FunctionName kConstruct = "RECOG_CJK::Construct";
constexpr uint16_t kLargestWriteArea = 16384;

// Every row keeps entries 3, 5 and 7 non-zero, as AreUsable demands of a database's weights. The
// code range matters only for Traditional Chinese in normal writing.
PathWeightList BuiltInWeights(int language, bool overlaid, uint16_t codeRange) {
  if (language == kLangChineseSimplified) {
    if (overlaid)
      return {0.5F, 0.2F, 1089.6874F, 10281.413F, 119.718414F, 16.85526F, 3524.725F, 851.256F};
    return {0.5F, 0.2F, -17278.07F, 11747.647F, 110.21655F, 18.829521F, 3524.725F, 851.256F};
  }
  if (IsTraditionalChinese(language)) {
    if (overlaid) {
      return {0.3F, 0.15F, -175.42226F, 9896.585F, 116.133766F, 18.724268F, 3282.556F, 854.581F};
    }
    if ((codeRange & kRangeTraditionalVariant) != 0) {
      return {0.82F, 0.6F, 6443.133F, 11593.335F, 125.81346F, 15.302616F, 3282.556F, 854.581F};
    }
    return {0.5F, 0.2F, 6251.3247F, 9886.224F, 127.799355F, 14.986442F, 3282.556F, 854.581F};
  }
  // The exact language is tested first; the wider IsKorean test below serves whatever Korean is
  // left.
  if (language == kLangKorean) {
    return {0.22F, 0.34F, 2692.5247F, 10788.516F, 127.9044F, 15.524545F, 4149.818F, 1173.274F};
  }
  if (IsKorean(language)) {
    return {0.15F, 0.36F, 3181.9963F, 11071.706F, 134.42567F, 13.935438F, 4149.818F, 1173.274F};
  }
  return {0.32F, 0.12F, -20.569F, 10277.212F, 128.827F, 16.969F, 3519.2F, 1486.463F};
}

// Three of them are divisors.
bool AreUsable(const PathWeightList& weights) {
  // The finiteness test is needed beside the zero tests, because NaN compares unequal to 0 and
  // would pass them.
  return std::ranges::all_of(weights, [](float weight) { return std::isfinite(weight); }) &&
         weights[3] != 0 && weights[5] != 0 && weights[7] != 0;
}

// A database may lack either mixture model.
template <typename Model, typename... Args>
int BindModel(std::shared_ptr<const Model>& place, Bytes section, Args... args) {
  // Cleared first, so that an empty section or a failure leaves no model from an earlier
  // construction.
  place.reset();
  if (section.empty()) return kOk;
  auto model = std::make_shared<Model>();
  // Here 0 means failure, the reverse of the kOk convention of the functions around it.
  if (model->Construct(section, args...) == 0) {
    // A model that found no memory is no sign of a damaged database.
    const bool shortage = LastError::Get() == kErrAllocation;
    // Destroying an unconstructed model records an error, which must not be the last one.
    model.reset();
    // Caught in RECOG_CJK::Construct, which turns it into kErrAllocation.
    if (shortage) throw std::bad_alloc();
    return Fail(kErrBinding, kConstruct);
  }
  place = std::move(model);
  return kOk;
}

int Construct1_AllocMemory(const CjkModelDB& db, stGlobalParamHcr& param) {
  // A 40-byte table holds ten offsets and has no overlaid mixture model, so it cannot serve an
  // overlaid request.
  if (!db.tableIsSound || (param.Overlaid && db.tableSize == kTableSize)) {
    return Fail(kErrBinding, kConstruct);
  }
  param.LangID = db.langId;
  if (db.langId < 0) return Fail(kErrBinding, kConstruct, kErrLanguage);
  if (!db.isIntact) return Fail(kErrBinding, kConstruct);
  param.MaxCharStrokeNum = kMaxSlotStrokes;
  param.MaxStrokeNum = kMaxLineStrokes;
  param.MaxPointNum = 16384;
  // The later steps dereference Memory without a check, so this step has to succeed before they
  // run.
  param.Memory = std::make_shared<stGlobalMemoryHcr>();
  return kOk;
}

int BindLibrary(const CjkModelDB& db, stGlobalMemoryHcr& memory) {
  memory.SCRBuffer = std::make_unique<scr::WorkBuffer>();
  // Generic because it is called with two types: the prepared library, or the raw bytes of its
  // section.
  const auto bind = [&](const auto& library) {
    return SCRInterface::RecognizeInitEx(*memory.SCRBuffer, scr::kWorkBufferSize, library, 0, 0,
                                         kLargestWriteArea, kLargestWriteArea);
  };
  // A library that was refused is offered again, so that the recognizer says why.
  const int code = db.library ? bind(*db.library) : bind(db.Section(kLibrarySection));
  if (code != kOk) return code;
  // Such a library is taken, but no character could ever be read with it.
  if (!SCRInterface::HasDriver(memory.SCRBuffer->libInfo.libKind)) {
    return Fail(kErrBinding, kConstruct, scr::kNoDriver);
  }
  return kOk;
}

int Construct2_TemplateGMM(const CjkModelDB& db, stGlobalParamHcr& param) {
  if (!db.Section(kLibrarySection).empty()) {
    if (const int code = BindLibrary(db, *param.Memory)) return code;
  }
  // Points into the database, which must therefore outlive the request's use of it; LMBuf below is
  // bound the same way.
  param.SimilarChar = db.lookAlikes ? &*db.lookAlikes : nullptr;
  // For overlaid writing the mixture model comes from another section, and Construct4_LM binds it.
  if (param.Overlaid) return kOk;
  return BindModel(param.GmmModel, db.Section(kGmmSection), param.LangID, false);
}

bool ReadSegmentSection(Bytes section, stGlobalParamHcr& param) {
  ByteReader in(section);
  const auto thresholds = in.Read<SegmentThresholds>();
  std::ranges::copy(thresholds.SegThres, param.SegThres.begin());
  param.SegThres[10] = thresholds.SegThresLimit;
  param.SegThres[11] = thresholds.SegParam7;
  // Tuning is optional: it needs 16 + 128 = 144 bytes. A shorter section supplies thresholds only,
  // and the built-in weights stay.
  if (section.size() < kSegmentTuningOffset + sizeof(SegmentTuning)) return in.ok();

  const size_t mode = param.Overlaid ? 1 : 0;
  param.PathWeight = in.Seek(kSegmentTuningOffset).Read<SegmentTuning>().weights[mode];
  const size_t blocks = kSegmentTuningOffset + offsetof(SegmentTuning, blocks);
  // The blocks start at 16 + 64 = 80, after two lists of eight floats. Normal writing takes bytes
  // 80 to 111, overlaid writing 112 to 143.
  param.TuningParam = section.subspan(blocks + mode * sizeof(TuningBlock), sizeof(TuningBlock));
  return AreUsable(param.PathWeight);
}

int Construct3_Segment(const CjkModelDB& db, stGlobalParamHcr& param) {
  // Defaults go in before the section is read; the other way round they would overwrite the
  // database's weights.
  RECOG_CJK::SetSegmentParam(param);
  param.TuningParam = {};
  param.SegThres = {};
  const Bytes section = db.Section(kSegmentSection);
  if (!section.empty() && !ReadSegmentSection(section, param)) return Fail(kErrBinding, kConstruct);
  return param.Overlaid ? kOk : BindModel(param.EngJudgeModel, db.Section(kEngJudgeSection));
}

int Construct4_LM(const CjkModelDB& db, stGlobalParamHcr& param) {
  // The error was recorded in the database earlier and is reported only here. kErrBinding keeps
  // its code; any other becomes kErrGeneral, with the original as detail.
  if (const int code = db.languageModelError) {
    return Fail(code == kErrBinding ? kErrBinding : kErrGeneral, kConstruct, code);
  }
  param.Memory->LMBuf = db.charBigrams ? &*db.charBigrams : nullptr;
  param.Memory->DictStruct = db.dictionary;

  if (!param.Overlaid || db.tableSize != kOverlaidTableSize) return kOk;
  // One that starts at 0 leaves the request without a model.
  if (!db.overlaidGmmHasSize) return Fail(kErrBinding, kConstruct);
  return BindModel(param.GmmModel, db.Section(kOverlaidGmmSection), param.LangID, true);
}

}  // namespace

int RECOG_CJK::Construct(stGlobalParamHcr& param) {
  // On failure the request stays partly filled: nothing that an earlier step has set is undone.
  if (param.cjkModel == nullptr) return Fail(kErrMissing, kConstruct);
  try {
    for (const auto step :
         {Construct1_AllocMemory, Construct2_TemplateGMM, Construct3_Segment, Construct4_LM}) {
      if (const int code = step(*param.cjkModel, param)) return code;
    }
  } catch (const std::bad_alloc&) {
    return Fail(kErrAllocation, kConstruct);
  }
  return kOk;
}

void RECOG_CJK::SetSegmentParam(stGlobalParamHcr& param) {
  if (IsCjk(param.LangID)) {
    param.PathWeight = BuiltInWeights(param.LangID, param.Overlaid, param.CodeRange);
  }
}

int RECOG_CJK::LoadUserDict(Bytes blob, stGlobalParamHcr& param) {
  constexpr FunctionName kName = "RECOG_CJK::LoadDB";
  if (blob.empty()) return kOk;
  ByteReader in(blob);
  // The blob begins with a 16-bit language id, which must equal that of the request, so Construct
  // has to come first.
  if (in.I16() != param.LangID) return Fail(kErrGeneral, kName, kErrLanguageModel);
  const int code =
      lm::LoadDictRes(in.Seek(lm::kUserBlobLengthOffset).Rest(), param.Memory->DictResStruct);
  return code == kOk ? kOk : Fail(kErrGeneral, kName, code);
}

}  // namespace HWR
