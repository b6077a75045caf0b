// The frame of the symbol rule chains. Every candidate of a character goes through an ordered table
// of rules; those that no rule disposes of are kept, and the deferred ones follow them.
//
// Kept codes are written back in place while the loop runs, so a search sees a list that is half
// rewritten. The rules were tuned on that.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cjk/struct/candidate_edits.h"

namespace HWR::structural {

enum Verdict { kGoOn, kDisposed };

// The candidate being examined, of the character in view. A chain may derive from it.
struct Candidate : CharView {
  using CharView::CharView;

  int rank = 0;
  char16_t code = 0;      // a rule may rewrite it, and the later rules then see that
  uint16_t distance = 0;  // as it was before the rules ran
  int keptNum = 0;
  std::u16string deferred;
  int hatKind = 0;  // the count of accents, in the chains that look for them

  int RankOf(char16_t other) const { return FindInCand(other, tpl); }
  bool Lists(char16_t other) const { return RankOf(other) != cjk::kAbsent; }
  bool ListsAnyOf(std::u16string_view others) const {
    return std::ranges::any_of(others, [this](char16_t other) { return Lists(other); });
  }

  // Both exchange a code that stands lower up to this rank and examine it instead. They differ for
  // an absent code.
  Verdict RaiseOrInsert(char16_t other) {
    code = ReArrangeCand(other, rank, tpl);
    return kGoOn;
  }
  Verdict RaiseOrReplace(char16_t other) {
    RankOf(other);  // for the error record
    code = tpl.RaiseOrReplace(other, rank);
    return kGoOn;
  }
};

// The actions that most rules take.
inline Verdict Defer(Candidate& c) {
  c.deferred += c.code;
  return kDisposed;
}

template <char16_t kCode>
Verdict RaiseOrInsert(Candidate& c) {
  return c.RaiseOrInsert(kCode);
}

template <char16_t kCode>
Verdict RaiseOrReplace(Candidate& c) {
  return c.RaiseOrReplace(kCode);
}

// The inserted code is examined next.
template <char16_t kCode>
Verdict InsertAfter(Candidate& c) {
  c.tpl.InsertAfter(c.rank, kCode);
  return kGoOn;
}

// The rules of a chain that derives from Candidate reach its fields through these.
template <typename Context, Verdict (*kAction)(Candidate&)>
Verdict As(Context& c) {
  return kAction(c);
}

// A rule acts on a candidate that it examines when its predicate is true. Most rules defer, so
// their predicates are true for strokes that do not fit the candidate; the comment on a predicate
// says what it is true for.
template <typename Context = Candidate>
struct Rule {
  std::u16string_view on;                  // the codes that it examines; empty for all
  bool (*when)(const Context&) = nullptr;  // null for always
  Verdict (*then)(Context&) = As<Context, Defer>;
};

// Whether a kept candidate takes its distance along to its new rank.
enum class Keep { kWithDistance, kCodeOnly };

template <typename Context>
Verdict ApplyRules(Context& c, std::span<const Rule<Context>> rules) {
  for (const Rule<Context>& rule : rules) {
    if (!rule.on.empty() && !IsIn(c.code, rule.on)) continue;
    if ((rule.when == nullptr || rule.when(c)) && rule.then(c) == kDisposed) return kDisposed;
  }
  return kGoOn;
}

void PostProc_Final(Candidate& c, Keep keep);

// Appends the deferred codes to the kept ones; those that were kept as well are dropped.
void MergeDeferred(Candidate& c);

// The loop without the merge. Rules may lengthen the list while it runs.
template <typename Context>
void ExamineCandidates(Context& c, std::span<const Rule<std::type_identity_t<Context>>> rules,
                       Keep keep = Keep::kWithDistance) {
  c.keptNum = 0;
  c.deferred.clear();
  for (c.rank = 0; c.rank < c.tpl.Count(); ++c.rank) {
    c.code = c.tpl.codes[c.rank];
    c.distance = c.tpl.dists[c.rank];
    if (ApplyRules(c, rules) == kGoOn) PostProc_Final(c, keep);
  }
}

template <typename Context>
void RunChain(Context& c, std::span<const Rule<std::type_identity_t<Context>>> rules,
              Keep keep = Keep::kWithDistance) {
  ExamineCandidates(c, rules, keep);
  MergeDeferred(c);
}

}  // namespace HWR::structural
