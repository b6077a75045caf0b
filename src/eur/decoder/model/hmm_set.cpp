/*
 * Reads a set of hidden Markov models and checks it before an HmmSet is built. LoadHmmSetAPK()
 * reads the counts first, because ReadModel() tests each model against them, and one bad model
 * rejects the whole set. Characters and topologies are appended together, so one id serves both
 * lists and also indexes the pair matrix.
 */
#include "eur/decoder/model/hmm_set.h"

#include <algorithm>

#include "core/language.h"

namespace HWR {

namespace {

// The order matters: {67, 68} bars 68 after 67 and says nothing of 67 after 68.
struct ModelPair {
  uint8_t first;
  uint8_t second;
};

// Models that cannot meet across a word boundary. Both lists are partial.
constexpr ModelPair kDevanagariPairs[] = {{67, 67},  {67, 68},   {67, 69},   {67, 118},
                                          {67, 119}, {225, 129}, {225, 130}, {225, 131}};
constexpr ModelPair kArabicPairs[] = {{15, 18}, {15, 24},   {15, 28},   {15, 32},
                                      {15, 36}, {115, 105}, {115, 109}, {115, 117}};

std::span<const ModelPair> ForbiddenPairs(int langId) {
  if (IsDevanagari(langId)) return kDevanagariPairs;
  if (langId == kLangArabic) return kArabicPairs;
  return {};
}

// The floating-point mixtures that the tables were made from. Scoring never reads them.
bool HasSoundStateTable(Bytes component, int64_t offset, int stateCount) {
  constexpr int64_t kMixtureSize = 24;
  // A negative offset means that the component has no such table, which is accepted.
  if (offset < 0) return true;
  ByteReader table(component);
  ByteReader lists(component);
  table.Seek(offset);
  for (int state = 0; state < stateCount && table.ok(); ++state) {
    const int64_t mixtures = table.I32();
    // A record is 16 bytes: the count, 4 bytes passed over, then the offset of its list. The list
    // itself is skipped, not read, to see that it fits.
    lists.Seek(table.Skip(4).I64()).Skip(mixtures * kMixtureSize);
  }
  return table.ok() && lists.ok();
}

bool ReadModel(ByteReader in, DBHmmSet& set) {
  decoder::CharacterModel model;
  model.name = decoder::TextIn(in.Take(decoder::kModelNameSize));
  const int stateCount = in.U8();
  model.code = in.U16();
  const int slotCount = in.U8();
  model.classMask = in.U8();
  // The stored count includes the entry and exit states. A count of 5 leaves 3 emitting states and
  // 2 x 3 + 2 = 8 transitions, the last two being entry and exit.
  const int emitting = stateCount - 2;
  const auto slots = in.Array<int16_t>(slotCount);
  const auto transitions = in.Array<float>(2 * emitting + 2);
  if (!in.ok() || emitting < 1 || stateCount > set.maxStateCount || slotCount <= emitting) {
    return false;
  }
  const auto isState = [&](int id) { return id >= 0 && id < set.stateCount; };
  // Slot 0 is kept but not checked, so that emitting state s finds its id at index s.
  if (!std::ranges::all_of(slots.subspan(1, emitting).Values(), isState)) return false;

  set.models.push_back(std::move(model));
  set.hmms.push_back({slots.subspan(0, emitting + 1).ToVector(), transitions.ToVector()});
  return true;
}

}  // namespace

std::optional<DBHmmSet> LoadHmmSetAPK(Bytes component) {
  ByteReader in(component);
  DBHmmSet set;
  set.stateCount = in.Skip(decoder::kComponentHeaderSize + 8).I32();
  const int64_t stateTableAt = in.I64();
  set.maxStateCount = in.I32();
  const int32_t modelCount = in.I32();
  const auto modelOffsets = in.Seek(in.I64()).Array<int64_t>(modelCount);
  if (!in.ok() || !InRange(modelCount, 1, decoder::kMaxModels) ||
      !HasSoundStateTable(component, stateTableAt, set.stateCount)) {
    return std::nullopt;
  }

  for (const int64_t offset : modelOffsets.Values()) {
    if (!ReadModel(ByteReader(component).Seek(offset), set)) return std::nullopt;
  }
  // The search sizes its instances by this, and no model's count is wider than a byte.
  set.maxStateCount = std::min(set.maxStateCount, 255);
  return set;
}

HmmSet::HmmSet(DBHmmSet set, const ProbTableState& scorer)
    : AMBase(std::move(set.models)),
      stateCount_(set.stateCount),
      maxStateCount_(set.maxStateCount),
      hmms_(std::move(set.hmms)),
      scorer_(scorer) {}

// An apostrophe has the comma's shape, and shares its model.
int HmmSet::GetIdByCode(char16_t code) const {
  return AMBase::GetIdByCode(code == u'\'' ? u',' : code);
}

void HmmSet::SetConnect(decoder::PairMatrix& matrix, int langId) const {
  AMBase::SetConnect(matrix, langId);
  for (const auto [first, second] : ForbiddenPairs(langId)) {
    // Without both tests an absent id would hit another pair: with 100 models, {67, 118} gives
    // 6,818, which is model 68 before model 18.
    if (Has(first) && Has(second)) matrix[first * GetModelNum() + second] = 0;
  }
}

}  // namespace HWR
