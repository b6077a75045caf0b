#include "writers/cjk_database.h"

#include "writers/trailer.h"

namespace orla::tools {
namespace {

using namespace HWR;
using namespace HWR::cjk;

// A section's size is the distance to the next, and some sections are read by their size. So
// padding can only go behind one that does not mind: the first, which aligns the library.
ByteWriter Joined(const std::vector<Image>& sections) {
  ByteWriter out;
  size_t offset = (sections.size() + 1) * sizeof(uint32_t);
  for (const Image& section : sections) {
    out.U32(offset);
    offset += section.size();
  }
  out.U32(offset);
  for (const Image& section : sections) out.Array(section);
  return out;
}

Image LanguageId(int16_t id) { return ByteWriter().I16(id).Align(4).Finish(); }

Image SegmentSection(const CjkDatabase& database) {
  ByteWriter out;
  out.Write(database.thresholds).Align(kSegmentTuningOffset);
  if (database.tuning) out.Write(*database.tuning);
  return out.Finish();
}

Image LanguageModels(const CjkDatabase& database) {
  std::vector<Image> sections(kTableSize / sizeof(uint32_t) - 1);
  sections[kLanguageIdSection] = LanguageId(database.langId);
  sections[kCharBigramSection] = database.charBigrams;
  sections[kDictionarySection] = database.dictionary;
  return Joined(sections).Finish();
}

}  // namespace

Image WriteCjkDatabase(const CjkDatabase& database) {
  std::vector<Image> sections(kOverlaidGmmSection);
  sections[kInfoSection] = LanguageId(database.langId);
  sections[kLibrarySection] = database.library;
  sections[kLookAlikeSection] = database.lookAlikes;
  sections[kGmmSection] = database.gmm;
  sections[kSegmentSection] = SegmentSection(database);
  sections[kEngJudgeSection] = database.engJudge;
  sections[kLanguageSection] = LanguageModels(database);
  if (!database.overlaidGmm.empty()) sections.push_back(database.overlaidGmm);

  ByteWriter out = Joined(sections);
  WriteTrailer(out, database.version);
  return out.Finish();
}

}  // namespace orla::tools
