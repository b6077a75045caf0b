// The template classifier for one isolated character.
#pragma once

#include <cstdint>

#include "orla/export.h"

// Only declared here: a caller outside the library has no parameter set to give, and
// RecognizeOneCharacter answers a null one with 0, recording
// (14, "SCRRecog::RecognizeOneCharacter").
namespace HWR {
struct KQW_GLOBAL_PARAMETER_SET;
struct KQW_RECOG_LIB_INFO;
}  // namespace HWR

// A coarse search picks the clusters nearest to the character's feature vector, and a fine search
// ranks the classes of their templates. One object serves one recognition at a time.
class ORLA_API SingleCharRecognizer {
 public:
  SingleCharRecognizer();
  virtual ~SingleCharRecognizer();

  // Writes the ranked codes into the parameter set. Returns 100, or less than 1 on failure.
  //
  // `ink` holds `pointNum` byte pairs, marks included; more than 1,024 are thinned in place.
  // `slant` is in degrees, -45 to 45. Only the `assignedCodes` take part, unless there are none
  // (count -1 or 0) or more than a quarter of the library's classes.
  int RecognizeOneCharacter(HWR::KQW_GLOBAL_PARAMETER_SET* parameters, unsigned char* ink,
                            int pointNum, short slant, int assignedNum,
                            const unsigned short* assignedCodes);

  // An index of `value` in a table sorted upward; -100 when it is absent. -10, recording nothing,
  // for a null table or a `length` outside 1 to 65,535: a table of more than 65,535 entries is
  // refused, not searched.
  static int GetIndexInTable(unsigned short value, const unsigned short* table, int length);

 private:
  struct Search;

  int initParam(HWR::KQW_GLOBAL_PARAMETER_SET& parameters);
  int recogOneCharPreproc(Search& search);
  int findCandidateModels(Search& search) const;
  void findCandidateInTree(Search& search) const;
  int findCandidateModelsFromAssignedCharSet(Search& search) const;
  int recogFromCandidatesModels(Search& search) const;
  void selectCurrentModelAsCandidate(Search& search, int model) const;
  void writeCandidates(const Search& search);

  HWR::KQW_GLOBAL_PARAMETER_SET* parameterSet;
  const HWR::KQW_RECOG_LIB_INFO* libInfo;
};
