// Arithmetic that is defined for every input and gives the same result on every processor.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace HWR {

// Truncates toward zero and stops at the ends of the target's range; NaN gives 0.
template <std::integral To, std::floating_point From>
constexpr To SaturatingCast(From value) {
  using Limits = std::numeric_limits<To>;
  if (value >= static_cast<From>(Limits::max())) return Limits::max();
  if (value > static_cast<From>(Limits::min())) return static_cast<To>(value);
  return value <= 0 ? Limits::min() : To{0};
}

template <std::integral To, std::integral From>
constexpr To SaturatingCast(From value) {
  if (std::in_range<To>(value)) return static_cast<To>(value);
  return value > 0 ? std::numeric_limits<To>::max() : std::numeric_limits<To>::min();
}

// Integer division as 64-bit ARM does it: dividing by zero gives 0.
template <std::integral A, std::integral B>
constexpr auto DivOrZero(A dividend, B divisor) -> decltype(dividend / divisor) {
  return divisor == 0 ? 0 : dividend / divisor;
}

// In 64 bits: the square of a coordinate difference does not fit an int.
constexpr int64_t Square(std::integral auto value) {
  return static_cast<int64_t>(value) * static_cast<int64_t>(value);
}

// Both bounds are included.
template <typename T, typename Low, typename High>
constexpr bool InRange(T value, Low low, High high) {
  return low <= value && value <= high;
}

template <typename T, typename... Choices>
constexpr bool IsAnyOf(T value, Choices... choices) {
  return ((value == static_cast<T>(choices)) || ...);
}

}  // namespace HWR
