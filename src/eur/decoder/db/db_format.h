// The vocabulary of the European database format, shared by its readers and writers. A file is a
// chain of components; every offset stored in a component counts from that component's first byte.
#pragma once

#include <array>
#include <cstdint>

#include "core/byte_writer.h"

namespace HWR {

enum class ComponentID : uint8_t {
  kInfo = 0,
  kConfigText = 1,
  kHmmSet = 32,
  kRecurrentNet = 33,
  kBottleneck = 34,
  kProbTables = 35,
  kLexTree = 64,
  kNGram = 96,
  kLookAhead = 97,
  kInvalid = 240,
  kEndMark = 255,
};

// Language-model scores are stored as indexes into this table, and are added as indexes.
struct NGQTable {
  static constexpr uint8_t kImpossible = 0;
  static constexpr uint8_t kUnlikely = 1;

  std::array<float, 256> scores{};
  uint32_t reserved = 0;
  uint8_t zeroIndex = 0;  // the index of a certain event
  std::array<uint8_t, 3> padding{};

  // The index of the product of two probabilities. It wraps: models are built so that it need not.
  constexpr uint8_t Combine(uint8_t a, uint8_t b) const {
    if (a == kImpossible || b == kImpossible) return kImpossible;
    if (a == kUnlikely || b == kUnlikely) return kUnlikely;
    return static_cast<uint8_t>(a + b - zeroIndex);
  }
};
static_assert(sizeof(NGQTable) == 1032);

namespace decoder {

inline constexpr int kLanguageRecordOffset = 40;
inline constexpr int kComponentHeaderSize = 12;  // u64 size, then a version and id word
inline constexpr int kInfoComponentSize = 24;

constexpr uint32_t VersionAndId(ComponentID id) { return static_cast<uint32_t>(id) << 24; }

// Writes a component header whose size FinishComponent() fills in.
inline ByteWriter StartComponent(ComponentID id) {
  ByteWriter out;
  out.Write<uint64_t>(0).U32(VersionAndId(id));
  return out;
}

inline Image FinishComponent(ByteWriter& out) {
  out.Patch<uint64_t>(0, out.Size());
  return out.Finish();
}

inline Image InfoComponent() {
  ByteWriter out = StartComponent(ComponentID::kInfo);
  return FinishComponent(out.Zeros(kInfoComponentSize - kComponentHeaderSize));
}

inline Image EndMarkComponent() {
  ByteWriter out = StartComponent(ComponentID::kEndMark);
  return FinishComponent(out);
}

// Model bytes of a tree node that name no character model.
inline constexpr uint8_t kJunctionNode = 253;  // joins the words of a phrase
inline constexpr uint8_t kPassThroughNode = 254;
inline constexpr uint8_t kTerminalNode = 255;

// One node of a lexical tree.
struct NodeWord {
  static constexpr uint32_t kAllCapitals = 1U << 8;
  static constexpr uint32_t kAllCapitalsValue = 1U << 9;
  static constexpr uint32_t kSingleSuccessor = 1U << 10;
  static constexpr int kSuccessorShift = 11;

  uint32_t bits = 0;

  // A model id or one of the bytes above; on a word-end node, the word's quantised score.
  constexpr uint8_t ModelByte() const { return static_cast<uint8_t>(bits); }
  // Whether an instance of this type may go on into the node in capitals.
  constexpr bool AllowsAllCapitalsFrom(int instanceType) const {
    return (bits & kAllCapitals) != 0 && instanceType == ((bits & kAllCapitalsValue) != 0 ? 1 : 0);
  }
  constexpr bool HasSingleSuccessor() const { return (bits & kSingleSuccessor) != 0; }
  // The one successor, or else where the node's successor list starts.
  constexpr int SuccessorField() const { return static_cast<int>(bits >> kSuccessorShift); }
};

// The first word of a successor list holds the list's length above the first successor.
inline constexpr int kListLengthShift = 24;
inline constexpr uint32_t kListedNodeMask = (1U << kListLengthShift) - 1;

inline constexpr int kMaxModels = 256;
inline constexpr int kModelNameSize = 3;

// The shape of the quantised Gaussian tables.
inline constexpr int kFeatureDim = 40;
inline constexpr int kFeatureLevels = 64;
inline constexpr int kGaussiansPerDim = 100;
inline constexpr int kProbEntriesPerDim = kFeatureLevels * kGaussiansPerDim;

// The layers of a recurrent network. Some kinds have several numbers.
enum class LayerType : int32_t {
  kNone = 0,
  kConstant = 1,
  kInput = 2,
  kLogistic = 3,
  kLogisticAlias = 4,
  kLstm = 5,
  kStack = 6,
  kTanh = 7,
  kConcat = 8,
  kLogSoftmax = 9,
  kLogSoftmaxAlias1 = 10,
  kLogSoftmaxAlias2 = 11,
  kGru = 12,
};

}  // namespace decoder
}  // namespace HWR
