/*
 * Runs whole requests through RECOG_EUR::Recog and single lines through the decoder bridge,
 * against two small scripted models, a network and a set of HMMs. In the bridge tests a line goes
 * in as a first, middle or last block, the decoder keeps its state between the calls, and
 * GetHmmHypRst reads the sentence out after the last block. The databases are opened before the
 * requests because these hold plain pointers to the models.
 */
#include "eur/recog/recog_eur.h"

#include <gmock/gmock.h>

#include "core/error.h"
#include "eur/decoder/dec_mod.h"
#include "eur/decoder/scripted_models.h"
#include "eur/recog/decoder_bridge.h"
#include "eur/recog/request_fixture.h"
#include "support/last_error.h"
#include "support/pictures.h"

namespace HWR {
namespace {

using namespace orla::test;
using Bridge = EngineHMMInterface;

constexpr int kOnlyBlock = Bridge::kFirstBlock | Bridge::kLastBlock;

// With two codes the network has three inputs, so it takes real pen steps: it hears "a" in a step
// to the right and "b" in a step down.
constexpr std::u16string_view kCodes = u"ab";

OpenedDatabase Network() { return OpenedDatabase(ScriptedNetwork(kCodes, {.loops = {{u"ab"}}})); }
// Both words carry the same number, so the frames and not the word list decide between them.
OpenedDatabase Hmms() {
  return OpenedDatabase(ScriptedHmms(kCodes, {.words = {{u"ab", -2}, {u"ba", -2}}}));
}

// A row of eight zigzags, long enough to be taken for a line of text.
std::vector<Trace> TextLine(int y) {
  std::vector<Trace> strokes;
  for (int i = 0; i < 8; ++i) {
    strokes.push_back(Moved(Polyline({{0, 0}, {15, 60}, {30, 0}, {45, 60}}), 20 + 70 * i, y));
  }
  return strokes;
}

std::vector<Trace> Then(std::vector<Trace> first, const std::vector<Trace>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The request keeps a raw pointer to the model, so the OpenedDatabase that owns it must outlive
// the request.
struct Reading : EurRequest {
  Reading(const OpenedDatabase& database, const std::vector<Trace>& traces) : EurRequest(traces) {
    param.eurModel = database.model.get();
  }

  int Run() { return RECOG_EUR::Recog(param, origins); }
  std::u16string Best() const { return {units.begin(), std::ranges::find(units, 0xFFFF)}; }

  // Filled by Recog with one entry per stroke; second is the pair where that stroke starts in the
  // ink.
  std::vector<std::pair<int, int>> origins;
};

// A request whose decoder is ready for the first block.
struct Stream : Reading {
  explicit Stream(const OpenedDatabase& database) : Reading(database, {Dot(0, 0)}) {
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot stand
    // in a constructor.
    EXPECT_EQ(Bridge::Init(*database, decoder, kTypeText, param.CodeRange, param.StopFlag), kOk);
    info.decoder = &decoder;
    info.sentRst = &sentences;
  }

  // Words hold slots in a table of characters kept beside the sentences, not the characters
  // themselves. There must be a sentence, so GetHmmHypRst has to succeed first.
  std::u16string Sentence() const {
    std::u16string text;
    for (const HwrWordHyp& word : sentences.sentences.front().words) {
      for (const int slot : word.charIdx) text += sentences.chars[slot].code;
    }
    return text;
  }

  DecMod decoder;
  HwrSentRst sentences;
  stGlobalInfoEurHcr info{param};
};

// Fills both point lists, so that the same line serves the network and the HMMs.
frontend::DecoderLine LineOf(const std::vector<Trace>& traces) {
  frontend::DecoderLine line;
  line.points = line.hmmPoints = MakeInk(traces);
  line.baseline = {.bottom = 32, .right = 32, .baseLine = 32};
  return line;
}

TEST(EurRecog, DecodesAllLinesAsOneStreamAndMapsThemOntoTheInk) {
  const auto page = Then(Then(TextLine(20), TextLine(220)), TextLine(420));
  for (const OpenedDatabase& database : {Network(), Hmms()}) {
    Reading reading(database, page);
    ASSERT_EQ(reading.Run(), kOk);
    EXPECT_EQ(reading.origins.size(), page.size());
    EXPECT_NE(reading.Best().find_first_of(u"abAB"), std::u16string::npos);

    int end = 0;
    for (int character = 0; character < reading.param.ResultNum; ++character) {
      for (const auto& [start, count] : reading.RunsOf(character)) {
        EXPECT_GE(start, 0);
        end = std::max(end, start + count);
      }
    }
    const auto pairCount = std::ssize(reading.ink);
    // With n pairs to a stroke the ink has 24n + 1 pairs, and two thirds of that rounds down to
    // 16n, where the third line starts. The runs must therefore reach into the last line, which
    // they would not if counted from the start of each line.
    EXPECT_THAT(end, testing::AllOf(testing::Gt(pairCount * 2 / 3), testing::Le(pairCount)));
  }
}

TEST(EurRecog, ALastLineThatIsNotDecodedStillEndsTheStream) {
  const OpenedDatabase database = Network();
  // The last line holds pictures that the decoder does not get, so the stream has to be closed
  // without a text line to carry the end.
  Reading reading(database, Then(TextLine(20), Moved(PictureRow(u"☆☆☆"), 0, 400)));
  reading.param.CodeRange |= kRangeEuropeanPictures;
  ASSERT_EQ(reading.Run(), kOk);
  EXPECT_NE(reading.Best().find_first_of(u"abAB"), std::u16string::npos);
  EXPECT_EQ(std::ranges::count(reading.Best(), 0xF892), 3);
}

TEST(EurRecog, ADrawnSymbolKeepsItsPlaceAndItsInk) {
  const OpenedDatabase database = Network();
  Reading reading(database, PictureRow(u"+☆+"));
  reading.param.RecogMode = kModeLine;
  reading.param.CodeRange |= kRangeEuropeanPictures;
  ASSERT_EQ(reading.Run(), kOk);

  const std::u16string best = reading.Best();
  const size_t star = best.find(0xF892);
  ASSERT_TRUE(InRange(star, 1U, best.size() - 2)) << star;
  // A plus takes two strokes, so the star is stroke 2 and the next plus starts at stroke 3.
  const int start = reading.origins[2].second;
  EXPECT_EQ(reading.RunsOf(static_cast<int>(star)),
            (Runs{{start, reading.origins[3].second - start}}));
}

TEST(EurRecog, AStopIsReportedByWhateverSeesItFirst) {
  const OpenedDatabase network = Network();
  const OpenedDatabase hmms = Hmms();
  // The flag is up before the run starts, so the returned code depends on which step notices it,
  // while the recorded error is the same in each case.
  const struct {
    const OpenedDatabase& database;
    std::vector<Trace> ink;
    int code;
  } cases[] = {
      {network, TextLine(20), kErrStopped},
      {hmms, TextLine(20), kErrGeneral},  // in the smoothing
      {hmms, {Dot(5, 5)}, kErrStopped},   // after the line
  };
  for (const auto& c : cases) {
    Reading reading(c.database, c.ink);
    reading.param.StopFlag.Raise();
    EXPECT_EQ(reading.Run(), c.code);
    EXPECT_EQ(Recorded(), Error(kErrGeneral, "RecogText"));
    EXPECT_TRUE(reading.param.CandBuf.IsEmpty());
  }
}

TEST(EurRecog, RefusesAVocabularyThatIsNone) {
  const OpenedDatabase database = Hmms();
  const Image junk(256);
  Reading reading(database, TextLine(20));
  reading.param.EurUserDB = junk;
  EXPECT_EQ(reading.Run(), kErrBinding);
  EXPECT_EQ(Recorded(), Error(kErrGeneral, "RECOG_EUR::Recog"));
}

TEST(DecoderBridge, TakesAnEmptyLineOnlyAsTheEndAndGivesUpOnAStop) {
  const auto line = LineOf({Polyline({{0, 0}, {32, 0}, {32, 32}})});
  for (const OpenedDatabase& database : {Network(), Hmms()}) {
    Stream stream(database);
    EXPECT_EQ(Bridge::Recog(stream.info, {}, kOnlyBlock), Bridge::kErrNoPoints);
    EXPECT_EQ(Bridge::Recog(stream.info, line, Bridge::kFirstBlock), kOk);
    // The refused block leaves the stream open, for the last block below still ends it.
    EXPECT_EQ(Bridge::Recog(stream.info, {}, Bridge::kMiddleBlock), Bridge::kErrNoPoints);
    EXPECT_EQ(Bridge::GetHmmHypRst(stream.info, Bridge::kMiddleBlock), kErrGeneral);
    EXPECT_EQ(Bridge::Recog(stream.info, {}, Bridge::kLastBlock), kOk);
    // No AppendLine ran here, so the test supplies the ink that the result is mapped onto.
    stream.info.points = line.points;
    EXPECT_EQ(Bridge::GetHmmHypRst(stream.info, Bridge::kLastBlock), kOk);
    EXPECT_GE(stream.info.hypNum, 1);

    stream.param.StopFlag.Raise();
    EXPECT_EQ(Bridge::Recog(stream.info, line, kOnlyBlock), Bridge::kErrDecoding);
  }
}

TEST(DecoderBridge, TwoHmmFramesAreTooFewOnlyForASoleLine) {
  const OpenedDatabase database = Hmms();
  Stream stream(database);
  const auto line = LineOf({{{0, 0}, {1, 1}}});
  EXPECT_EQ(Bridge::Recog(stream.info, line, kOnlyBlock), Bridge::kErrTooFewFrames);
  // Given as two blocks of two frames each, the same line makes a stream of four, and neither
  // block is refused.
  EXPECT_EQ(Bridge::Recog(stream.info, line, Bridge::kFirstBlock), kOk);
  EXPECT_EQ(Bridge::Recog(stream.info, line, Bridge::kLastBlock), kOk);
}

TEST(DecoderBridge, DecodesAStretchOfTheStoreAgainAndRestoresTheLmScale) {
  const OpenedDatabase database = Hmms();
  Stream stream(database);
  stream.info.featureStore = HmmFrames(kCodes, u"aabbaa");
  stream.info.points = MakeInk({{{0, 0}, {1, 5}, {7, 2}, {9, 3}}});
  stream.decoder.SetHwrDecLMScale(4);

  // Both bounds are inclusive and the six frames end at index 5, so 6 is out of range; 2 to 3
  // gives just two frames.
  EXPECT_EQ(Bridge::RecogNoFeatureExtract(stream.info, kOnlyBlock, 2, 6), kErrGeneral);
  EXPECT_EQ(Bridge::RecogNoFeatureExtract(stream.info, kOnlyBlock, 2, 3), Bridge::kErrTooFewFrames);
  ASSERT_EQ(Bridge::RecogNoFeatureExtract(stream.info, kOnlyBlock, 2, 5), kOk);
  EXPECT_EQ(stream.decoder.GetHwrDecLMScale(), 4);
  ASSERT_EQ(Bridge::GetHmmHypRst(stream.info, kOnlyBlock), kOk);
  ASSERT_EQ(stream.Sentence(), u"ba");
  const int first = stream.sentences.sentences.front().words.front().charIdx.front();
  // Frames 2 to 5 are "bbaa" and match the four points in order, so "b" takes (0,0) and (1,5): x
  // from 0 to 1, y from 0 to 5.
  EXPECT_EQ(stream.sentences.chars[first].box, (RectHcr{0, 1, 0, 5}));
}

TEST(DecoderBridge, AnswersWithTheBestPathWhenTheLatticeGivesNothing) {
  constexpr int kStrokes = 520;  // more than an HMM's lattice takes
  const OpenedDatabase database = Hmms();
  Stream stream(database);
  stream.info.points = MakeInk(std::vector<Trace>(kStrokes, Dot(3, 3)));
  stream.info.featureStore =
      HmmFrames(kCodes, std::u16string(kStrokes / 2, u'a') + std::u16string(kStrokes / 2, u'b'));

  ASSERT_EQ(Bridge::RecogNoFeatureExtract(stream.info, kOnlyBlock, 0, kStrokes - 1), kOk);
  ASSERT_EQ(Bridge::GetHmmHypRst(stream.info, kOnlyBlock), kOk);
  EXPECT_EQ(stream.info.hypNum, 1);
  EXPECT_EQ(stream.Sentence(), u"ab");
}

}  // namespace
}  // namespace HWR
