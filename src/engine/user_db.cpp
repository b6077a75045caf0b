#include "engine/user_db.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "cjk/lm/dictionary/user_dictionary.h"
#include "engine/boundary.h"
#include "engine/db_file.h"
#include "engine/text_db.h"
#include "eur/decoder/db/hwr_db.h"
#include "eur/recog/recog_eur.h"

namespace HWR {

class UserDBImpl {
 public:
  Image image;
};

namespace {

constexpr FunctionName kConstruct = "UserDB::Construct";

// A CJK request takes the words only under the id that the database stores for itself, which is not
// always that of the language code it was chosen for (zh_HK over a zh_TW database, say).
std::optional<Image> Compile(const TextDBImpl& db, std::u16string_view words) {
  if (IsCjk(db.Type)) {
    const auto own = static_cast<int16_t>(db.OwnLanguage().value_or(db.Type));
    return lm::CompileUserDictionary(words, own);
  }
  Image image;
  if (RECOG_EUR::LoadUserDB(*db.eurModel, words, image) != kOk) return std::nullopt;
  return image;
}

// A European vocabulary is three components, each of which states its own size. Nothing is read at
// or beyond `limit`; 0 when they do not fit below it.
size_t StatedVocabularySize(const std::byte* start, size_t limit) {
  size_t size = 0;
  for (int component = 0; component < 3; ++component) {
    const Bytes header(start + size, std::min<size_t>(decoder::kComponentHeaderSize, limit - size));
    const auto own = static_cast<size_t>(DBInfo::GetBufferSize(header));
    if (own == 0 || own > limit - size) return 0;
    size += own;
  }
  return size;
}

// Whether a vocabulary fits its database is seen when a request attaches it.
bool IsSound(Bytes image, int langId) {
  return IsCjk(langId) ? lm::IsSoundUserDictionary(image)
                       : StatedVocabularySize(image.data(), image.size()) > 0;
}

}  // namespace

Bytes engine::UserImageAt(const char* start, int langId) {
  if (start == nullptr) return {};
  const auto* bytes = reinterpret_cast<const std::byte*>(start);
  return {bytes, IsCjk(langId) ? lm::StatedUserDictionarySize({bytes, lm::kUserBlobHeadSize})
                               : StatedVocabularySize(bytes, SIZE_MAX)};
}

UserDB::UserDB() = default;

UserDB::~UserDB() {
  if (!impl_) RecordError(kErrNotConstructed, "UserDB");
}

int UserDB::Construct(TextDB* db, const unsigned short* words, unsigned int length) {
  if (impl_) return Fail(kErrConstructed, kConstruct, kErrGeneral);
  const TextDBImpl* database = TextDBImpl::Of(db);
  if (database == nullptr || words == nullptr || length == 0) {
    return Fail(kErrFile, "UserDBImpl::Construct", kErrGeneral);
  }
  return engine::Guarded(kConstruct, [&] {
    auto image = Compile(*database, std::u16string(words, words + length));
    if (!image) return kErrGeneral;
    impl_ = std::make_unique<UserDBImpl>(UserDBImpl{std::move(*image)});
    return kOk;
  });
}

int UserDB::Construct(const char* path, int type) {
  if (impl_) return Fail(kErrConstructed, kConstruct, kErrGeneral);
  return engine::Guarded(kConstruct, [&] {
    auto db = std::make_unique<UserDBImpl>();
    if (const int code = engine::ReadWholeFile(path, kConstruct, db->image)) return code;
    if (!IsSound(db->image, type)) return Fail(kErrBinding, kConstruct, kErrGeneral);
    impl_ = std::move(db);
    return kOk;
  });
}

uint64_t UserDB::GetUserDBSize() const {
  return impl_ ? impl_->image.size() : Fail(kErrNotConstructed, "UserDB", 0);
}

const char* UserDB::GetUserDB() const {
  if (!impl_) return Fail(kErrNotConstructed, "UserDB", nullptr);
  return reinterpret_cast<const char*>(impl_->image.data());
}

}  // namespace HWR
