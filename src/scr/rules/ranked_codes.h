// The moves by which the candidate rules reorder a list of codes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/arrange.h"
#include "scr/work_buffer.h"

namespace HWR {
namespace scr {

// A view of the leading codes of a list, best first. It never reaches the list's kNoCode mark.
class RankedCodes {
 public:
  explicit RankedCodes(std::span<char16_t> codes)
      : codes_(codes.begin(), std::ranges::find(codes, kNoCode)) {}

  std::span<char16_t> Codes() const { return codes_; }
  int Count() const { return static_cast<int>(codes_.size()); }
  RankedCodes First(int count) const { return RankedCodes(codes_.first(std::min(count, Count()))); }

  char16_t At(int rank) const { return rank < Count() ? codes_[rank] : kNoCode; }
  char16_t Best() const { return At(0); }
  bool BestIs(std::u16string_view set) const { return IsIn(Best(), set); }

  // These move only codes that are listed. ToBack returns the range of those that stayed ahead.
  void ToFront(std::u16string_view set) const { MakeArrange(codes_, set, Toward::kFront); }
  RankedCodes ToBack(std::u16string_view set) const {
    return First(MakeArrange(codes_, set, Toward::kBack));
  }

  // Makes `code` the best. When it is not listed, the last code drops out.
  void ForceToFront(char16_t code) const;
  // Closes the gap and marks the new end.
  void Remove(int rank);

 private:
  std::span<char16_t> codes_;
};

enum class CaseOrder { kSmallFirst, kCapitalFirst };

}  // namespace scr

namespace SCRPostproc {

// How many leading candidates lie within `ratio` times the best distance; at least 1.
int SelectCandidate(std::span<const uint16_t> dists, float ratio);

// Lets each of the small `letters` change places with its capital where they are out of order.
void AbcMakeArrange(scr::RankedCodes range, std::u16string_view letters, scr::CaseOrder order);

}  // namespace SCRPostproc
}  // namespace HWR
