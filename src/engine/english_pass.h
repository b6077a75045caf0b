// Reads the Latin parts of CJK ink again, with the secondary English database. The pass has a
// request state of its own, so the CJK binding is never disturbed.
#pragma once

#include "engine/text_db.h"
#include "engine/text_pass.h"

namespace HWR::engine {

class EnglishPass {
 public:
  EnglishPass(const Recognizers& recognizers, const TextDBImpl& db)
      : recognizers_(recognizers), db_(db) {}

  // Before the CJK recognition: gives it the room to record the Latin words that it finds.
  void CollectWords(stGlobalParamHcr& cjk, const TextRequest& request);

  // After it: rewrites the result that `cjk` holds for `request`.
  int Run(stGlobalParamHcr& cjk, const TextRequest& request);

  // From any thread.
  void Stop() { param_.StopFlag.Raise(); }

 private:
  // A text with one record for each unit.
  struct Reading {
    std::u16string text;
    std::vector<stCharResultHwr> records;

    void Append(const Reading& other, int from, int to);
  };

  int BindLike(const stGlobalParamHcr& cjk);
  int RecognizeWholeInk(stGlobalParamHcr& cjk, TextRequest request);
  int RecogEngWordSegments(stGlobalParamHcr& cjk, const TextRequest& request);
  int RecogEngWordSegments_RecogEngWords(const AllEngWord& words, TextRequest request,
                                         std::vector<Reading>& readings);
  static Reading BestReading(const stGlobalParamHcr& param);
  static void Merge(stGlobalParamHcr& cjk, const std::vector<Reading>& readings);

  const Recognizers& recognizers_;
  const TextDBImpl& db_;
  stGlobalParamHcr param_;
  StrokePointList PointBuf;  // the words' inks, one behind the other
};

}  // namespace HWR::engine
