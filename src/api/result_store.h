// A result in arrays that never move: the getters hand out pointers into them.
#pragma once

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "api/result_builder.h"

namespace HWR::api {

class ResultStore {
 public:
  // No result, and room for none.
  ResultStore() = default;
  // Room for results of up to `length` units a candidate and as many records.
  explicit ResultStore(size_t length) : stride_(length + 1), strings_(kMaxCandidates * stride_) {
    for (std::vector<int>& column : columns_) column.resize(length);
  }

  const Result& Current() const { return result_; }

  // What older results left in the arrays stays there, but no count reaches it.
  void Set(Result result) noexcept {
    result_ = std::move(result);
    for (size_t rank = 0; rank < result_.candidates.size(); ++rank) {
      *std::ranges::copy(result_.candidates[rank], strings_.begin() + rank * stride_).out = 0;
    }
    for (size_t i = 0; i < result_.chars.size(); ++i) {
      for (size_t field = 0; field < kFields.size(); ++field) {
        columns_[field][i] = result_.chars[i].*kFields[field];
      }
    }
  }

  bool Has(int rank) const { return rank >= 0 && rank < std::ssize(result_.candidates); }

  const uint16_t* String(int rank) const {
    static constexpr uint16_t kEmpty = 0;
    if (Has(rank)) return &strings_[rank * stride_];
    return InRange(rank, 0, kMaxCandidates - 1) ? &kEmpty : nullptr;
  }

  // One field of the best candidate's records, by character; null without room.
  int* Column(int CharInfo::*field) {
    return columns_[std::ranges::find(kFields, field) - kFields.begin()].data();
  }

 private:
  static constexpr std::array kFields = {&CharInfo::CharPointNum, &CharInfo::StartStroke,
                                         &CharInfo::StartPoint, &CharInfo::EndStroke,
                                         &CharInfo::EndPoint};

  Result result_;
  size_t stride_ = 0;
  std::vector<uint16_t> strings_;  // kMaxCandidates strings of `stride_` units
  std::array<std::vector<int>, kFields.size()> columns_;
};

}  // namespace HWR::api
