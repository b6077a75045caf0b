#include "eur/decoder/db/hwr_db.h"

#include <limits>

namespace HWR {

using decoder::ModelKind;

namespace {

uint32_t VersionAndIdWord(Bytes bytes) { return ByteReader(bytes).Seek(8).U32(); }

bool IsKnownPayload(ComponentID id) {
  using enum ComponentID;
  return IsAnyOf(id, kConfigText, kHmmSet, kRecurrentNet, kBottleneck, kProbTables, kLexTree,
                 kNGram, kLookAhead);
}

// Each layer of a bottleneck divides by its fixed-point scale. The rest of the network is checked
// where the acoustic model reads it, since a bottleneck that no model uses is never read.
bool HasScales(Bytes bottleneck) {
  ByteReader in(bottleneck);
  const int32_t hiddenScale = in.Skip(decoder::kComponentHeaderSize + 4).I32();
  const int32_t outputScale = in.Skip(8).I32();
  return in.ok() && hiddenScale != 0 && outputScale != 0;
}

}  // namespace

int64_t DBInfo::GetBufferSize(Bytes bytes) {
  if (bytes.size() < decoder::kComponentHeaderSize) return 0;
  const int64_t size = ByteReader(bytes).I64();
  const bool valid =
      InRange(size, decoder::kComponentHeaderSize, std::numeric_limits<int32_t>::max());
  return valid ? size : 0;
}

ComponentID DBInfo::GetBufferCID(Bytes bytes) {
  if (bytes.size() < decoder::kComponentHeaderSize) return ComponentID::kInvalid;
  return static_cast<ComponentID>(VersionAndIdWord(bytes) >> 24);
}

uint32_t DBInfo::GetBufferVersion(Bytes bytes) { return VersionAndIdWord(bytes) & 0xFFFFFF; }

std::optional<Bytes> DBInfo::LoadFromBuffer(Bytes bytes) {
  const auto info = decoder::ComponentAt(bytes, ComponentID::kInfo);
  if (!info || info->size() < decoder::kComponentHeaderSize + sizeof(uint32_t)) return std::nullopt;
  return info;
}

std::optional<Bytes> decoder::ComponentAt(Bytes bytes, ComponentID id) {
  const int64_t size = DBInfo::GetBufferSize(bytes);
  if (size == 0 || size > std::ssize(bytes) || DBInfo::GetBufferCID(bytes) != id) {
    return std::nullopt;
  }
  return bytes.first(size);
}

uint32_t decoder::RelocatedFlag(Bytes infoComponent) {
  return ByteReader(infoComponent).Seek(kComponentHeaderSize).U32();
}

bool HwrDB::mapToBuffer(Bytes buffer) {
  unmap();
  if (MapHeaderAndComponents(buffer)) type_ = validateType();
  if (type_ == ModelKind::kNone) unmap();
  return type_ != ModelKind::kNone;
}

bool HwrDB::MapHeaderAndComponents(Bytes buffer) {
  ByteReader in(buffer);
  const int32_t languageAt = in.I32();
  const int32_t firstAt = in.I32();
  langId_ = in.Seek(languageAt).I16();
  const Bytes chain = in.Seek(firstAt).Rest();
  if (!in.ok() || IsCjk(langId_)) return false;
  if (firstAt > languageAt && languageAt != decoder::kLanguageRecordOffset) return false;

  // A set flag says that the offsets were turned into some other process's addresses.
  const auto info = DBInfo::LoadFromBuffer(chain);
  if (!info || decoder::RelocatedFlag(*info) != 0) return false;
  components_[ComponentID::kInfo] = *info;
  return MapComponents(chain.subspan(info->size()));
}

bool HwrDB::MapComponents(Bytes chain) {
  while (chain.size() >= decoder::kComponentHeaderSize) {
    const ComponentID id = DBInfo::GetBufferCID(chain);
    if (id == ComponentID::kEndMark) break;
    const auto component = decoder::ComponentAt(chain, id);
    if (!component) return false;
    // Every bottleneck needs its scales, the ones that a later one replaces and those of a
    // database whose model does not use one included.
    if (id == ComponentID::kBottleneck && !HasScales(*component)) return false;
    if (IsKnownPayload(id)) components_[id] = *component;
    chain = chain.subspan(component->size());
  }
  return true;
}

ModelKind HwrDB::validateType() const {
  using enum ComponentID;
  const auto has = [this](auto... ids) { return (components_.contains(ids) && ...); };
  const bool hasHmms = has(kHmmSet, kProbTables);
  if (!has(kInfo, kConfigText, kNGram, kLookAhead, kLexTree) || hasHmms == has(kRecurrentNet)) {
    return ModelKind::kNone;
  }
  return hasHmms ? ModelKind::kHmm : ModelKind::kRecurrent;
}

Bytes HwrDB::getMappedType(ComponentID id) const {
  const auto found = components_.find(id);
  return found == components_.end() ? Bytes() : found->second;
}

}  // namespace HWR
