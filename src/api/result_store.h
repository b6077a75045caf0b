// The last result, in arrays that never move: the getters hand out pointers into them.
#pragma once

#include <array>
#include <utility>

#include "api/result_builder.h"

namespace HWR::api {

class ResultStore {
 public:
  using Column = std::array<int, kMaxCandidateLength>;

  const Result& Current() const { return result_; }

  // What older results left in the arrays stays there, but no count reaches it.
  void Set(Result result) noexcept {
    result_ = std::move(result);
    for (size_t rank = 0; rank < result_.candidates.size(); ++rank) {
      *std::ranges::copy(result_.candidates[rank], strings_[rank].begin()).out = 0;
    }
    for (size_t i = 0; i < result_.chars.size(); ++i) {
      const CharInfo& info = result_.chars[i];
      CharPointNum[i] = info.CharPointNum;
      StartStroke[i] = info.StartStroke;
      StartPoint[i] = info.StartPoint;
      EndStroke[i] = info.EndStroke;
      EndPoint[i] = info.EndPoint;
    }
  }

  bool Has(int rank) const { return rank >= 0 && rank < std::ssize(result_.candidates); }

  const uint16_t* String(int rank) const {
    static constexpr uint16_t kEmpty = 0;
    if (Has(rank)) return strings_[rank].data();
    return InRange(rank, 0, kMaxCandidates - 1) ? &kEmpty : nullptr;
  }

  Column CharPointNum{};
  Column StartStroke{};
  Column StartPoint{};
  Column EndStroke{};
  Column EndPoint{};

 private:
  Result result_;
  std::array<std::array<uint16_t, kMaxCandidateLength + 1>, kMaxCandidates> strings_{};
};

}  // namespace HWR::api
