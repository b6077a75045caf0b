#include <new>

#include "core/error.h"
#include "eur/decoder/db/model_db.h"
#include "eur/decoder/db/user_vocabulary.h"
#include "eur/decoder/dec_mod.h"
#include "eur/recog/recog_eur.h"

namespace HWR {
namespace {

constexpr int kErrUnknown = 2;
constexpr int kErrLanguageModel = 7;
constexpr int kErrWordList = 9;
constexpr int kErrVocabularySize = 15;

int CodeOfBuildError(int error) {
  switch (error) {
    case UserDict::kNoWordList:
    case UserDict::kBadWordList:
    case UserDict::kNoNewWord:
      return kErrWordList;
    case UserDict::kTreeTooLarge:
      return kErrVocabularySize;
    case UserDict::kBadDefaultLmId:
      return kErrLanguageModel;
    default:
      return kErrUnknown;
  }
}

}  // namespace

int RECOG_EUR::LoadDB(Bytes database, int language, bool isMain,
                      std::shared_ptr<const EurModelDB>& out) {
  constexpr FunctionName kName = "TextDBImpl::Construct";
  auto model = EurModelDB::Open(database);
  if (!model) return Fail(kErrBinding, kName);
  const int stored = model->getLangID();
  if (isMain ? stored != language : !IsAnyOf(stored, kLangEnglishUs, kLangEnglishUk)) {
    return Fail(kErrLanguage, kName);
  }
  // Every request prepares a decoder over the database, as here. One that no decoder takes, such
  // as one whose settings no search can run on, would fail them all, whatever the ink. The user
  // vocabulary is left out: it is compiled against a database that was taken.
  const StopSignal stop;  // outlives the decoder, which points at it
  DecMod decoder;
  if (CreateDecodeClassInstance(*model, {.codeRange = EurModelDB::getRange(), .stop = stop},
                                decoder) != kOk) {
    if (LastError::Get() == kErrAllocation) throw std::bad_alloc();
    return kErrBinding;
  }
  out = std::move(model);
  return kOk;
}

int RECOG_EUR::DestroyDB(std::shared_ptr<const EurModelDB>& model) {
  if (!model) return Fail(kErrBinding, "TextDBImpl::HwrDestroyDB");
  model.reset();
  return kOk;
}

int RECOG_EUR::InitGlobalConstraints(stGlobalParamHcr& param) {
  constexpr FunctionName kName = "RECOG_EUR::Construct";
  ByteReader in(param.DBData);
  const uint32_t languageAt = in.U32();
  const uint32_t firstComponentAt = in.U32();
  const int16_t language = in.Seek(languageAt).I16();
  if (!in.ok() || (firstComponentAt > languageAt && languageAt != decoder::kLanguageRecordOffset)) {
    return Fail(kErrGeneral, kName, kErrBinding);
  }
  param.LangID = language;
  if (language < 0) return Fail(kErrGeneral, kName, kErrLanguage);

  param.MaxCharStrokeNum = 16;
  param.MaxStrokeNum = 512;
  param.MaxPointNum = 16384;
  return kOk;
}

int RECOG_EUR::LoadUserDB(const EurModelDB& model, std::u16string_view words, Image& out) {
  // No request could ever use the vocabulary.
  if (!model.StoredOptions().AreUsable()) {
    return Fail(kErrGeneral, "ResetHmmForUserDic", kErrBinding);
  }
  UserDict dictionary;
  const int size = dictionary.CreateUrTree(model, words);
  if (size <= 0) return CodeOfBuildError(size);

  Image vocabulary(static_cast<size_t>(size));
  if (dictionary.WriteCompact(vocabulary) != size) return kErrNotConstructed;
  if (InitUserVoc(vocabulary) != 0) return kErrBinding;
  out = std::move(vocabulary);
  return kOk;
}

}  // namespace HWR
