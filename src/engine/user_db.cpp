#include "engine/user_db.h"

#include <string>

#include "engine/boundary.h"
#include "engine/db_file.h"
#include "engine/text_db.h"

namespace HWR {

class UserDBImpl {
 public:
  Image image;
};

namespace {

constexpr FunctionName kConstruct = "UserDB::Construct";

// PENDING(user dictionaries): lead wires this.
std::optional<Image> Compile(const TextDBImpl&, std::u16string_view) { return {}; }
bool IsSound(Bytes, int) { return true; }

}  // namespace

Bytes engine::UserImageAt(const char*, int) { return {}; }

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
