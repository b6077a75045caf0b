// Tells a URL or an e-mail address from two sentences that a period happens to join.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "hca/text.h"

namespace HCA::HCAUtils {

// What judging one address learned about the end of its host, for the next address of the same
// search. A search that refuses a long address goes on inside it, and the next match often ends
// where that one ended; its host then ends there too, and the labels at the end are dropped in the
// same rounds as before while the host keeps four dots or more.
class AddressMemo {
 public:
  AddressMemo() = default;

 private:
  friend bool isUrlOrEmailValid(Text, Span&, HCAField, AddressMemo&);

  // A round that dropped labels: from the dots kept after it on, the span ends at `spanEnd`.
  struct Round {
    std::size_t dotsLeft = 0;
    std::size_t spanEnd = 0;
    bool unlisted = false;  // the ending was no domain, which the first letters may decide alone
  };

  bool known_ = false;
  HCAField field_ = HCAField::kUrl;
  std::size_t spanEnd_ = 0;
  std::size_t hostStart_ = 0;  // where the scan of the host began
  std::size_t hostEnd_ = 0;
  std::vector<std::size_t> dots_;
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

  std::vector<Round> rounds_;          // from the right
  std::size_t firstUnlisted_ = kNone;  // of the rounds
  std::size_t firstDot_ = 0;           // of the last address judged
};

// Drops trailing labels that are no domain ending from the span. It stays shortened even when the
// rest is then refused, and the search goes on from there.
bool isUrlOrEmailValid(Text text, Span& span, HCAField field);

// The same, judging addresses in text order; it goes faster for what the memo has learned from
// the addresses before.
bool isUrlOrEmailValid(Text text, Span& span, HCAField field, AddressMemo& memo);

}  // namespace HCA::HCAUtils
