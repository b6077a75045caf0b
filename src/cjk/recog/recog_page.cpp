/*
 * Reads a page of ink as text. PageReader splits the ink into lines, then preprocesses, segments
 * and post-processes them one after the other, and at the end joins the lines' records into the
 * result. The stages share the request's working memory: segmentation leaves its paths in
 * WordPathBuf, and post-processing must use them before the next line is segmented. The caller's
 * ink is put back when the reader is destroyed, on success and on error alike.
 */
#include <algorithm>

#include "cjk/lm/lines/emoticons.h"
#include "cjk/lm/post_proc_cjk.h"
#include "cjk/recog/page_setup.h"
#include "cjk/recog/paths/line_driver.h"
#include "cjk/recog/recog_cjk.h"

namespace HWR {
namespace {

constexpr FunctionName kRecog = "RECOG_CJK::Recog";
constexpr FunctionName kRecognize = "EngineCJK::Recognize";
constexpr int kMaxPageStrokes = 16383;

// The line split puts a reordered copy in the place of the caller's ink.
class InkRestorer {
 public:
  // Has to be built before the line split, while the request still refers to the caller's ink.
  explicit InkRestorer(GlobalPntData& data) : data_(data), ink_(data.Ink()) {}
  InkRestorer(const InkRestorer&) = delete;
  InkRestorer& operator=(const InkRestorer&) = delete;
  ~InkRestorer() {
    data_.SetInk(ink_);
    if (LineMapping* mapping = data_.GetMappedData()) *mapping = {};
  }

 private:
  GlobalPntData& data_;
  std::span<Point> ink_;
};

// Serves one call of Read. The members are initialized in the order of their declaration, and the
// stroke starts have to be taken here, because they refer to the ink as it was before the split.
class PageReader {
 public:
  PageReader(stGlobalParamHcr& param, char16_t precedingChar, const PARAMETERS_FOR_TUNING* tuning)
      : param_(param),
        memory_(*param.Memory),
        restorer_(*param.PntData),
        strokeStarts_(cjk::StrokeStarts(param.Ink())),
        precedingChar_(precedingChar),
        page_(param) {
    cjk::SetUpPostParams(postParams_, param, tuning);
  }

  int Read() {
    if (const int code = SplitIntoLines()) return code;
    if (page_.StrokeNum() == 0) {
      param_.CandBuf.Clear();
      return kOk;
    }
    // Detection appends for each line and resets only its own line count, so the page's total
    // starts from zero here, before the first line.
    if (cjk::FindsSymbols(param_)) param_.SymbolNum = 0;
    if (page_.StrokeNum() > kMaxPageStrokes) {
      return Fail(kErrGeneral, "EngineCJK::CreateStartPointIndex");
    }

    // One entry for each line exists before the loop starts, and ReadLine passes this memory on
    // when it asks for the character before a line.
    memory_.LineBuf.assign(page_.LineNum(), {});
    std::vector<lm::LineRecords> records(page_.LineNum());
    for (int index = 0; index < page_.LineNum(); ++index) {
      param_.PntData->SetLineID(static_cast<uint16_t>(index));
      if (const int code = ReadLine(index, records[index])) return code;
    }

    POSTProc_CJK::ProcessForLines(param_, records);
    // One line without records fails the whole page, and the text is dropped rather than returned
    // with a gap.
    if (std::ranges::any_of(records, &lm::LineRecords::empty)) {
      return FailWithoutText(kErrCjkPage, kErrCjkPage);
    }
    EmoConvert(param_);
    return kOk;
  }

 private:
  // The recorded code and the returned one may differ: a stop during segmentation records
  // kErrGeneral but returns kErrStopped.
  int FailWithoutText(int recorded, int result, FunctionName name = kRecog) {
    param_.CandBuf.Clear();
    return Fail(recorded, name, result);
  }

  int SplitIntoLines() {
    if (const int code = LineSegCJK::hcrPreprocYProjection(param_)) {
      return FailWithoutText(code, code, "EngineCJK::PerformYProjection");
    }
    // The last point leaves the count before the page is measured, and the lines are set up from
    // that measurement.
    param_.PntData->SetPointNum(param_.PntData->GetPointNum() - 1);
    const int code = page_.Measure();
    return code == kOk ? kOk : Fail(kErrGeneral, kRecog, code);
  }

  int ReadLine(int index, lm::LineRecords& records) {
    stPrepLineInfoHcr line = page_.SetLineInfo(index);
    if (const int code = page_.MeasureLine(index)) return Fail(code, kRecognize);
    if (const int code = PreprocCJK::ProcessForOneLine(line, param_)) return Fail(code, kRecognize);

    stPostGlobalInfoHcr post = cjk::PostInfoOf(line, param_);
    // Turns stroke numbers of the line into numbers of the page. If the line starts at page stroke
    // 12, its stroke 3 is 15, plus the offset that PostInfoOf has already set.
    post.strokeOffset += page_.FirstStrokeOf(index);
    post.requestStrokes = page_.StrokeNum();
    const lm::StrokeMaps maps{line.keptStrokes, strokeStarts_};
    // Nothing is left to segment, but the line may still have to deliver a symbol. Its records are
    // filled here, as Read rejects a line without any.
    if (line.proc.strokeNum == 0) {
      POSTProc_CJK::AddWholeLineSymbolToResult(param_, post, maps, records);
      return kOk;
    }

    // Depends on the lines before this one, so the lines have to be read in order.
    const char16_t before = POSTProc_CJK::GetLastCharOfLastLine(precedingChar_, index, memory_);
    if (const int code = Segment(line, before)) return code;
    // The flag is tested before the paths are used and again after post-processing. In both cases
    // the text is cleared, so a stopped call returns no partial result.
    if (param_.StopFlag.IsRaised()) return FailWithoutText(kErrGeneral, kErrStopped);

    // Taken only now, because Segment refills the buffer.
    post.paths = memory_.WordPathBuf;
    if (const int code =
            POSTProc_CJK::ProcessForTextCK(param_, post, before, maps, postParams_, records)) {
      return Fail(kErrGeneral, kRecog, code);
    }
    return param_.StopFlag.IsRaised() ? FailWithoutText(kErrStopped, kErrStopped) : kOk;
  }

  // Hands the segmenter both the processed and the raw ink of the line, with the records of each.
  // The paths come back through the shared memory, and only a code is returned.
  int Segment(const stPrepLineInfoHcr& line, char16_t before) {
    stSegGlobalInfoHcr info(memory_);
    info.points = line.proc.points;
    info.strokeInfo = line.proc.Filled();
    info.orgPoints = line.raw.points;
    info.orgStrokeInfo = line.raw.Filled();
    info.keptStrokes = line.keptStrokes;
    info.segParam = line.segParam;
    info.gmmModel = param_.GmmModel.get();
    info.stopFlag = &param_.StopFlag;
    info.recogMode = param_.RecogMode;
    info.lineIndex = line.lineIndex;
    info.prevStrokeNum = page_.FirstStrokeOf(line.lineIndex);
    return MTCRecog::Recog(info, param_, before);
  }

  stGlobalParamHcr& param_;
  stGlobalMemoryHcr& memory_;
  const InkRestorer restorer_;
  const std::vector<int32_t> strokeStarts_;  // in the caller's ink
  const char16_t precedingChar_;
  PostProcParam postParams_;
  cjk::Page page_;
};

}  // namespace

int RECOG_CJK::Recog(stGlobalParamHcr& param, std::u16string_view precedingText,
                     const PARAMETERS_FOR_TUNING* tuning) {
  // Returns the code without recording an error, unlike the checks that follow.
  if (!IsCjk(param.LangID)) return kErrLanguage;
  if (const int code = cjk::CheckRequest(param)) return Fail(code, kRecog);
  // An empty text, or one that ends in a zero character, gives no context, and the request's
  // LastChar is used instead.
  const bool hasText = !precedingText.empty() && precedingText.back() != 0;
  // The reader is a temporary that dies at the end of this statement, so the ink is restored
  // before the caller sees the code.
  return PageReader(param, hasText ? precedingText.back() : param.LastChar, tuning).Read();
}

}  // namespace HWR
