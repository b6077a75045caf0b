// Decodes scripted lines through the facade, and reads the results as text.
#pragma once

#include <string>
#include <vector>

#include "eur/decoder/dec_mod.h"
#include "eur/decoder/scripted_models.h"

namespace orla::test {

using Texts = std::vector<std::u16string>;

class Decoding {
 public:
  // `codes` are those that the database was scripted with.
  Decoding(const HWR::EurModelDB& database, std::u16string_view codes, int textType = 0)
      : codes_(codes), isHmm_(database.Hmms() != nullptr) {
    constructed = decoder.Construct(database, textType, &stop);
    decoder.SetHwrDecRange(HWR::EurModelDB::getRange());
  }

  // One line, written as one stroke.
  int Feed(std::vector<float> frames, int flags, std::vector<int32_t> segmentPoints = {}) {
    const size_t width = isHmm_ ? HWR::decoder::kFeatureDim : codes_.size() + 1;
    points.insert(points.end(), frames.size() / width, HWR::Point{1, 1});
    points.push_back(HWR::kStrokeEnd);
    const auto block = isHmm_ ? decoder.createHMMFeaData(frames, false, {})
                              : decoder.createLSTMFeaData(frames, false);
    return decoder.DecodeHWRDecMod(block.get(), segmentPoints, flags);
  }

  std::vector<float> Frames(std::u16string_view script) const {
    return isHmm_ ? HmmFrames(codes_, script) : NetworkFrames(codes_, script);
  }

  // The lines as one utterance. Returns the best path.
  std::u16string Read(const Texts& lines) {
    points.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
      Feed(Frames(lines[i]), (i == 0 ? HWR::DecMod::kFirstBlock : 0) |
                                 (i + 1 == lines.size() ? HWR::DecMod::kLastBlock : 0));
    }
    return Fetch();
  }

  // Converts both results of an utterance that has ended. Returns the best path.
  std::u16string Fetch() {
    points.push_back(HWR::kInkEnd);
    result = {};
    const auto mapper = isHmm_ ? HWR::createHMMFrameInfo(points) : HWR::createLSTMFrameInfo(points);
    decoder.CvtResultHWRDecMod(*mapper, result, result.sentences.back());
    sentenceCount = decoder.ProcessLattice(*mapper, result);
    return Text(result.sentences.back());
  }

  std::u16string Text(const HWR::HwrSentHyp& sentence) const {
    std::u16string text;
    for (const HWR::HwrWordHyp& word : sentence.words) {
      if (!text.empty()) text += u' ';
      for (const int slot : word.charIdx) text += result.chars[slot].code;
    }
    return text;
  }

  Texts NBest() const {
    Texts texts;
    for (int i = 0; i < sentenceCount; ++i) texts.push_back(Text(result.sentences[i]));
    return texts;
  }

  HWR::StopSignal stop;
  HWR::DecMod decoder;
  int constructed = 0;
  HWR::StrokePointList points;
  HWR::HwrSentRst result;
  int sentenceCount = 0;

 private:
  std::u16string_view codes_;
  bool isHmm_;
};

}  // namespace orla::test
