// Builds the lexical tree of a European database from its words, and from loops that spell
// everything else. Every path from the root to the collector has exactly one word-end node.
#pragma once

#include <string>
#include <vector>

#include "eur/decoder/db/lex_tree_image.h"
#include "writers/eur_models.h"
#include "writers/eur_ngram.h"

namespace orla::tools {

struct LexiconWord {
  std::u16string text;       // in lower case, it is also read with a capital and in capitals
  float logProbability = 0;  // within its LM id
  uint8_t lmId = kLmIdWord;
};

// Spells any string of its characters as one word.
struct CharacterLoop {
  std::u16string characters;
  uint8_t lmId = kLmIdLetters;
};

struct EurLexicon {
  std::vector<LexiconWord> words;  // of a repeated one the first counts
  std::vector<CharacterLoop> loops;
  float userWordLogProbability = 0;
  bool lookAheadInTrie = true;  // else only the root has a look-ahead score
};

// The nodes in order: the two sentence nodes, a word end for each word and each loop character, the
// root, the trie breadth first, the loop characters and the collector. Throws std::invalid_argument
// for a character without a model, or a tree that the format cannot hold.
HWR::decoder::TreeLayout BuildLexTree(const EurLexicon& lexicon, const EurAlphabet& alphabet);

}  // namespace orla::tools
