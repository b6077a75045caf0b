// The searches that cut a scored line into word paths. Each leaves every path that survived in the
// line's `wordPaths`, unranked: none for a line without groups, or of more than 256 characters.
#pragma once

#include "cjk/common/segment_line.h"
#include "core/request_state.h"

namespace HWR::segment {

// Simplified Chinese written side by side. The structure rules first adjust the line's cut scores;
// the search then decides in front of each group whether it joins the open slot.
void SearchSimplifiedPaths(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request);

// All other writing: each group joins the open slot, and the search decides behind it.
struct SearchProfile;
extern const SearchProfile kTraditionalSearch;
extern const SearchProfile kSimplifiedOverlaidSearch;
extern const SearchProfile kTraditionalOverlaidSearch;
extern const SearchProfile kJapaneseSearch;
extern const SearchProfile kKoreanSearch;

inline constexpr int kErrTooManyChars = 23;  // only the Korean search reports it

// Returns kOk, kErrStopped or kErrTooManyChars.
int SearchPaths(stSegGlobalInfoHcr& line, const SearchProfile& profile,
                const stGlobalParamHcr& request);

// Once they are ranked.
inline void KeepBestPaths(stSegGlobalInfoHcr& line) {
  if (line.WordPathNum() > cjk::kMaxWordPaths) line.wordPaths.resize(cjk::kMaxWordPaths);
}

}  // namespace HWR::segment
