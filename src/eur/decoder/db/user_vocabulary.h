// An application's own words and phrases, compiled into a second lexical tree. The order of calls:
// CreateUrTree(), WriteCompact() and InitUserVoc() once; then OpenUserVoc() for each decoder.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/byte_writer.h"
#include "eur/decoder/db/model_db.h"

namespace HWR {

class UserDict {
 public:
  enum BuildError {
    kNoWordList = -2,
    kBadWordList = -3,
    kTreeTooLarge = -4,  // or out of memory
    kNoNewWord = -5,
    kBadDefaultLmId = -6,
  };
  enum WriteError { kBadBuffer = -2, kNoTree = -3 };

  // The size of the vocabulary in bytes, or a BuildError. Words that the lexicon has, or that the
  // models cannot spell, are left out.
  int CreateUrTree(const EurModelDB& database, std::u16string_view words);

  // Fills a buffer of exactly that size and returns the size, or a WriteError. Either way the tree
  // is gone afterwards.
  int WriteCompact(std::span<std::byte> buffer);

  void DestroyUrTree() { image_ = Image(); }

 private:
  Image image_;
};

// Checks a vocabulary that was just written and marks it ready. 0, or: -1 no info component, -2
// marked already, -3 no sound tree, -5 no end mark after the tree.
int InitUserVoc(std::span<std::byte> buffer);

namespace decoder {

// The tree of a vocabulary that is marked ready and fits the database. It views the buffer.
std::optional<DBLexTree> OpenUserVoc(Bytes buffer, const EurModelDB& database);

}  // namespace decoder
}  // namespace HWR
