// The last stage of every text request: look-alikes are settled by their ink, addresses are joined
// and corrected, and candidates that repeat the best one are dropped.
#pragma once

#include <string>
#include <vector>

#include "core/request_state.h"
#include "post/result_editor.h"

namespace HWR {

class FinalPostProcessor {
 public:
  using Candidates = std::vector<std::u16string>;

  // Rewrites the candidates, the records and their count; the records point into `ink`. Returns 1
  // when the content analyzer changed the best candidate, -1 when that does not have `count`
  // characters, and else 0.
  static int processFinalPostProcessor(CandidateBuffer text, CharRecords records, int32_t& count,
                                       InkView ink, int languageId, int textType);

  // Joins the words of a URL that was broken at a blank or a line end.
  static void mergeLineForURL(post::ResultEditor& best);
  // Replaces three private codes in the best candidate, and drops the others that hold one or
  // repeat it.
  static void SubstituteInvalidCodeFromResult(Candidates& candidates);
  // Drops the first repeat of the best candidate.
  static void RemoveDuplicatedCandidate(Candidates& candidates);

  struct BufferSize {
    int size;  // in units, with the end of the list
    int number;
  };
  static BufferSize getCandidateBufferSize(CandidateBuffer text);

  // For a client that shows guide lines: decides a finished result of one or two characters by
  // where it lies between them. Returns the new character count, which the caller stores.
  ORLA_API static int GlobalPostProcessForSIP(stGlobalParamHcr* param, const unsigned short* pts,
                                              int base, int upper);
};

class FinalPostProcessorRTL {
 public:
  // Numbers run from left to right inside Arabic text: orders those of the first line by their ink.
  static void SortArabicDigitsLTR(post::ResultEditor& best);
};

class HCAPostProcessor {
 public:
  // Corrects URLs, e-mail addresses, phone numbers and formulas. True when the text changed.
  static bool processEntities(post::ResultEditor& best);
  // Takes over a text that differs by replaced characters and by removed blanks and line breaks,
  // keeping each character tied to its ink.
  static void mapToHWRStructures(std::u16string_view corrected, post::ResultEditor& best);
};

}  // namespace HWR
