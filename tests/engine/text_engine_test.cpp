/*
 * Tests the engine from its databases up to whole recognitions. The first part builds small
 * database images, some of them damaged, and checks the code and the recorded error when they are
 * bound. The middle part drives the public engine with a library that has one fixed answer, to
 * test settings and malformed ink. The last part replaces the recognizers with scripts, so that
 * the handling of candidates, noise, embedded English words and early stops can be checked without
 * a model. A database must be bound before an engine will take settings or ink.
 */
#include "orla/text_engine.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>

#include "engine/boundary.h"
#include "engine/scripted_recognizers.h"
#include "engine/text_engine_impl.h"
#include "eur/decoder/scripted_models.h"
#include "support/last_error.h"
#include "writers/cjk_database.h"
#include "writers/cjk_tables.h"
#include "writers/gmm_section.h"
#include "writers/recog_library_writer.h"

namespace HWR {
namespace {

using namespace orla::test;
using testing::ElementsAre;

// Binds an image on construction and keeps the resulting code for the test to check, as a refusal
// does not throw.
struct Database {
  Database(Image bytes, int type, int index = 0) : image(std::move(bytes)) {
    code = db.Construct(reinterpret_cast<const unsigned char*>(image.data()),
                        static_cast<unsigned>(image.size()), static_cast<short>(type), index);
  }
  explicit Database(int language) : Database(EmptyCjkDatabase(language), language) {}

  // Declared before `db` and so destroyed after it, which keeps the bytes alive for as long as the
  // database that was given their address.
  Image image;
  TextDB db;
  int code = 0;
};

// Reads every ink as "大".
Image ChineseWithALibrary() {
  using namespace orla::tools;
  return WriteCjkDatabase({.langId = kLangChineseSimplified,
                           .library = WriteRecogLibrary(FixedAnswerLibrary({{u'大', 20000}}))});
}

// Reads every ink as "大" in overlaid writing. A path weight that divides may be 0 in either mode.
Image ChineseForOverlaidWriting(float normalDivisor, float overlaidDivisor) {
  using namespace orla::tools;
  cjk::SegmentTuning tuning = PlainSegmentTuning();
  // The first index is the mode: 0 is normal writing, 1 is overlaid. A mode whose divisor is 0
  // cannot be bound.
  tuning.weights[0][3] = normalDivisor;
  tuning.weights[1][3] = overlaidDivisor;
  return WriteCjkDatabase({.langId = kLangChineseSimplified,
                           .library = WriteRecogLibrary(FixedAnswerLibrary({{u'大', 20000}})),
                           .overlaidGmm = WriteGmmSection(NeutralGmm(kLangChineseSimplified, true)),
                           .tuning = tuning});
}

// The table holds a single pair, 가 followed by 나. It is there so that the engine runs with a
// bigram model; a plain empty database covers the case without one.
Image KoreanWithBigrams() {
  using namespace orla::tools;
  return WriteCjkDatabase({.langId = kLangKorean,
                           .charBigrams = WriteCharBigramTable({{u'가', {{u'나', 100}}}}, 1000)});
}

// Only the language id varies. The scripted model and its one word, "ab", are the same for all
// languages.
Image European(int language) {
  auto database = ScriptedHmms(u"abc", {.words = {{u"ab"}}});
  database.langId = static_cast<int16_t>(language);
  return orla::tools::WriteEurDatabase(database);
}

std::string FileWith(const std::string& name, Bytes content) {
  // A second call with the same name overwrites the first file, so a test may reuse a name once it
  // is done with the earlier content.
  const std::string path = testing::TempDir() + "orla_" + name;
  // The stream is a temporary, closed at the end of this statement, so the file is complete when
  // its path is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(content.data()), std::ssize(content));
  return path;
}

struct Buffers {
  std::vector<uint16_t> units = std::vector<uint16_t>(kCandidateBufferUnits);
  std::vector<stCharResultHwr> records = std::vector<stCharResultHwr>(kCharRecordCapacity);
  // A recognition has to set this before RunStarts is called, which uses it as the size of its
  // result.
  int count = -1;

  std::vector<std::u16string> Candidates() { return CandidateBuffer(units).Read(); }

  // For each character, the stroke of `ink` that each of its runs starts at.
  std::vector<std::vector<int>> RunStarts(InkView ink) const {
    // A run belongs to the first stroke whose end does not lie before the run's start. With ends
    // at 1, 3 and 5, a run that starts at 2 gives stroke 1.
    const auto ends = NoiseProcessor::GetStrokeEnd(ink);
    std::vector<std::vector<int>> starts(count);
    for (int i = 0; i < count; ++i) {
      for (int run = 0; run < records[i].RunNum; ++run) {
        starts[i].push_back(
            engine::LowerBoundIndex(ends, OffsetOf(RunIn(ink, records[i], run), ink)));
      }
    }
    return starts;
  }
};

// These refusals come from the language code, the index and the size of the image. An error of 0
// marks an image that is accepted. English for the United States takes a British database at index
// 1 but not at index 0, whereas French is refused at index 1.
TEST(TextDB, ChecksWhatItCanBeforeAnEngineIsBound) {
  const struct {
    Image image;
    int type, index, error;
  } cases[] = {
      {Image(7), kLangJapanese, 0, 30},
      {Image(8), kLangJapanese, 2, 28},
      {Image(64), kLangEnglishUs, 0, 29},
      {European(kLangEnglishUk), kLangEnglishUs, 0, 30},
      {European(kLangEnglishUk), kLangEnglishUs, 1, 0},
      {European(kLangFrench), kLangFrench, 1, 30},
      // A CJK code needs an image that states a CJK language, or none that can be read. An empty
      // CJK database states whatever id it is given.
      {European(kLangEnglishUs), kLangChineseSimplified, 0, 30},
      {EmptyCjkDatabase(kLangNumeric), kLangKorean, 0, 30},
      {EmptyCjkDatabase(kLangHindi), kLangJapanese, 0, 30},
      {EmptyCjkDatabase(kLangMarathi), kLangChineseTaiwan, 0, 30},
      {EmptyCjkDatabase(kLangLimit - 1), kLangKorean, 0, 30},
      {EmptyCjkDatabase(kLangChineseTaiwan), kLangChineseHongKong, 0, 0},
  };
  for (const auto& c : cases) {
    const Database database(c.image, c.type, c.index);
    // The code is 1 for every refusal here; only the recorded error tells the reasons apart.
    EXPECT_EQ(database.code, c.error == 0 ? 0 : 1) << "case " << &c - cases;
    if (c.error != 0) {
      EXPECT_EQ(Recorded(), Error(c.error, "TextDBImpl::Construct"));
    }
    // Binding must not alter the bytes it was given.
    EXPECT_EQ(database.image, c.image);
  }
}

// Every request binds the main database afresh, so one that no request could bind is refused at
// once, with the record of the check that refused it. A secondary one must take a decoder too.
TEST(TextDB, RefusesWhatNoRequestCouldBind) {
  using namespace orla::tools;
  const Image chinese = ChineseWithALibrary();
  // The second word of the header holds the offset of the library section. The damage below is
  // done relative to it.
  const size_t library = ByteReader(chinese).Seek(4).U32();
  Image misaligned = chinese;
  // Flipping the lowest bit of an even offset adds one to it.
  misaligned[4] ^= std::byte{1};  // the library starts a byte late
  Image unknownKind = chinese;
  unknownKind[library + 4] = std::byte{0};
  // Differs from ChineseWithALibrary only in the second argument of the library, so the refusal
  // can be put down to that.
  const Image noDriver =
      WriteCjkDatabase({.langId = kLangChineseSimplified,
                        .library = WriteRecogLibrary(FixedAnswerLibrary({{u'大', 20000}}, 5))});
  const Image cut(chinese.begin(), chinese.end() - 21);  // into the last section
  auto unusable = ScriptedHmms(u"abc", {.words = {{u"ab"}}}, "N_TOKENS=<");
  const Image noTokens = orla::tools::WriteEurDatabase(unusable);
  // The same database with a readable number in its configuration. It is accepted below, which
  // shows that the bad token count alone caused the refusal.
  unusable.config = "N_TOKENS=4";
  const Image fourTokens = orla::tools::WriteEurDatabase(unusable);
  const Image overlaidOnly = ChineseForOverlaidWriting(0.0F, 1);
  const Image noMode = ChineseForOverlaidWriting(0.0F, 0.0F);

  // The expected record names the function that refused, so a check that moves to another layer
  // fails here even if the code stays the same. Several images are tried both as main database,
  // index 0, and as secondary one, index 1.
  const struct {
    Image image;
    int type, index;
    Error error;
  } cases[] = {
      {Image(8), kLangJapanese, 0, {29, "RECOG_CJK::Construct"}},
      {Image(8), kLangJapanese, 1, {29, "RECOG_CJK::Construct"}},
      {noMode, kLangChineseSimplified, 0, {29, "RECOG_CJK::Construct"}},
      {Image{std::byte{8}, {}, {}, {}, {}, {}, {}, {}},
       kLangChineseSimplified,
       0,
       {29, "HwrLoadEnvironment"}},
      {EmptyCjkDatabase(kLangLimit), kLangChineseSimplified, 0, {29, "HwrLoadEnvironment"}},
      {misaligned, kLangChineseSimplified, 0, {1, "SCRInterface::RecognizeInitEx"}},
      {unknownKind, kLangChineseSimplified, 0, {1, "SCRInterface::RecognizeInitEx"}},
      {noDriver, kLangChineseSimplified, 0, {29, "RECOG_CJK::Construct"}},
      {cut, kLangChineseSimplified, 0, {29, "RECOG_CJK::Construct"}},
      {noTokens, kLangEnglishUs, 0, {1, "EngineHMMInterface::Init"}},
      {noTokens, kLangEnglishUs, 1, {1, "EngineHMMInterface::Init"}},
  };
  for (const auto& c : cases) {
    const Database database(c.image, c.type, c.index);
    EXPECT_EQ(database.code, 1) << "case " << &c - cases;
    EXPECT_EQ(Recorded(), c.error) << "case " << &c - cases;
  }
  // The undamaged images bind under both indexes, so the refusals above are due to the damage.
  EXPECT_EQ(Database(chinese, kLangChineseSimplified).code, 0);
  EXPECT_EQ(Database(chinese, kLangChineseSimplified, 1).code, 0);
  EXPECT_EQ(Database(fourTokens, kLangEnglishUs).code, 0);
  EXPECT_EQ(Database(fourTokens, kLangEnglishUs, 1).code, 0);

  // What only overlaid writing can bind is taken, and read in that mode alone.
  Database overlaid(overlaidOnly, kLangChineseSimplified);
  EXPECT_EQ(overlaid.code, 0);
  // The last argument of Construct selects overlaid writing. The refusal in normal mode leaves the
  // engine able to bind in the other one.
  TextEngine engine;
  EXPECT_EQ(engine.Construct(&overlaid.db, nullptr, nullptr, 0), 29);
  EXPECT_EQ(Recorded(), Error(29, "HwrLoadEnvironment"));
  EXPECT_EQ(engine.Construct(&overlaid.db, nullptr, nullptr, 1), 0);
}

TEST(TextDB, ReadsFilesAndTheirTrailers) {
  Image image = EmptyCjkDatabase(kLangKorean);
  const std::string path = FileWith("trailer.db", image);
  TextDB db;
  // A missing file and a directory get the same answer, and neither leaves the object bound: its
  // type is still -1 and a later call succeeds.
  EXPECT_EQ(db.Construct("/no/such/file", kLangKorean, 0), 14);
  EXPECT_EQ(db.Construct(testing::TempDir().c_str(), kLangKorean, 0), 14);
  EXPECT_EQ(db.GetType(), -1);
  ASSERT_EQ(db.Construct(path.c_str(), kLangKorean, 0), 0);
  // A database that is already bound refuses a second file, even the same one.
  EXPECT_EQ(db.Construct(path.c_str(), kLangKorean, 0), 1);
  EXPECT_EQ(db.GetVersion(), 7);

  using engine::FileCheck;
  EXPECT_EQ(engine::CheckDatabaseFile(path.c_str()), FileCheck::kDatabase);
  // The header takes 40 bytes and the language id 4, so byte 44 is the first of the trailer's
  // marker. Changing it makes the file foreign, whereas a file of 19 bytes counts as unreadable.
  image[44] = std::byte{'t'};
  EXPECT_EQ(engine::CheckDatabaseFile(FileWith("trailer.db", image).c_str()), FileCheck::kForeign);
  EXPECT_EQ(engine::CheckDatabaseFile(FileWith("trailer.db", Image(19)).c_str()),
            FileCheck::kUnreadable);
}

// Runs `call` on a thread of its own. Should it wait on `fifo` for a writer, one comes and goes, so
// that the test fails rather than hangs.
template <typename Call>
auto WithoutWaitingOn(const std::string& fifo, Call call) {
  // The launch policy matters: a deferred call would run only inside get(), and the time limit
  // below would not apply to it.
  auto result = std::async(std::launch::async, call);
  if (result.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    ADD_FAILURE() << "waited for a writer";
    // A non-blocking open for writing succeeds only while a reader has the fifo open. Closing it
    // again gives that reader an end of file, so get() can return.
    close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
  }
  return result.get();
}

// The code, and the error recorded on the thread that made the call.
template <typename Database, typename... Arguments>
std::pair<int, Error> ConstructFrom(Arguments... arguments) {
  Database db;
  const int code = db.Construct(arguments...);
  return {code, Recorded()};
}

TEST(TextDB, RefusesAFifoAtOnceAsItDoesAMissingFile) {
  const std::string fifo = testing::TempDir() + "orla_database_fifo";
  // A fifo left behind by an earlier run would make mkfifo fail.
  unlink(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const char* path = fifo.c_str();

  // Code 14 is also what a missing file gives. Each class records the error under its own name.
  EXPECT_EQ(WithoutWaitingOn(fifo, [&] { return ConstructFrom<TextDB>(path, kLangKorean, 0); }),
            std::pair(14, Error(28, "TextDB::Construct")));
  EXPECT_EQ(WithoutWaitingOn(fifo, [&] { return ConstructFrom<UserDB>(path, kLangKorean); }),
            std::pair(14, Error(28, "UserDB::Construct")));
  EXPECT_EQ(WithoutWaitingOn(fifo, [&] { return engine::CheckDatabaseFile(path); }),
            engine::FileCheck::kUnreadable);
  EXPECT_EQ(WithoutWaitingOn(fifo, [&] { return engine::DatabaseFileVersion(path); }), -1);
  unlink(path);
}

TEST(UserDB, ComesBackFromAFileUnlessThatIsCutShort) {
  const unsigned short words[] = {'c', 'a', 'b', 0xFFFF};
  Database chinese(kLangChineseSimplified);
  Database english(European(kLangEnglishUs), kLangEnglishUs);
  // Both kinds of database compile and reload a word list, so each takes the same round trip:
  // compile, save, load, bind.
  for (TextDB* db : {&chinese.db, &english.db}) {
    UserDB compiled;
    // The length counts the closing 0xFFFF, so the three letters need a 4. A length of 0 is
    // refused, and the object can still be used afterwards.
    EXPECT_EQ(compiled.Construct(db, words, 0), 1);
    ASSERT_EQ(compiled.Construct(db, words, 4), 0);
    // A view into the memory of `compiled`, which must therefore outlive it.
    const Bytes image = std::as_bytes(std::span(compiled.GetUserDB(), compiled.GetUserDBSize()));

    UserDB loaded;
    // The file lacks its last 8 bytes. The failed load leaves `loaded` empty, so the whole file
    // can be loaded into the same object next.
    EXPECT_EQ(
        loaded.Construct(FileWith("user.db", image.first(image.size() - 8)).c_str(), db->GetType()),
        1);
    ASSERT_EQ(loaded.Construct(FileWith("user.db", image).c_str(), db->GetType()), 0);
    EXPECT_EQ(TextEngine().Construct(db, nullptr, loaded.GetUserDB(), 0), 0);
  }
}

// A language code may be served by a CJK database of another language; the words must then be
// bound as the database's, or every request would fail.
TEST(UserDB, BindsUnderTheDatabasesOwnLanguage) {
  const unsigned short words[] = {'c', 'a', 'b', 0xFFFF};
  // First the code the caller asks for, then the language the database itself states. The last
  // pair, where both agree, is the ordinary case.
  const std::pair<int, int> codeAndDatabase[] = {{kLangChineseHongKong, kLangChineseTaiwan},
                                                 {kLangKoreanNoHanja, kLangKorean},
                                                 {kLangChineseSimplified, kLangChineseTaiwan},
                                                 {kLangJapanese, kLangChineseSimplified},
                                                 {kLangChineseSimplified, kLangChineseSimplified}};
  for (const auto& [code, own] : codeAndDatabase) {
    Database database(EmptyCjkDatabase(own), code);
    UserDB list;
    ASSERT_EQ(list.Construct(&database.db, words, 4), 0);
    EXPECT_EQ(TextEngine().Construct(&database.db, nullptr, list.GetUserDB(), 0), 0) << code;
  }
}

TEST(Boundary, AnswersItsFallbackWhateverIsThrown) {
  // Running out of memory is recorded as 18 and anything else as 1, even a thrown value that is no
  // std::exception.
  const struct {
    std::function<int()> call;
    Error recorded;
  } cases[] = {
      {[]() -> int { throw std::bad_alloc(); }, Error(18, "Boundary")},
      {[]() -> int { throw std::invalid_argument("a pattern that does not compile"); },
       Error(1, "Boundary")},
      {[]() -> int { throw 7; }, Error(1, "Boundary")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::Guarded("Boundary", c.call), 14);
    EXPECT_EQ(Recorded(), c.recorded);
    // The third argument replaces the default fallback of 14, for calls whose failure is reported
    // as -1.
    EXPECT_EQ(engine::Guarded("Boundary", c.call, -1), -1);
  }
  EXPECT_EQ(engine::Guarded("Boundary", [] { return 3; }), 3);
}

TEST(TextEngine, RefusesWhatItCannotBindAndThenDoesNothing) {
  Database japanese(kLangJapanese);
  Database unknown(EmptyCjkDatabase(361), kLangJapanese);  // refused, so it holds no image

  TextEngine textEngine;
  EXPECT_EQ(textEngine.Construct(nullptr, nullptr, nullptr, 0), 14);
  EXPECT_EQ(textEngine.Construct(&japanese.db, nullptr, nullptr, 0), 0);
  // A failed Construct also drops the binding made by the call before it, which is why the calls
  // at the end of this test are all refused.
  EXPECT_EQ(textEngine.Construct(&unknown.db, nullptr, nullptr, 0), 14);
  EXPECT_EQ(Recorded(), Error(14, "TextEngineImpl::Construct"));
  // The empty database binds in normal mode but not for overlaid writing. The code returned, 30,
  // differs from the one recorded, 29.
  EXPECT_EQ(textEngine.Construct(&japanese.db, nullptr, nullptr, 1), 30);
  EXPECT_EQ(Recorded(), Error(29, "HwrLoadEnvironment"));

  // The ink itself is well formed, so what follows is refused for want of a database alone.
  StrokePointList ink = MakeInk(Slashes(1));
  Buffers out;
  EXPECT_EQ(textEngine.RecognizeChar(AsValues(ink), std::ssize(ink), out.units.data(), 10), 14);
  EXPECT_EQ(textEngine.GetTemplateID(AsValues(ink), std::ssize(ink), u'a', &out.count), -1);
  EXPECT_EQ(textEngine.SetCodeRange(1), 14);
  EXPECT_EQ(textEngine.SetStopRecog(), 14);
}

class BoundEngine : public testing::Test {
 protected:
  BoundEngine() {
    // Binding comes first because an unbound engine refuses a code range.
    engine_.Construct(&chinese_.db, nullptr, nullptr, 0);
    engine_.SetCodeRange(0x475F);
    engine_.SetRegion(2560, 2560, 114);
  }

  // The ink is taken by value, so whatever the engine does to it cannot reach the test's own copy.
  // No records are asked for: the text and the character count are enough here.
  int RecognizeText(StrokePointList ink) {
    return engine_.RecognizeText(AsValues(ink), std::ssize(ink), 0, kTypeNumber, 0,
                                 out_.units.data(), 0, nullptr, &out_.count, nullptr, 0);
  }
  int RecognizeChar(StrokePointList ink, unsigned short wanted = 10) {
    return engine_.RecognizeChar(AsValues(ink), std::ssize(ink), out_.units.data(), wanted);
  }
  int GetTemplateID(StrokePointList ink) {
    return engine_.GetTemplateID(AsValues(ink), std::ssize(ink), u'a', nullptr);
  }

  Database chinese_{ChineseWithALibrary(), kLangChineseSimplified};
  TextEngine engine_;
  Buffers out_;
};

TEST_F(BoundEngine, ChecksItsSettings) {
  // Both sizes are out of range here and the answer is the one for the first, so the width is
  // checked before the height. With a valid width, the same height gives 4.
  EXPECT_EQ(engine_.SetRegion(31, 16385, 114), 5);
  EXPECT_EQ(engine_.SetRegion(100, 16385, 114), 4);
  EXPECT_EQ(engine_.SetRegion(2560, 2560, 0), 6);
  EXPECT_EQ(engine_.SetReferenceLine(100, 40), 0);
  // Two equal lines are refused, and the lines set before stay in force, as the 40 read back
  // shows.
  EXPECT_EQ(engine_.SetReferenceLine(50, 50), 1);
  EXPECT_EQ(engine_.GetUpperline(), 40);
}

TEST_F(BoundEngine, AnswersALoneDotWithoutAModel) {
  EXPECT_EQ(RecognizeText(MakeInk({Dot(0, 0)})), 0);
  EXPECT_THAT(out_.Candidates(), ElementsAre(u".", u"·"));
  EXPECT_EQ(out_.count, 1);

  // With letters alone allowed the dot is no valid answer. The call still succeeds and counts one
  // character, but offers no candidate.
  engine_.SetCodeRange(kRangeLetters);
  EXPECT_EQ(RecognizeText(MakeInk({Dot(0, 0)})), 0);
  EXPECT_THAT(out_.Candidates(), ElementsAre());
  EXPECT_EQ(out_.count, 1);
}

TEST_F(BoundEngine, RefusesMalformedInk) {
  constexpr Point kPoint{1, 1};
  // In order: no end of ink, no end of stroke, an end of ink in the middle, and an unknown mark
  // between two points.
  const StrokePointList malformed[] = {
      {kPoint, kPoint, kStrokeEnd},
      {kPoint, kPoint, kInkEnd},
      {kPoint, kInkEnd, kPoint, kStrokeEnd, kInkEnd},
      {kPoint, {kMarkX, 7}, kPoint, kStrokeEnd, kInkEnd},
  };
  for (const StrokePointList& ink : malformed) {
    EXPECT_EQ(RecognizeText(ink), 21);
    EXPECT_EQ(RecognizeChar(ink), 21);
    EXPECT_EQ(GetTemplateID(ink), -1);
  }

  // One character is measured stroke by stroke, which an empty stroke stops; noise removal, which
  // it would confuse, runs only on text.
  const StrokePointList emptyStroke[] = {
      {kStrokeEnd, kStrokeEnd, kInkEnd},
      {kPoint, kStrokeEnd, kStrokeEnd, kInkEnd},
      {kStrokeEnd, kPoint, kStrokeEnd, kInkEnd},
  };
  // A stroke of two points is read normally, so the refusals below are due to the empty strokes.
  ASSERT_EQ(RecognizeChar({kPoint, {9, 9}, kStrokeEnd, kInkEnd}), 0);
  EXPECT_THAT(out_.Candidates(), ElementsAre(u"大"));
  for (const StrokePointList& ink : emptyStroke) {
    EXPECT_EQ(RecognizeText(ink), 21);
    EXPECT_EQ(RecognizeChar(ink), 24);
    // The measuring records its own name, but each caller on the way back records its own.
    EXPECT_EQ(Recorded(), Error(1, "TextEngineImpl::RecognizeChar"));
    EXPECT_EQ(GetTemplateID(ink), -1);
  }
  EXPECT_EQ(RecognizeText({}), 14);
  // With the stroke end and the ink end this makes 32768 pairs, too many for the engine.
  EXPECT_EQ(RecognizeText(MakeInk({Trace(32766, kPoint)})), 20);
  EXPECT_EQ(RecognizeChar(MakeInk(Slashes(32))), 23);
  // 31 strokes pass the limit that 32 exceed, so this call gets as far as the check on the number
  // of candidates wanted, which may not be 0.
  EXPECT_EQ(RecognizeChar(MakeInk(Slashes(31)), 0), 25);
}

// Repeated candidates are dropped and the first of each keeps its place, for a text as well as for
// a single character. The five scripted answers become three.
TEST(ScriptedEngine, OffersEachCandidateOnce) {
  Database korean{KoreanWithBigrams(), kLangKorean};
  ScriptedRecognizers recognizers;
  recognizers.script = [](stGlobalParamHcr& param) {
    return Answer(param, {u"가", u"나", u"가", u"다", u"나"});
  };
  TextEngineImpl engine{recognizers};
  ASSERT_EQ(engine.Construct(&korean.db, nullptr, {}, false), 0);
  Buffers out;
  const StrokePointList ink = MakeInk(Slashes(1));
  ASSERT_EQ(engine.RecognizeText({.ink = ink,
                                  .candidates = CandidateBuffer(out.units),
                                  .records = CharRecords(out.records)},
                                 out.count),
            0);
  EXPECT_THAT(out.Candidates(), ElementsAre(u"가", u"나", u"다"));
  EXPECT_EQ(out.count, 1);
  ASSERT_EQ(engine.RecognizeChar(ink, CandidateBuffer(out.units), 10), 0);
  EXPECT_THAT(out.Candidates(), ElementsAre(u"가", u"나", u"다"));
}

// A Korean engine with an English database beside it, both scripted.
class TwoLanguages : public testing::Test {
 protected:
  TwoLanguages() {
    // The engine calls the same script for both languages, and the language id tells the passes
    // apart. `readEnglish_` is looked up at call time, so a test can set it after the fixture is
    // built.
    recognizers_.script = [this](stGlobalParamHcr& param) {
      return IsCjk(param.LangID) ? ReadKorean(param) : readEnglish_(param);
    };
    engine_.Construct(&korean_.db, &english_.db, {}, false);
    engine_.SetCodeRange(0x0EDF);
  }

  // Reads four strokes as four characters, and reports the middle two, in reverse, as a word.
  static int ReadKorean(stGlobalParamHcr& param) {
    // The word list is absent when the engine does not want English words, and then only the text
    // is answered.
    if (param.AllEngWord) {
      const auto strokes = SplitStrokes(param.Ink());
      const StrokePointList copy =
          MakeInk({{strokes[2].begin(), strokes[2].end()}, {strokes[1].begin(), strokes[1].end()}});
      const auto room = param.AllEngWord->GetWholePointData();
      // The points are copied into the list's own storage, because `copy` is gone when this
      // function returns while the engine still has to read the word.
      std::ranges::copy(copy, room.begin());
      EngWord& word = *param.AllEngWord->GetNextWord();
      word.SetPointData(room.data());
      word.SetPointNum(std::ssize(copy));
      // Characters 1 and 2 of 가1l나 are "1l", the part that the English answer is to replace.
      word.SetStartCharID(1);
      word.SetCharNum(2);
      word.SetStrokeNum(2);
      for (const int i : {0, 1}) {
        word.SetStrokeOrgBegIndex(i, strokes[2 - i].data());
        // Links each stroke of the copy to its original. Stroke 2 was copied first, so the copy of
        // stroke 1 starts after all its points and one more pair for the stroke end.
        word.SetStrokeNewBegIndex(i, room.data() + i * (strokes[2].size() + 1));
      }
      param.AllEngWord->AddWord(word);
    }
    return Answer(param, {u"가1l나", u"가11나"});
  }

  int Recognize(int16_t type = kTypeText) {
    return engine_.RecognizeText({.ink = ink_,
                                  .textType = type,
                                  .candidates = CandidateBuffer(out_.units),
                                  .records = CharRecords(out_.records)},
                                 out_.count);
  }

  // The tap lies far above the slashes and is removed as noise. It is stroke 0 here, so the
  // recognizers' stroke 0 is stroke 1 of this ink, and every expected index below is one higher
  // than the scripts'.
  static StrokePointList TapAndFourStrokes() {
    std::vector<Trace> strokes = Slashes(4, 600);
    strokes.insert(strokes.begin(), Dot(50, 0));
    return MakeInk(strokes);
  }

  const StrokePointList ink_ = TapAndFourStrokes();
  Database korean_{KoreanWithBigrams(), kLangKorean};
  Database english_{European(kLangEnglishUs), kLangEnglishUs, 1};
  ScriptedRecognizers recognizers_;
  std::function<int(stGlobalParamHcr&)> readEnglish_;
  TextEngineImpl engine_{recognizers_};
  Buffers out_;
};

using Starts = std::vector<std::vector<int>>;

TEST_F(TwoLanguages, ALatinWordIsReplacedAndTiedToTheInkBehindTheNoise) {
  // The English word covers both strokes of the reversed copy. These are strokes 2 and 1 for the
  // Korean pass, and 3 and 2 once the tap is counted, which gives the middle entry of the expected
  // starts.
  readEnglish_ = [](stGlobalParamHcr& param) {
    // The engine was set to 0x0EDF, but the English pass gets only the lowest five bits.
    EXPECT_EQ(param.CodeRange, 0x1F);
    return Answer(param, {u"H", u"M"}, {{0, 1}});
  };
  ASSERT_EQ(Recognize(), 0);
  EXPECT_THAT(out_.Candidates(), ElementsAre(u"가H나", u"가1l나"));
  EXPECT_EQ(out_.RunStarts(ink_), (Starts{{1}, {3, 2}, {4}}));
}

TEST_F(TwoLanguages, ALatinWordIsReplacedWithoutABigramModelToo) {
  Database plain(kLangKorean);
  // Binds the engine again to a database without a bigram table, and then gives it its settings
  // anew.
  ASSERT_EQ(engine_.Construct(&plain.db, &english_.db, {}, false), 0);
  engine_.SetCodeRange(0x0EDF);
  engine_.SetRegion(2560, 2560, 114);
  int wordsRead = 0;
  readEnglish_ = [&](stGlobalParamHcr& param) {
    ++wordsRead;
    return Answer(param, {u"H"}, {{0, 1}});
  };
  ASSERT_EQ(Recognize(), 0);
  // The single word must be read once and not again for each Korean candidate.
  EXPECT_EQ(wordsRead, 1);
  EXPECT_THAT(out_.Candidates(), ElementsAre(u"가H나", u"가1l나"));
  EXPECT_EQ(out_.RunStarts(ink_), (Starts{{1}, {3, 2}, {4}}));
}

TEST_F(TwoLanguages, AWordThatReadsAsNothingDisappears) {
  // Success without any answer: the word's two characters go, along with their records, and
  // strokes 2 and 3 belong to no character.
  readEnglish_ = [](stGlobalParamHcr&) { return 0; };
  ASSERT_EQ(Recognize(), 0);
  EXPECT_EQ(out_.Candidates().front(), u"가나");
  EXPECT_EQ(out_.RunStarts(ink_), (Starts{{1}, {4}}));
}

// For an email address the whole ink goes to the English script, not just a word of it. The three
// characters take the first three slashes, and the fourth is left without one.
TEST_F(TwoLanguages, AnAddressIsReadInEnglishAlone) {
  readEnglish_ = [](stGlobalParamHcr& param) { return Answer(param, {u"a@b"}); };
  ASSERT_EQ(Recognize(kTypeEmail), 0);
  EXPECT_THAT(out_.Candidates(), ElementsAre(u"a@b"));
  EXPECT_EQ(out_.RunStarts(ink_), (Starts{{1}, {2}, {3}}));
}

TEST_F(TwoLanguages, AnEarlyStopReachesTheEnglishPass) {
  readEnglish_ = [](stGlobalParamHcr& param) {
    std::ranges::fill(param.PntData->Ink(), kInkEnd);  // A recognizer may do as it likes with it.
    return param.StopFlag.IsRaised() ? kErrStopped : kOk;
  };
  // Raised once, before any recognition starts. Both runs below are stopped by it, so a stopped
  // run does not clear the flag.
  engine_.SetStopRecog();
  // The URL is read in English alone, while the text reaches English through the word that the
  // Korean pass reports. Both ways must end with the same code and record, and with no result.
  for (const int16_t type : {kTypeUrl, kTypeText}) {
    EXPECT_EQ(Recognize(type), 12);
    EXPECT_EQ(Recorded(), Error(1, "HwrRecogEngWords"));
    EXPECT_EQ(out_.count, 0);
    EXPECT_THAT(out_.Candidates(), ElementsAre());
    // The script overwrote the ink it was handed, so this shows that it worked on a copy and not
    // on the caller's points.
    EXPECT_EQ(ink_, TapAndFourStrokes());
  }
}

}  // namespace
}  // namespace HWR
