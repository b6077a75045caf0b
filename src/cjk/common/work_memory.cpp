/*
 * Lets a finished stage give up its work arrays, one group per method, while the other groups stay
 * filled.
 */
#include "cjk/common/work_memory.h"

namespace HWR {
namespace {

// Unlike clear(), this gives the storage back.
template <typename... Members>
void Release(Members&... members) {
  ((members = Members()), ...);
}

}  // namespace

void stGlobalMemoryHcr::FinalizePntData() { Release(PointBuf, PntWork1, PntWork2); }

// Drops only this record's hold; other owners keep the dictionaries alive.
void stGlobalMemoryHcr::FinalizeDicMemory() { Release(DictStruct, DictResStruct); }

void stGlobalMemoryHcr::FinalizeGMMMemory() {
  Release(CutScores, SpanConfidence, SpanBestDist, SpanSCRBytes);
}

void stGlobalMemoryHcr::FinalizeSegMemory() { Release(PreSegGroups); }

}  // namespace HWR
