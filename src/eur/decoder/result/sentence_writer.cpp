/*
 * Appends words to a sentence and their characters to the slots that all sentences share. Each
 * character advances the writer's cursor through the ink, so words must come in text order. The
 * best path takes the same route as the n best, after its words are turned into the form that
 * lattice arcs use.
 */
#include "eur/decoder/result/sentence_writer.h"

#include <utility>

namespace HWR::decoder {
namespace {

int PronTypeOf(const DecConfig& config, int node) {
  const int tree = config.TreeCount() == 2 && node > config.NodeOffset(1) ? 1 : 0;
  // Node numbers run on from tree to tree, so the offset is taken off for the lookup. With offsets
  // 0 and 1000, node 1005 is node 5 of tree 1.
  return GetPronType(config.Tree(tree), node - config.NodeOffset(tree));
}

std::vector<LatticeChar> CharactersOf(const OneBestArea::Word& word) {
  std::vector<LatticeChar> characters;
  for (const OneBestArea::Character& character : word.characters) {
    characters.push_back({.code = character.code,
                          .frames = character.extent.endFrame - character.extent.startFrame,
                          .score = character.score,
                          .blankFrames = character.blankFrames,
                          .charFrames = character.charFrames});
  }
  return characters;
}

}  // namespace

void SentenceWriter::AddWord(HwrWordHyp word, std::span<const LatticeChar> characters) {
  if (sentence_.WordNum() >= kMaxSentenceWords) return;
  for (const LatticeChar& character : characters) {
    // The limit on slots also keeps their indices within int16_t.
    if (word.CharNum() >= kMaxWordChars || std::ssize(result_.chars) >= kMaxCharSlots) break;
    // An index rather than a pointer, since the vector may move its slots as it grows.
    word.charIdx.push_back(static_cast<int16_t>(result_.chars.size()));
    HwrCharHyp& slot = result_.chars.emplace_back();
    slot.code = character.code;
    slot.score = character.score;
    mapper_.updateCharInfo(slot, character.frames, character.blankFrames, character.charFrames,
                           cursor_);
  }
  for (size_t i = 0; i < word.score.size(); ++i) sentence_.score[i] += word.score[i];
  sentence_.words.push_back(std::move(word));
}

void ConvertOneBest(const DecConfig& config, const OneBestArea& path, const FrameInfo& mapper,
                    HwrSentRst& result, HwrSentHyp& sentence) {
  SentenceWriter writer(mapper, result, sentence);
  // Without this the first kept character would be tied to the beginning of the ink.
  writer.Skip(path.framesLeftOut);
  int16_t number = 0;
  for (const OneBestArea::Word& word : path.words) {
    // Words without characters are counted too: after a sentence start without any, the first
    // written word gets number 2.
    ++number;
    if (word.characters.empty()) continue;
    // The word's score includes lmScore, so the difference is the acoustic part.
    writer.AddWord({.score = {word.score - word.lmScore, word.lmScore, 0},
                    .pronType = static_cast<int16_t>(PronTypeOf(config, word.node)),
                    .wordNo = number},
                   CharactersOf(word));
  }
  mapper.updateSentenceInfo(result, sentence);
}

}  // namespace HWR::decoder
