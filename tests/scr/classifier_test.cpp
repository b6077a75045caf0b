/*
 * Runs the classifier on small libraries whose answers are known beforehand, to check ranking,
 * code ranges, clusters, assigned sets and result codes. A BoundLibrary holds the image and the
 * work buffer, and Classify sends one fixed stroke through it and leaves the candidates there.
 * Settings and candidates stay in the buffer between calls, so the order of calls within a test
 * matters.
 */
#include "scr/classifier.h"

#include <numeric>

#include "orla/single_char_recognizer.h"
#include "scr/bound_library.h"
#include "scr/raw_features.h"
#include "scr/vector_math.h"
#include "support/last_error.h"

namespace orla::test {
namespace {

using namespace HWR;
using tools::FixedAnswerLibrary;
using tools::RecogLibrary;

int Classify(BoundLibrary& library, std::u16string_view assigned = {}) {
  ByteInk ink = CharacterInk();
  return SCRRecog::RecognizeOneCharacter(library.buffer, ink, 0, assigned);
}

// Classes from 'A' on, at these distances.
RecogLibrary Lettered(const std::vector<int>& distances) {
  std::vector<std::pair<char16_t, int>> answers;
  // The size is read before the pair is added, so the first class is 'A', the second 'B' and so
  // on.
  for (const int distance : distances) answers.emplace_back(u'A' + answers.size(), distance);
  return FixedAnswerLibrary(answers);
}

TEST(Classifier, RanksClassesWithinTheCodeRange) {
  BoundLibrary library(FixedAnswerLibrary({{u'人', 70000}, {u'a', 900}, {u'7', 1234}}));
  ASSERT_EQ(Classify(library), 100);
  // The distance of 70000 is reported as 65534, and the slot after the last candidate holds code 0
  // at distance 48000.
  const KQW_RECOG_CANDI_INFO expected[] = {{u'a', 900}, {u'7', 1234}, {u'人', 65534}, {0, 48000}};
  EXPECT_TRUE(std::ranges::equal(std::span(library.buffer.candidates).first(4), expected));

  // This mask leaves out a, the nearest class. A candidate number of 0 still yields one candidate.
  library.buffer.codeRangeMask = 0x404;
  library.buffer.candidateNumber = 0;
  ASSERT_EQ(Classify(library), 100);
  EXPECT_EQ(library.Codes(), u"7");

  // No class fits this mask. The call fails before it touches the list, so the 7 of the previous
  // call is still there.
  library.buffer.codeRangeMask = 0x2;
  EXPECT_EQ(Classify(library), -140);
  EXPECT_EQ(Recorded(), Error(1, "SingleCharRecognizer::findCandidateModels"));
  EXPECT_EQ(library.Codes(), u"7");
}

TEST(Classifier, PlacesTiesByTheLengthOfTheList) {
  // The ninth class, I, ties with D at 40. It is placed after D in a list of 7 but before D in a
  // list of 8.
  BoundLibrary library(Lettered({10, 20, 30, 40, 50, 60, 70, 80, 40}));
  library.buffer.candidateNumber = 7;
  Classify(library);
  EXPECT_EQ(library.Codes(), u"ABCDIEF");
  library.buffer.candidateNumber = 8;
  Classify(library);
  EXPECT_EQ(library.Codes(), u"ABCIDEFG");
}

// A class is as near as its nearest template. The expected distances come from comparing every
// template in full, without any shortcut that the classifier may take.
TEST(Classifier, AgreesWithAPlainSearch) {
  std::mt19937 random(3);
  RecogLibrary source{.featureDim = 40, .transform = RandomTransform(40, 2000)};
  for (char16_t code = 0x4E00; code < 0x4E00 + 200; ++code) {
    source.classes.push_back({code, std::vector(1 + random() % 4, tools::FeatureVector(40))});
    for (auto& vector : source.classes.back().templates) {
      for (int8_t& value : vector) value = static_cast<int8_t>(random() % 41 - 20);
    }
  }
  BoundLibrary library(source);
  for (const int wanted : {1, 5, 10, 32}) {
    library.buffer.candidateNumber = wanted;
    ASSERT_EQ(Classify(library), 100);

    std::vector<uint64_t> nearest;
    for (const auto& entry : source.classes) {
      nearest.push_back(UINT64_MAX);
      for (const auto& vector : entry.templates) {
        // A bound of 0 means no early stop, so this is the full distance.
        nearest.back() = std::min(nearest.back(), SCRRecogCommon::EuclideanDistance2_CC(
                                                      vector, library.buffer.FeatureVector(), 0));
      }
    }
    // This must come before the sort, while nearest is still in class order and a code minus
    // 0x4E00 finds its class.
    for (const auto pair : library.buffer.Candidates())
      EXPECT_EQ(pair.dist, nearest[pair.code - 0x4E00]);
    std::ranges::sort(nearest);
    ASSERT_EQ(library.buffer.candidateCount, wanted);
    // Only distances are compared, since classes at equal distance may come in either order.
    for (int i = 0; i < wanted; ++i) EXPECT_EQ(library.buffer.candidates[i].dist, nearest[i]);
  }

  // A trainer sees the very features that a recognition projects.
  std::array<int8_t, 48> vector{};
  SCRRecogCommon::TransformFeatureVector(*scr::RawFeaturesOf(MakeInk({Line(0, 0, 90, 40)})),
                                         std::span(vector).first(40),
                                         library.buffer.libInfo.transform, 0);
  // The 40 projected values must be followed by 8 zeros, as in the array made here.
  EXPECT_TRUE(std::ranges::equal(library.buffer.PaddedFeatureVector<48>(), vector));
}

TEST(Classifier, SearchesOnlyTheNearestClusters) {
  RecogLibrary source = Lettered(std::vector(30, 5));
  for (int i = 0; i < 30; ++i) source.clusters.push_back({{static_cast<int8_t>(30 - i)}, {i}});
  BoundLibrary library(source);
  library.buffer.candidateNumber = 32;
  ASSERT_EQ(Classify(library), 100);
  // Cluster i has the centre 30 - i. The 24 clusters with centres 24 down to 1 are searched, so A
  // to F are missing although all classes are equally far and the list has room for 32.
  EXPECT_EQ(library.Codes(), u"GHIJKLMNOPQRSTUVWXYZ[\\]^");

  source = Lettered({1, 2});
  // Template 1 belongs to both clusters. Such a library still loads, and only the search refuses
  // it.
  source.clusters = {{{}, {0, 1}}, {{}, {1}}};
  BoundLibrary overlapping(source);
  EXPECT_EQ(Classify(overlapping), -190);
}

TEST(Classifier, KeepsToAnAssignedSet) {
  RecogLibrary source = Lettered({1, 2, 3, 48000, 48001, 6, 7, 8});
  source.classes[1].templates.clear();
  source.classes[2].templates.push_back({9});
  BoundLibrary library(source);

  // A class at 48000 is kept and one at 48001 dropped, which may leave an empty list with a result
  // of 100. Three assigned codes do not narrow the search here: every class that has a template
  // comes back, E included.
  const std::u16string_view cases[][2] = {
      {u"DH", u"HD"}, {u"EC", u"C"}, {u"DEF", u"ACFGHDE"}, {u"E", u""}};
  for (const auto& [assigned, codes] : cases) {
    EXPECT_EQ(Classify(library, assigned), 100);
    EXPECT_EQ(library.Codes(), codes);
  }
  EXPECT_EQ(library.buffer.BestDistance(), 48000);
  // B is in the library but has no template, while Z is not in it at all; the results differ.
  EXPECT_EQ(Classify(library, u"B"), -120);

  testing::internal::CaptureStdout();
  EXPECT_EQ(Classify(library, u"Z"), -1000);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "error!!! using identical code\n");
}

TEST(Classifier, ChecksItsArgumentsAndItsRoom) {
  BoundLibrary library(Lettered({1, 2, 3, 4}));
  unsigned char ink[] = {0, 0, 9, 9, 255, 255};
  SingleCharRecognizer recognizer;
  // Here -1 beside a null pointer is accepted, and 1 beside it is refused. The argument before it
  // may be -45 but not 46.
  EXPECT_EQ(recognizer.RecognizeOneCharacter(&library.buffer, ink, 3, -45, -1, nullptr), 100);
  EXPECT_EQ(recognizer.RecognizeOneCharacter(&library.buffer, ink, 3, 0, 1, nullptr), -110);
  EXPECT_EQ(recognizer.RecognizeOneCharacter(&library.buffer, ink, 3, 46, -1, nullptr), 0);
  EXPECT_EQ(Recorded(), Error(14, "SCRRecog::RecognizeOneCharacter"));

  // Each size is one at which the result named beside it is returned. The last two are neighbours:
  // 7457 is one short of what this library needs.
  const std::pair<int, int> cases[] = {{0, -10},    {560, -30},  {2608, -40}, {3392, -50},
                                       {3782, -60}, {7457, -70}, {7458, 100}};
  for (const auto& [size, result] : cases) {
    library.buffer.scratchSize = size;
    EXPECT_EQ(Classify(library), result) << size;
  }

  const unsigned short table[] = {1, 3, 5, 7, 9};
  for (int value = 0; value <= 10; ++value) {
    // An odd value v stands at index v / 2, so 7 is found at 3. The values 0 and 10 lie outside
    // the table on either side.
    EXPECT_EQ(SingleCharRecognizer::GetIndexInTable(value, table, 5), value % 2 ? value / 2 : -100);
  }
  // A table is searched only when it has 1 to 65,535 entries, and a refusal records nothing.
  std::vector<unsigned short> counting(65536);
  std::iota(counting.begin(), counting.end(), 0);
  EXPECT_EQ(SingleCharRecognizer::GetIndexInTable(65534, counting.data(), 65535), 65534);
  LastError::Set(77);
  LastError::SetErrorFunctionName("untouched");
  EXPECT_EQ(SingleCharRecognizer::GetIndexInTable(1, table, 0), -10);
  EXPECT_EQ(SingleCharRecognizer::GetIndexInTable(1, nullptr, 5), -10);
  EXPECT_EQ(SingleCharRecognizer::GetIndexInTable(0, counting.data(), 65536), -10);
  EXPECT_EQ(Recorded(), Error(77, "untouched"));
}

TEST(Classifier, NamesTheNearestTemplateOfACode) {
  BoundLibrary library({.classes = {{u'a', {{1}}}, {u'b', {}}, {u'c', {{9}, {8}, {3}, {-3}}}}});
  ByteInk ink = CharacterInk();
  int distance = 0;
  // The index counts within the class. The templates 3 and -3 are both at distance 9, and the
  // earlier one wins.
  EXPECT_EQ(SCRRecog::GetTemplateID(library.buffer, u'c', ink, distance), 2);
  EXPECT_EQ(distance, 9);
  EXPECT_EQ(SCRRecog::GetTemplateID(library.buffer, u'b', ink, distance), -1);
  EXPECT_EQ(SCRRecog::GetTemplateID(library.buffer, u'd', ink, distance), -1);
}

}  // namespace
}  // namespace orla::test
