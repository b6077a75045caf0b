// What one decoder works with: the shared database, and the settings that are its own.
#pragma once

#include <optional>
#include <vector>

#include "core/stop_flag.h"
#include "eur/decoder/db/model_db.h"

namespace HWR {

struct DecConfig {
  static constexpr int kMaxTrees = 2;

  const EurModelDB* model = nullptr;
  std::optional<DBLexTree> userTree;

  Options options;  // as last parsed
  Options tuning;   // as the search uses them

  std::vector<uint16_t> classMask;  // for each model; it is entered when this meets the code range
  int langId = kLangNone;
  uint16_t codeRange = 0;
  int16_t textType = -1;  // until one is applied
  const StopSignal* stopFlag = nullptr;

  int TreeCount() const { return userTree ? 2 : 1; }
  const DBLexTree& Tree(int index) const { return index == 0 ? model->Tree() : *userTree; }
  // Added to a word-end node's number, so that those of the two trees stay apart in results.
  int NodeOffset(int index) const { return index == 0 ? 0 : model->Tree().wordEndCount; }
};

class HmmDB {
 public:
  // Binds a configuration to a database: its models, its one tree, its language and its options.
  static void InitDecConfigFromDB(DecConfig& config, const EurModelDB& database) {
    config.model = &database;
    config.userTree.reset();
    config.options = config.tuning = database.StoredOptions();
    config.classMask.assign(database.AcousticModel().GetModelNum(), 0);
    config.langId = database.getLangID();
  }
};

}  // namespace HWR
