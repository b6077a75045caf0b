// The European recognizer, as the engine sees it. A database is opened once with LoadDB and then
// shared; an engine state is bound to it with InitGlobalConstraints and serves requests by Recog.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/request_state.h"

namespace HWR {

class DecMod;

// What a request's decoder is prepared with.
struct DecoderSettings {
  int textType = kTypeText;
  uint16_t codeRange = 0;
  const StopSignal& stop;
  Bytes userVocabulary;  // none when empty
};

class RECOG_EUR {
 public:
  // Checks a database, whose bytes must outlive `out` and are never written. A main database must
  // be of the given language and a secondary one English, and a decoder must be built over it as
  // for a request. Returns kOk, kErrBinding or kErrLanguage; throws std::bad_alloc when memory runs
  // out while the decoder is built, so that a shortage is not taken for a refusal.
  static int LoadDB(Bytes database, int language, bool isMain,
                    std::shared_ptr<const EurModelDB>& out);
  // Prepares a request's decoder over the model and attaches the user vocabulary. Returns kOk,
  // kErrBinding when no decoder can be built (recording (1, "EngineHMMInterface::Init"), or 18
  // under that name for want of memory), or the code of a vocabulary that is refused.
  static int CreateDecodeClassInstance(const EurModelDB& model, const DecoderSettings& settings,
                                       DecMod& decoder);
  // Lets go of what LoadDB made; kErrBinding when there is nothing.
  static int DestroyDB(std::shared_ptr<const EurModelDB>& model);

  // Takes the language from `param.DBData` and sets the limits. Returns kOk, kErrBinding or
  // kErrLanguage.
  static int InitGlobalConstraints(stGlobalParamHcr& param);

  // Compiles words, each followed by 0xFFFF, into a vocabulary for `EurUserDB`. `out` is written
  // only on success. Gives 9 for a list that is malformed or adds no word.
  static int LoadUserDB(const EurModelDB& model, std::u16string_view words, Image& out);

  // Reads the ink of `param` with its `eurModel` and writes the candidates and character records.
  // The ink is put in line order in place, also when the request fails, and the records point into
  // it. `origins` receives for each stroke its number as written and its former pair index.
  static int Recog(stGlobalParamHcr& param, std::vector<std::pair<int, int>>& origins);
};

}  // namespace HWR
