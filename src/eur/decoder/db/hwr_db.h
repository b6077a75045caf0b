// Finds the components of a European database. It copies nothing and writes nothing; apart from
// the scales of the bottleneck networks, what the components hold is checked by EurModelDB.
#pragma once

#include <map>
#include <optional>

#include "core/byte_reader.h"
#include "core/language.h"
#include "eur/decoder/db/db_format.h"

namespace HWR {

// Reads component headers. Each function takes the bytes from a component's start onwards.
class DBInfo {
 public:
  // 0 when the size is invalid or the header is cut short.
  static int64_t GetBufferSize(Bytes bytes);
  static ComponentID GetBufferCID(Bytes bytes);
  static uint32_t GetBufferVersion(Bytes bytes);

  // The info component that the bytes begin with.
  static std::optional<Bytes> LoadFromBuffer(Bytes bytes);
};

namespace decoder {

// The whole component that the bytes begin with, when it has this id and fits them.
std::optional<Bytes> ComponentAt(Bytes bytes, ComponentID id);

// 0 in every stored database; a user vocabulary gets 1 from InitUserVoc().
uint32_t RelocatedFlag(Bytes infoComponent);

enum class ModelKind : uint32_t { kNone = 0, kHmm = 1, kRecurrent = 2 };

}  // namespace decoder

class HwrDB {
 public:
  // False, with nothing mapped, unless the buffer holds the components of one kind of model.
  bool mapToBuffer(Bytes buffer);
  void unmap() { *this = {}; }
  void detach() { unmap(); }  // the same, since mapping leaves no trace in the buffer

  decoder::ModelKind type() const { return type_; }
  decoder::ModelKind validateType() const;
  int16_t getLangID() const { return langId_; }
  static constexpr uint16_t getRange() { return 543; }

  // The whole component, header included; empty when there is none.
  Bytes getMappedType(ComponentID id) const;

 private:
  bool MapHeaderAndComponents(Bytes buffer);
  bool MapComponents(Bytes chain);

  decoder::ModelKind type_ = decoder::ModelKind::kNone;
  int16_t langId_ = kLangNone;
  std::map<ComponentID, Bytes> components_;
};

}  // namespace HWR
