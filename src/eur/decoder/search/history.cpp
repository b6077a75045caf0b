/*
 * Marks what is reachable from the held links, then frees the rest. Words are only queued when
 * marked, and Sweep() follows their links before it frees anything; survivors lose their mark,
 * ready for the next round.
 */
#include "eur/decoder/search/history.h"

#include <algorithm>
#include <utility>

namespace HWR::decoder {

std::vector<const CharLink*> InTextOrder(const CharLink* newest) {
  std::vector<const CharLink*> links;
  for (const CharLink* link = newest; link; link = link->previous) links.push_back(link);
  std::ranges::reverse(links);
  return links;
}

void History::Mark(WordLink* word) {
  if (word && !std::exchange(word->marked, true)) pending_.push_back(word);
}

// Stops at the first marked link: whoever marked it went on to the end of the list, so the shared
// remainder is already done. The same holds for character chains.
void History::Mark(AltLink* list) {
  for (; list && !std::exchange(list->marked, true); list = list->next) {
    Mark(list->word);
    Mark(list->characters);
  }
}

void History::Mark(CharLink* chain) {
  while (chain && !std::exchange(chain->marked, true)) chain = chain->previous;
}

void History::MarkPendingWords() {
  while (!pending_.empty()) {
    const WordLink& word = *pending_.back();
    pending_.pop_back();
    Mark(word.previous);
    Mark(word.characters);
    Mark(word.alternatives);
  }
}

template <typename Link>
void History::Links<Link>::Sweep() {
  std::erase_if(live_, [this](Link* link) {
    if (std::exchange(link->marked, false)) return false;
    pool_.Free(*link);
    return true;
  });
}

void History::Sweep() {
  MarkPendingWords();
  words_.Sweep();
  characters_.Sweep();
  alternatives_.Sweep();
}

}  // namespace HWR::decoder
