/*
 * Opens a stored bigram model and looks up pair costs in it. Open checks the header, the array
 * sizes and each block's ranges once, and Find relies on those checks when it indexes the arrays.
 * A lookup picks the block, searches its first words, then searches the run of second words that
 * belongs to the row found.
 */
#include "cjk/lm/dictionary/word_bigram.h"

#include "cjk/common/halving_search.h"
#include "core/numeric.h"

namespace HWR::lm {
namespace {

// Stored models rely on this one pair being answered with the cost of its right-hand neighbour.
constexpr int kRedirectedFirst = 15760;
constexpr int kRedirectedSecond = 4939;

}  // namespace

std::optional<WordBigram> WordBigram::Open(Bytes part) {
  ByteReader in(part);
  WordBigram view;
  const BigramHeader& header = view.header_ = in.Read<BigramHeader>();
  view.bases_ = in.Array<int32_t>(int64_t{header.blockCount} + 1);
  view.starts_ = in.Array<uint32_t>(int64_t{header.blockCount} + 1);
  view.firsts_ = in.Array<FirstWord>(header.firstCount);
  view.seconds_ = in.Array<SecondWord>(header.secondCount);
  if (!in.ok() || in.Remaining() != 0 || header.size != std::ssize(part) ||
      header.version != BigramHeader::kVersion || header.blockCount < 0 || header.lastWord < 0) {
    return std::nullopt;
  }

  if (view.IsTiled() && !view.TilesCoverAllWords()) return std::nullopt;
  // With a blockCount of 0 there is still one block to check, made of all the first words; its
  // base is the closing entry, which is present even then.
  for (int block = 0; block < std::max(header.blockCount, 1); ++block) {
    if (!view.BlockIsSound(block)) return std::nullopt;
  }
  return view;
}

bool WordBigram::TilesCoverAllWords() const {
  // The shift is tested before BlockOf uses it, and 30 keeps 1 << blockShift within an int.
  // BlockOf never falls as either number grows, so testing the last word with itself bounds every
  // covered pair.
  return InRange(header_.blockShift, 0, 30) && header_.blocksPerRow >= 0 &&
         BlockOf(header_.lastWord, header_.lastWord) < header_.blockCount;
}

bool WordBigram::BlockIsSound(size_t block) const {
  if (header_.blockCount > 0 && !InRange(starts_[block + 1], starts_[block], firsts_.size())) {
    return false;
  }
  return std::ranges::all_of(FirstWordsOf(block).Values(), [&](FirstWord row) {
    // The sum is taken in 64 bits so that it cannot wrap. A count above secondCount makes the
    // upper limit negative, which fails the row.
    return InRange(int64_t{bases_[block]} + row.position, 0, header_.secondCount - row.count);
  });
}

int64_t WordBigram::BlockOf(int first, int second) const {
  if (!IsTiled()) return 0;
  // With blockShift 10 and blocksPerRow 4, the pair 2100, 1030 lies in block 2 * 4 + 1 = 9; Find
  // then looks for 52 and 6 inside it.
  return int64_t{first >> header_.blockShift} * header_.blocksPerRow +
         (second >> header_.blockShift);
}

PackedArray<FirstWord> WordBigram::FirstWordsOf(size_t block) const {
  if (header_.blockCount == 0) return firsts_;
  return firsts_.subspan(starts_[block], starts_[block + 1] - starts_[block]);
}

std::optional<uint16_t> WordBigram::Find(int first, int second) const {
  if (!Covers(first) || !Covers(second)) return std::nullopt;
  const int64_t block = BlockOf(first, second);
  if (IsTiled()) {
    first %= 1 << header_.blockShift;
    second %= 1 << header_.blockShift;
  }

  const auto rows = FirstWordsOf(block);
  const auto row = cjk::FindByKey(rows, first, &FirstWord::word);
  if (!row) return std::nullopt;
  const int64_t start = int64_t{bases_[block]} + rows[*row].position;
  const auto followers = seconds_.subspan(start, rows[*row].count);

  const bool redirected = first == kRedirectedFirst && second == kRedirectedSecond;
  const auto found = cjk::FindByKey(followers, redirected ? second + 1 : second, &SecondWord::word);
  if (found) return followers[*found].cost;
  if (redirected && start > 0) return seconds_[start - 1].cost;
  return std::nullopt;
}

}  // namespace HWR::lm
