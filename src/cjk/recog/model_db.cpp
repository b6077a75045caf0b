#include "cjk/recog/model_db.h"

#include <limits>

#include "cjk/lm/dictionary/dict_lib.h"

namespace HWR {
namespace {

using namespace cjk;

// False when the table or one of its sections leaves the image.
bool ReadSections(Bytes image, std::span<Bytes> sections) {
  ByteReader in(image);
  const auto offsets = in.Array<uint32_t>(std::ssize(sections) + 1);
  for (size_t i = 0; i < sections.size() && in.ok(); ++i) {
    if (offsets[i] != 0 && offsets[i + 1] > offsets[i]) {
      sections[i] = in.Seek(offsets[i]).Take(offsets[i + 1] - offsets[i]);
    }
  }
  return in.ok();
}

// Whether the section ends beyond its start, even where it starts at 0 and so counts as absent.
bool HasPositiveSize(Bytes image, int section) {
  ByteReader in(image);
  const uint32_t start = in.Seek(section * sizeof(uint32_t)).U32();
  return in.U32() > start && in.ok();
}

// It stands right behind the table, whether or not a section is said to be there.
std::optional<int16_t> LanguageOf(Bytes image) {
  ByteReader in(image);
  const int16_t id = in.Seek(in.U32()).I16();
  return in.ok() ? std::optional(id) : std::nullopt;
}

bool HoldsItsLength(Bytes blob) {
  ByteReader in(blob);
  return in.Skip(in.U32()).ok();
}

}  // namespace

CjkModelDB::CjkModelDB(Bytes image) {
  isIntact = ReadTable(image);
  if (!isIntact) return;

  if (KQW_RECOG_LIB_INFO info;
      SCRRecog::PrepareRecogLibrary(Section(kLibrarySection), info) == scr::kDone) {
    library = info;
  }
  lookAlikes = SimilarCharTable::Open(Section(kLookAlikeSection));
  if (!Section(kLanguageSection).empty()) {
    languageModelError = ReadLanguageModels(Section(kLanguageSection));
  }
}

bool CjkModelDB::ReadTable(Bytes image) {
  tableSize = ByteReader(image).U32();
  const bool hasOverlaid = tableSize == kOverlaidTableSize;
  const auto language = LanguageOf(image);
  tableIsSound =
      language && (!HasPositiveSize(image, kInfoSection) || hasOverlaid || tableSize == kTableSize);
  if (!tableIsSound) return false;
  langId = *language;
  overlaidGmmHasSize = hasOverlaid && HasPositiveSize(image, kOverlaidGmmSection);
  if (!ReadSections(image,
                    std::span(sections_).first(kOverlaidGmmSection + (hasOverlaid ? 1 : 0)))) {
    return false;
  }
  const size_t lookAlikeCount =
      Section(kLookAlikeSection).size() / sizeof(SimilarCharTable::Record);
  return lookAlikeCount <= std::numeric_limits<int16_t>::max();
}

// The table's size and language are tested first: they refuse the models whatever follows.
int CjkModelDB::ReadLanguageModels(Bytes section) {
  if (HasPositiveSize(section, kLanguageIdSection) && ByteReader(section).U32() != kTableSize) {
    return kErrLanguageModel;
  }
  const auto language = LanguageOf(section);
  if (!language) return kErrBinding;
  if (*language != langId) return kErrLanguageModel;
  std::array<Bytes, kLaterDictionarySection + 1> parts;
  if (!ReadSections(section, parts)) return kErrBinding;

  if (!parts[kCharBigramSection].empty()) {
    LMTool::LoadLM(parts[kCharBigramSection], &charBigrams);
    if (!charBigrams) return kErrLanguageModel;
  }
  for (const Bytes blob : {parts[kDictionarySection], parts[kLaterDictionarySection]}) {
    if (blob.empty()) continue;
    if (!HoldsItsLength(blob)) return kErrBinding;
    if (const int code = lm::LoadDict(blob, dictionary)) return code;
  }
  return kOk;
}

}  // namespace HWR
