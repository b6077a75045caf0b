/*
 * Lets the analyzer correct the best candidate, then walks the old and the new text side by side
 * to find a record for each new character.
 */
#include "core/text.h"
#include "orla/content_analyzer.h"
#include "post/final_post.h"

namespace HWR {

bool HCAPostProcessor::processEntities(post::ResultEditor& best) {
  const HCA::ContentAnalyzer analyzer(/*formulaEndEqualityCharObligatory=*/true);
  const std::u16string corrected = analyzer.analyze_returnCorrectedInputCopy(best.Text());
  if (corrected.empty() || corrected == best.Text()) return false;
  mapToHWRStructures(corrected, best);
  return true;
}

void HCAPostProcessor::mapToHWRStructures(std::u16string_view corrected, post::ResultEditor& best) {
  std::vector<stCharResultHwr> records;
  for (int i = 0; i < best.Count() && records.size() < corrected.size();) {
    const char16_t was = best[i];
    const char16_t now = corrected[records.size()];
    // A dropped blank loses its record: from "a b" to "ab", records 0 and 2 stay.
    if (was != now && IsIn(was, u" \n")) {
      ++i;
    } else if (was != now && (now == u' ' || (now == u'.' && was != u','))) {
      // An added blank or full stop has no ink, but a "." in place of a "," keeps the comma's.
      records.push_back(InklessRecord());
    } else {
      records.push_back(best.Records()[i++]);
    }
  }
  // Cuts a tail that found no record, so both lengths agree.
  std::u16string text(corrected.substr(0, records.size()));
  best.Replace(std::move(text), std::move(records));
}

}  // namespace HWR
