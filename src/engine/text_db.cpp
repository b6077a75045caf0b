#include "engine/text_db.h"

#include <new>

#include "cjk/lm/dictionary/dict_lib.h"
#include "cjk/recog/db_format.h"
#include "cjk/recog/model_db.h"
#include "engine/boundary.h"
#include "engine/db_file.h"
#include "engine/recognizers.h"
#include "eur/recog/recog_eur.h"

namespace HWR {
namespace {

constexpr FunctionName kConstruct = "TextDB::Construct";
constexpr FunctionName kImplConstruct = "TextDBImpl::Construct";

int Adopt(std::unique_ptr<TextDBImpl>& place, std::unique_ptr<TextDBImpl> db, short type,
          int index) {
  if (!db->Construct(type, index)) return kErrGeneral;
  place = std::move(db);
  return kOk;
}

template <typename T>
T Unconstructed(T marker) {
  return Fail(kErrNotConstructed, "TextDB", marker);
}

}  // namespace

bool TextDBImpl::Construct(int16_t type, int index) {
  if (index > 1) return Fail(kErrFile, kImplConstruct, false);
  if (RawData.size() < engine::kVersionSize) return Fail(kErrLanguage, kImplConstruct, false);
  Type = type;
  if (!IsCjk(type)) {
    if (RECOG_EUR::LoadDB(RawData, type, index == 0, eurModel) != kOk) return false;
  } else {
    // Requests take the road of the language that the image states; a European image would send a
    // CJK code down a road that reads nothing. What states no language is left to the binding.
    if (const auto own = OwnLanguage(); own && *own < kLangLimit && !IsCjk(*own)) {
      return Fail(kErrLanguage, kImplConstruct, false);
    }
    cjkModel = std::make_shared<CjkModelDB>(RawData);
  }
  // Every request over a main database binds it afresh, so one that cannot be bound would fail
  // them all, whatever the ink. A CJK image is tried whatever the index, since a caller may still
  // make it the main database of an engine.
  return (index != 0 && !IsCjk(type)) || CanBeBound();
}

bool TextDBImpl::CanBeBound() const {
  const auto& recognizers = engine::Recognizers::Real();
  std::unique_ptr<stGlobalParamHcr> trial;
  const int code = Bind(recognizers, false, trial);
  if (code == kOk) return true;
  if (code == kErrAllocation) throw std::bad_alloc();  // which is not the database's fault
  // The binding records 1 for language models that it refuses; their own code tells the caller why.
  if (code == cjk::kErrLanguageModel || code == lm::kErrDictionary) LastError::Set(code);
  if (!HasOverlaidModel()) return false;

  // A Chinese database may serve only overlaid writing, whose binding reads other sections. It is
  // refused for the refusal that the other modes met.
  const SavedError refusal;
  const int overlaid = Bind(recognizers, true, trial);
  if (overlaid == kOk) return true;
  if (overlaid == kErrAllocation) throw std::bad_alloc();
  refusal.Restore();
  return false;
}

bool TextDBImpl::HasOverlaidModel() const {
  const auto own = OwnLanguage();
  return cjkModel != nullptr && own && IsChinese(*own) &&
         cjkModel->tableSize == cjk::kOverlaidTableSize && cjkModel->overlaidGmmHasSize;
}

std::optional<uint16_t> TextDBImpl::OwnLanguage() const {
  ByteReader in(RawData);
  const uint16_t id = in.Seek(in.I32()).U16();
  return in.ok() ? std::optional(id) : std::nullopt;
}

void TextDBImpl::AttachTo(stGlobalParamHcr& param) const {
  param.DBData = RawData;
  param.cjkModel = cjkModel.get();
  param.eurModel = eurModel.get();
  param.TextStart = true;
}

int TextDBImpl::Bind(const engine::Recognizers& recognizers, bool overlaid,
                     std::unique_ptr<stGlobalParamHcr>& out) const {
  out.reset();
  const auto language = OwnLanguage();
  if (!language || *language >= kLangLimit || (overlaid && !IsChinese(*language))) {
    return Fail(kErrBinding, "HwrLoadEnvironment", kErrLanguage);
  }

  auto param = std::make_unique<stGlobalParamHcr>();
  AttachTo(*param);
  param->LangID = static_cast<int16_t>(*language);
  param->Overlaid = overlaid;
  if (const int code = recognizers.Bind(*param)) return code;
  out = std::move(param);
  return kOk;
}

TextDB::TextDB() = default;

TextDB::~TextDB() {
  if (!impl_) RecordError(kErrNotConstructed, "TextDB");
}

int TextDB::Construct(const char* path, short type, int index) {
  if (impl_) return Fail(kErrConstructed, kConstruct, kErrGeneral);
  return engine::Guarded(kConstruct, [&] {
    Image image;
    if (const int code = engine::ReadWholeFile(path, kConstruct, image)) return code;
    return Adopt(impl_, std::make_unique<TextDBImpl>(std::move(image)), type, index);
  });
}

int TextDB::Construct(const unsigned char* data, unsigned int size, short type, int index) {
  if (impl_) return Fail(kErrConstructed, kConstruct, kErrGeneral);
  const Bytes image = std::as_bytes(std::span(data, data != nullptr ? size : 0));
  return engine::Guarded(
      kConstruct, [&] { return Adopt(impl_, std::make_unique<TextDBImpl>(image), type, index); });
}

const unsigned char* TextDB::GetRawData() const {
  if (!impl_) return Unconstructed(nullptr);
  return reinterpret_cast<const unsigned char*>(impl_->RawData.data());
}

uint64_t TextDB::GetRawDataSize() const { return impl_ ? impl_->RawData.size() : Unconstructed(0); }

short TextDB::GetType() const { return impl_ ? impl_->Type : Unconstructed<short>(kLangNone); }

int64_t TextDB::GetVersion() const {
  return impl_ ? engine::VersionOf(impl_->RawData) : Unconstructed(0);
}

}  // namespace HWR
