// A database image with the checked model that every request over it shares.
#pragma once

#include <memory>
#include <optional>

#include "core/byte_writer.h"
#include "core/request_state.h"
#include "orla/text_db.h"  // IWYU pragma: export

namespace HWR {
namespace engine {
class Recognizers;
}

class TextDBImpl {
 public:
  // Null for a null database, and for one that was never constructed.
  static const TextDBImpl* Of(const TextDB* db) {
    return db != nullptr ? db->impl_.get() : nullptr;
  }

  explicit TextDBImpl(Bytes borrowed) : RawData(borrowed) {}
  explicit TextDBImpl(Image image) : owned_(std::move(image)), RawData(owned_) {}

  // False, with the error recorded, when the image is refused.
  bool Construct(int16_t type, int index);

  // The language id that the image stores for itself; nothing when its offset leaves the image.
  std::optional<uint16_t> OwnLanguage() const;

  // Points a request at this database.
  void AttachTo(stGlobalParamHcr& param) const;
  // Binds a new request state to this database, as the engine of every request does: kOk and the
  // state, or the binder's code and no state.
  int Bind(const engine::Recognizers& recognizers, bool overlaid,
           std::unique_ptr<stGlobalParamHcr>& out) const;

 private:
  // Whether a request can bind this as its main database in some mode; false with the record of
  // the refusal. Throws std::bad_alloc when memory runs out on the way.
  bool CanBeBound() const;
  // A Chinese image with a segmentation model for overlaid writing.
  bool HasOverlaidModel() const;

  Image owned_;

 public:
  const Bytes RawData;
  int16_t Type = kLangNone;  // the language id that the client asked for
  std::shared_ptr<const CjkModelDB> cjkModel;
  std::shared_ptr<const EurModelDB> eurModel;
};

}  // namespace HWR
