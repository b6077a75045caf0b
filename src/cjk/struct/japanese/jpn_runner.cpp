#include <unordered_map>
#include <utility>
#include <vector>

#include "cjk/struct/japanese/jpn_rules.h"

namespace HWR::structural {
namespace {

// The rules that examine each code, in table order. Most kanji meet a single one.
class RuleIndex {
 public:
  explicit RuleIndex(std::span<const JpnRule> rules) {
    for (const JpnRule& rule : rules) {
      if (rule.on.empty()) {
        forAnyCode_.push_back(&rule);
        for (auto& entry : byCode_) entry.second.push_back(&rule);
      }
      for (const char16_t code : rule.on) {
        byCode_.try_emplace(code, forAnyCode_).first->second.push_back(&rule);
      }
    }
  }

  // The first rule for `code` that stands behind `previous`, or at all when that is null.
  const JpnRule* Next(char16_t code, const JpnRule* previous) const {
    const auto entry = byCode_.find(code);
    for (const JpnRule* rule : entry != byCode_.end() ? entry->second : forAnyCode_) {
      if (previous == nullptr || rule > previous) return rule;
    }
    return nullptr;
  }

 private:
  std::unordered_map<char16_t, std::vector<const JpnRule*>> byCode_;
  std::vector<const JpnRule*> forAnyCode_;
};

// When a rule rewrites the code, the later rules of the new code take over.
Verdict Examine(JpnChar& c) {
  static const RuleIndex kIndex(GetJpnRuleTable());
  const JpnRule* rule = nullptr;
  while ((rule = kIndex.Next(c.code, rule)) != nullptr) {
    if ((rule->when == nullptr || rule->when(c)) && rule->then(c) == kDisposed) return kDisposed;
  }
  return kGoOn;
}

// Not stable: the order of these exchanges decides the ties.
void SortByDistance(cjk::CandidateList& list) {
  for (int a = 0; a < list.Count(); ++a) {
    for (int b = a + 1; b < list.Count(); ++b) {
      if (list.dists[a] <= list.dists[b]) continue;
      std::swap(list.dists[a], list.dists[b]);
      list.ExchangeCodes(a, b);
    }
  }
}

}  // namespace

void RunJpnRuleTable(JpnChar& c) {
  for (c.rank = 0; c.rank < c.tpl.Count(); ++c.rank) {
    c.code = c.tpl.codes[c.rank];
    if (Examine(c) == kGoOn) c.tpl.codes[c.keptNum++] = c.code;
  }
  SortByDistance(c.tpl);
  // Each examined rank was kept or deferred at most once, so they fit.
  std::ranges::copy(c.deferred, c.tpl.codes.begin() + c.keptNum);
}

}  // namespace HWR::structural
