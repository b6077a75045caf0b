#include "scr/rules/ranked_codes.h"

namespace HWR {
namespace scr {

void RankedCodes::ForceToFront(char16_t code) const {
  if (codes_.empty()) return;
  const auto freed = std::find(codes_.begin(), codes_.end() - 1, code);
  std::shift_right(codes_.begin(), freed + 1, 1);
  codes_.front() = code;
}

void RankedCodes::Remove(int rank) {
  std::shift_left(codes_.begin() + rank, codes_.end(), 1);
  codes_.back() = kNoCode;
  codes_ = codes_.first(codes_.size() - 1);
}

}  // namespace scr

int SCRPostproc::SelectCandidate(std::span<const uint16_t> dists, float ratio) {
  if (dists.size() < 2) return 1;
  const float limit = dists.front() * ratio;
  const auto isFar = [limit](uint16_t dist) { return dist > limit; };
  return static_cast<int>(std::find_if(dists.begin() + 1, dists.end(), isFar) - dists.begin());
}

void SCRPostproc::AbcMakeArrange(scr::RankedCodes range, std::u16string_view letters,
                                 scr::CaseOrder order) {
  const auto codes = range.Codes();
  for (size_t i = 0; i < codes.size(); ++i) {
    if (!IsIn(codes[i], letters)) continue;
    const auto wrongSide =
        order == scr::CaseOrder::kSmallFirst ? codes.first(i) : codes.subspan(i + 1);
    const auto capital = std::ranges::find(wrongSide, ToAsciiUpper(codes[i]));
    if (capital != wrongSide.end()) std::swap(codes[i], *capital);
  }
}

}  // namespace HWR
