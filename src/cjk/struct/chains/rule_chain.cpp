/*
 * Packs the kept candidates at the front of the list, then the deferred codes behind them.
 */
#include "cjk/struct/chains/rule_chain.h"

namespace HWR::structural {

void PostProc_Final(Candidate& c, Keep keep) {
  if (!cjk::CandidateList::IsRank(c.keptNum)) return;
  c.tpl.codes[c.keptNum] = c.code;
  if (keep == Keep::kWithDistance) c.tpl.dists[c.keptNum] = c.distance;
  ++c.keptNum;
}

void MergeDeferred(Candidate& c) {
  const std::u16string_view kept(c.tpl.codes.data(), c.keptNum);
  int rank = c.keptNum;
  for (const char16_t code : c.deferred) {
    // With A, B kept and B, C deferred, B only lowers the count and C takes rank 2.
    if (IsIn(code, kept)) {
      --c.tpl.candNum;
    } else if (cjk::CandidateList::IsRank(rank)) {
      c.tpl.codes[rank++] = code;
    }
  }
}

}  // namespace HWR::structural
