#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>

#include "api/language_table.h"
#include "api/scripted_object.h"
#include "support/last_error.h"
#include "support/log_capture.h"

namespace HWR::api {
namespace {

using namespace orla::test;

TEST(LanguageTable, GivesEachCodeItsIdsAndRange) {
  const struct {
    const char* code;
    int main, secondary, range;
  } cases[] = {
      {"ko_KR", 1, 10, 0x0EDF},   {"ko_KR-nh", 1, 10, 0x06DF}, {"ko_KR_NoHanJa", 2, 10, 0x06DF},
      {"zh_CN", 0, 10, 0x475F},   {"zh_HK", 84, 10, 0xE65F},   {"ja_JP", 83, 10, 0x075F},
      {"numeric", 86, -1, 1},     {"ar", 91, -1, 0x00FF},      {"ur_PK", 112, -1, 0x001F},
      {"kk_KZ", 108, -1, 0x00DF}, {"sr_RS", 216, -1, 0x001F},  {"en_us", -1, -1, 0x001F},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetLanguageId(c.code, 0), c.main) << c.code;
    EXPECT_EQ(GetLanguageId(c.code, 1), c.secondary) << c.code;
    EXPECT_EQ(GetRangeValue(c.main, c.code), c.range) << c.code;
  }
  EXPECT_EQ(LanguageTable().size(), 73);
}

int SelectImage(OrlaRecognitionText& object, const Image& image, const char* code,
                std::string_view secondary = {}) {
  return object.SetLanguage(reinterpret_cast<const char*>(image.data()), std::ssize(image),
                            secondary.data(), std::ssize(secondary), code);
}

// Selects `code` over the empty Chinese database, which reads lone marks only.
int SelectEmptyChinese(OrlaRecognitionText& object, const char* code = "zh_CN",
                       std::string_view secondary = {}) {
  return SelectImage(object, EmptyCjkDatabase(kLangChineseSimplified), code, secondary);
}

int Tap(OrlaRecognitionText& object, int x = 0, int y = 0) { return object.AddStroke(&x, &y, 1); }

class RecognitionText : public testing::Test {
 protected:
  RecognitionText() {
    object_.Initialize();
    object_.SetAsyncMode(false);
    object_.SetRecogType("number");
  }

  int Select(const char* code, std::string_view secondary = {}) {
    return SelectEmptyChinese(object_, code, secondary);
  }
  int Tap(int x, int y) { return api::Tap(object_, x, y); }
  std::u16string Best() const {
    const unsigned short* units = object_.GetResultString(0);
    return {units, units + object_.GetResultLength(0)};
  }

  OrlaRecognitionText object_;
};

TEST_F(RecognitionText, KeepsTheMainDatabaseWhenTheSecondaryIsRefused) {
  const unsigned short word[] = {u'字', u'母', kCandidateEnd};
  EXPECT_EQ(Select("xx_XX"), 9);
  EXPECT_EQ(Select(nullptr), 9);
  EXPECT_EQ(Select("fr_FR"), 29);
  EXPECT_EQ(Recorded(), Error(29, "TextDBImpl::Construct"));
  EXPECT_FALSE(object_.SetRecogMode("overlaid"));
  Tap(0, 0);
  EXPECT_EQ(object_.Recognize(), 14);
  EXPECT_EQ(object_.SetUserDictionary(word, std::size(word)), 1);
  EXPECT_EQ(Recorded(), Error(28, "UserDBImpl::Construct"));

  EXPECT_EQ(Select("zh_CN", "not a database"), 29);
  EXPECT_EQ(object_.Recognize(), 0);
  EXPECT_EQ(Best(), u".");
  EXPECT_TRUE(object_.SetRecogMode("overlaid"));
  EXPECT_EQ(object_.SetUserDictionary(word, std::size(word)), 0);

  // A refused code or main database leaves none, also after a language that was taken.
  for (const char* code : {"xx_XX", "fr_FR"}) {
    ASSERT_EQ(Select("zh_CN"), 0);
    EXPECT_NE(Select(code), 0);
    EXPECT_EQ(object_.Recognize(), 14) << code;
  }
}

// The object's own refusals leave the error record as it was.
TEST_F(RecognitionText, RecordsNothingWhenItRefusesByItself) {
  const int x = 0;
  const struct {
    std::function<int()> call;
    int code;
  } cases[] = {
      {[&] { return Select("xx_XX"); }, 9},
      {[&] { return object_.Recognize(); }, 14},  // no language
      {[&] { return object_.AddStroke(nullptr, &x, 1); }, 9},
      {[&] { return object_.AddStroke(&x, &x, 0); }, 9},
      {[&] { return Tap(kClientMarkX, 5); }, 9},
      {[&] { return object_.RemoveStroke(3); }, 9},
      {[&] {
         const std::vector<int> values(32765);
         return object_.AddStroke(values.data(), values.data(), 32765);
       },
       1},
      {[&] { return object_.SetRecogMode("overlaid") ? 0 : 1; }, 1},  // with no language
  };
  for (const auto& c : cases) {
    HWR::LastError::Set(77);
    HWR::LastError::SetErrorFunctionName("untouched");
    EXPECT_EQ(c.call(), c.code) << &c - cases;
    EXPECT_EQ(Recorded(), Error(77, "untouched")) << &c - cases;
  }
  OrlaRecognitionText uninitialized;
  EXPECT_EQ(uninitialized.AddStroke(&x, &x, 1), 14);
  EXPECT_EQ(uninitialized.Recognize(), 14);
  EXPECT_EQ(Recorded(), Error(77, "untouched"));
}

TEST_F(RecognitionText, SaysWhyADictionaryWasRefused) {
  ASSERT_EQ(Select("zh_CN"), 0);
  const unsigned short word[] = {u'字', kCandidateEnd};
  EXPECT_EQ(object_.SetUserDictionary(nullptr, 2), -1);
  EXPECT_EQ(object_.SetUserDictionary(word, 0), 1);
  EXPECT_EQ(Recorded(), Error(28, "UserDBImpl::Construct"));
}

// A Chinese, Japanese or Korean word is kept when it has 1 to 8 code units, so a character beyond
// U+FFFF counts twice; a list that keeps none is refused.
TEST_F(RecognitionText, KeepsCjkUserWordsOfOneToEightUnits) {
  ASSERT_EQ(Select("zh_CN"), 0);
  const std::u16string astral = u"\U00020000\U00020001\U00020002\U00020003";
  const struct {
    std::u16string list;
    int code;
  } cases[] = {
      {u"\xFFFF", 1},
      {u"\xFFFF\xFFFF", 1},
      {u"一二三四五六七八九\xFFFF", 1},
      {astral + u"\U00020004\xFFFF", 1},
      {u"一二三四五六七八\xFFFF", 0},
      {astral + u"\xFFFF", 0},
      {u"一二三四五六七八九\xFFFF北京\xFFFF", 0},
      {u"北京", 0},  // the last word needs no end
  };
  for (const auto& c : cases) {
    const std::vector<unsigned short> units(c.list.begin(), c.list.end());
    HWR::LastError::Set(0);
    HWR::LastError::SetErrorFunctionName("");
    EXPECT_EQ(object_.SetUserDictionary(units.data(), std::size(units)), c.code) << units.size();
    if (c.code != 0) {
      EXPECT_EQ(Recorded(), Error(1, "MTCUserDict::WriteUserDictCJK"));
    }
  }
}

TEST_F(RecognitionText, RefusesCoordinatesThatWouldForgeAMarkOrWrap) {
  ASSERT_EQ(Select("zh_CN"), 0);
  const float zero = 0;
  for (const float value : {NAN, INFINITY, 0x1p31F})
    EXPECT_EQ(object_.AddStroke(&zero, &value, 1), 9);
  EXPECT_EQ(object_.AddStroke(nullptr, &zero, 1), 9);
  EXPECT_EQ(Tap(kClientMarkX, kClientMarkX), 9);

  const int x[] = {5, kClientMarkX};
  const int y[] = {5, 0};
  EXPECT_EQ(object_.AddStroke(x, y, 2), 0);          // A stroke may bring its own end,
  EXPECT_EQ(object_.AddStroke(x + 1, y + 1, 1), 0);  // but that alone is no stroke.
  EXPECT_EQ(object_.RemoveStroke(1), 9);
  EXPECT_EQ(object_.Recognize(), 0);

  Tap(std::numeric_limits<int>::min(), 0);
  Tap(0, 50);
  EXPECT_EQ(object_.Recognize(), 1);
}

TEST_F(RecognitionText, TakesTheLargestIntXOnlyAsTheEndOfAStroke) {
  constexpr int kMax = std::numeric_limits<int>::max();
  const struct {
    std::vector<int> x, y;
    int code;
  } cases[] = {
      {{kMax - 1}, {0}, 0},   {{0}, {kMax}, 0},
      {{kMax}, {5}, 9},       {{kMax}, {0}, 0},  // an end alone, which adds no stroke
      {{5, kMax}, {5, 0}, 0}, {{5, kMax, 6}, {5, 0, 6}, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(object_.AddStroke(c.x.data(), c.y.data(), std::ssize(c.x)), c.code) << &c - cases;
  }
  // No float is the mark: 2,147,483,647 rounds up to 2^31, which no int holds, and the float below
  // is an x like any other.
  const float largest = 2147483520.0F;
  EXPECT_EQ(object_.AddStroke(&largest, &largest, 1), 0);
  const float mark = static_cast<float>(kMax);
  EXPECT_EQ(object_.AddStroke(&mark, &largest, 1), 9);

  // The end takes no room: a stroke of as many points as the ink holds may still bring it.
  object_.RemoveAllStrokes();
  std::vector<int> x(32765);
  std::vector<int> y(32765);
  x.back() = kMax;
  EXPECT_EQ(object_.AddStroke(x.data(), y.data(), 32765), 0);
  EXPECT_EQ(Tap(0, 0), 1);
}

TEST_F(RecognitionText, DropsPointsBeyondItsRoom) {
  const std::vector<int> values(32765);
  EXPECT_EQ(object_.AddStroke(values.data(), values.data(), 32764), 0);
  EXPECT_EQ(Tap(0, 0), 1);
  EXPECT_EQ(object_.RemoveStroke(1), 9);
  EXPECT_EQ(object_.RemoveStroke(0), 0);
  EXPECT_EQ(object_.AddStroke(values.data(), values.data(), 32765), 1);
}

// A result rewrites only the candidates that it has, so that a kept pointer of another index, or
// any while there is no result, still reads an older one.
TEST_F(RecognitionText, HandsOutPointersThatOutliveTheirResult) {
  ASSERT_EQ(Select("zh_CN"), 0);
  Tap(0, 0);
  ASSERT_EQ(object_.Recognize(), 0);
  const unsigned short* best = object_.GetResultString(0);
  const unsigned short* second = object_.GetResultString(1);
  ASSERT_EQ(second[0], u'\u00B7');
  int* endStroke = nullptr;
  EXPECT_EQ(object_.GetCharResultInfo(nullptr, nullptr, nullptr, &endStroke, nullptr, nullptr), 1);

  Tap(0, 0);
  Tap(0, 50);
  ASSERT_EQ(object_.Recognize(), 0);
  EXPECT_EQ(best[0], u':');
  EXPECT_EQ(endStroke[0], 1);
  EXPECT_EQ(object_.GetResultLength(1), 0);
  EXPECT_EQ(object_.GetResultString(1)[0], 0);
  EXPECT_EQ(second[0], u'\u00B7');
  EXPECT_EQ(object_.GetResultString(10), nullptr);
  EXPECT_EQ(object_.GetResultString(-1), nullptr);

  object_.RemoveAllStrokes();
  EXPECT_EQ(object_.GetResultCount(), 0);
  EXPECT_EQ(object_.GetResultString(0)[0], 0);
  EXPECT_EQ(best[0], u':');
}

TEST_F(RecognitionText, ClearsItsCountsWithItsResult) {
  ASSERT_EQ(Select("zh_CN"), 0);
  const auto expectNoResult = [&] {
    EXPECT_EQ(object_.GetResultCount(), 0);
    EXPECT_EQ(object_.GetResultLength(0), 0);
    int num = -1;
    EXPECT_EQ(object_.GetCharResultInfo(nullptr, nullptr, nullptr, nullptr, nullptr, &num), 0);
    EXPECT_EQ(num, 0);
  };
  const auto readADot = [&] {
    object_.SetAsyncMode(false);
    Tap(0, 0);
    ASSERT_EQ(object_.Recognize(), 0);
    ASSERT_EQ(object_.GetResultCount(), 2);  // "." and the middle dot
    object_.SetAsyncMode(true);
  };

  readADot();
  object_.RemoveAllStrokes();
  expectNoResult();
  readADot();
  object_.SetStrokeMode(true);
  expectNoResult();
  readADot();
  object_.SetStrokeMode(false);
  expectNoResult();
}

TEST_F(RecognitionText, CountsTheCharactersOfItsResultWhateverTheModes) {
  ASSERT_EQ(Select("zh_CN"), 0);
  object_.SetAsyncMode(true);
  object_.SetStrokeMode(true);
  object_.SetAsyncMode(false);
  Tap(0, 0);
  ASSERT_EQ(object_.Recognize(), 0);  // synchronous, so not one of stroke mode
  ASSERT_EQ(Best(), u".");
  for (const bool async : {false, true, false}) {
    object_.SetAsyncMode(async);
    EXPECT_EQ(object_.GetCharResultInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1)
        << async;
  }
}

TEST_F(RecognitionText, StartsAfreshAfterInitializeAndDoesNothingAfterFinalize) {
  ASSERT_EQ(Select("zh_CN"), 0);
  Tap(0, 0);
  EXPECT_EQ(object_.Initialize(), 0);
  EXPECT_EQ(object_.RemoveStroke(0), 9);
  EXPECT_EQ(object_.Recognize(), 14);

  object_.Finalize();
  object_.Finalize();
  object_.StopAsync();
  EXPECT_EQ(Tap(0, 0), 14);
  EXPECT_EQ(object_.GetResultCount(), 0);
}

TEST_F(RecognitionText, PublishesAnAsynchronousResultWithoutAListener) {
  ASSERT_EQ(Select("zh_CN"), 0);
  object_.SetAsyncMode(true);
  Tap(0, 0);
  ASSERT_EQ(object_.Recognize(), 0);
  while (object_.GetResultCount() == 0) std::this_thread::yield();
  EXPECT_EQ(Best(), u".");
}

// How often the object has logged `line` so far.
int TimesLogged(const LogCapture& log, const std::string& line) {
  return static_cast<int>(std::ranges::count(log.Lines(), "OrlaRecognitionTextImpl: " + line));
}

// The listener of a request that ends while the driving thread finalizes, stops or deletes the
// object, and that then starts afresh: once the driver's call returns, no callback starts, and the
// listener has returned.
TEST(AClosingObject, StartsNoCallbackOnceTheDriversCallHasReturned) {
  const struct {
    const char* call;
    std::function<void(OrlaRecognitionText*&)> make;
  } calls[] = {
      {"Finalize", [](auto*& object) { object->Finalize(); }},
      {"Initialize and StopAsync",
       [](auto*& object) {
         object->Initialize();
         object->StopAsync();
       }},
      {"StopAsync", [](auto*& object) { object->StopAsync(); }},
      {"delete",
       [](auto*& object) {
         delete object;
         object = nullptr;
       }},
  };
  // Logged once the requests have been told to stop, by each of those calls.
  const std::string stopping = "[StopAsync] Finish sending the stop sign to alive threads";
  const struct {
    const char* call;
    bool initialize;
    // The codes of the listener's Initialize and Recognize after each of the driver's calls, and
    // the number of calls of the second listener before that call returned.
    std::array<std::array<int, 3>, 4> answers;
  } listeners[] = {
      {"starts afresh", true, {{{14, 14, 0}, {14, 14, 0}, {0, 12, 0}, {14, 14, 0}}}},
      {"recognizes", false, {{{-1, 14, 0}, {-1, 14, 0}, {-1, 12, 0}, {-1, 14, 0}}}},
  };
  for (const auto& l : listeners) {
    for (size_t i = 0; i < std::size(calls); ++i) {
      SCOPED_TRACE(std::string(calls[i].call) + ", the listener " + l.call);
      const LogCapture log;
      auto* object = new OrlaRecognitionText;
      OrlaRecognitionText* const created = object;
      std::atomic<bool> returned = false;
      std::atomic<int> heardBefore = 0;
      std::atomic<int> heardAfter = 0;
      FunctionListener second([&](int) {
        ++(returned ? heardAfter : heardBefore);
        if (returned) created->GetResultCount();  // a use after free, were the object deleted
      });
      std::atomic<bool> firstReturned = false;
      int initialized = -1;
      int recognized = -1;
      FunctionListener first([&](int) {
        while (TimesLogged(log, stopping) == 0) std::this_thread::yield();
        if (l.initialize) {
          initialized = created->Initialize();
          SelectEmptyChinese(*created);
        }
        created->SetListener(&second);
        Tap(*created);
        recognized = created->Recognize();
        firstReturned = true;
      });
      object->Initialize();
      ASSERT_EQ(SelectEmptyChinese(*object), 0);
      object->SetListener(&first);
      Tap(*object);
      ASSERT_EQ(object->Recognize(), 0);
      calls[i].make(object);
      returned = true;

      EXPECT_TRUE(firstReturned);
      EXPECT_EQ(initialized, l.answers[i][0]);
      EXPECT_EQ(recognized, l.answers[i][1]);
      EXPECT_EQ(heardBefore, l.answers[i][2]);
      delete object;
      EXPECT_EQ(heardAfter, 0);
    }
  }
}

// A listener that started afresh before the driver finalizes is still waited for.
TEST(AClosingObject, WaitsForAListenerWhoseRequestsItReplaced) {
  const LogCapture log;
  OrlaRecognitionText object;
  object.Initialize();
  ASSERT_EQ(SelectEmptyChinese(object), 0);
  std::promise<void> initialized;
  std::atomic<bool> returned = false;
  FunctionListener listener([&](int) {
    EXPECT_EQ(object.Initialize(), 0);
    initialized.set_value();
    while (TimesLogged(log, "[Finalize] start") < 2) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    returned = true;
  });
  object.SetListener(&listener);
  Tap(object);
  ASSERT_EQ(object.Recognize(), 0);
  initialized.get_future().wait();
  object.Finalize();
  EXPECT_TRUE(returned);
}

// A listener whose clone is made only once StopAsync has stopped the requests that it found.
class ClonedAfterAStop final : public OrlaRecognitionTextListener {
 public:
  ClonedAfterAStop(const LogCapture& log, std::function<void(int)> call)
      : log_(log), call_(std::move(call)) {}
  void OnRecognize(void*, int error, int) override { call_(error); }
  OrlaRecognitionTextListener* Clone() override {
    cloning_.set_value();
    while (TimesLogged(log_, "[StopAsync] Done") == 0) std::this_thread::yield();
    return new FunctionListener(call_);
  }
  void AwaitCloning() { cloning_.get_future().wait(); }

 private:
  const LogCapture& log_;
  std::function<void(int)> call_;
  std::promise<void> cloning_;
};

// A request that a listener is still making when StopAsync begins is answered before it returns.
TEST(AClosingObject, AnswersBeforeStopAsyncReturnsARequestThatAListenerIsMaking) {
  const LogCapture log;
  OrlaRecognitionText object;
  std::atomic<bool> returned = false;
  std::atomic<int> heardBefore = 0;
  std::atomic<int> heardAfter = 0;
  ClonedAfterAStop second(log, [&](int) { ++(returned ? heardAfter : heardBefore); });
  FunctionListener first([&](int) {
    EXPECT_EQ(object.Initialize(), 0);
    SelectEmptyChinese(object);
    object.SetListener(&second);
    Tap(object);
    EXPECT_EQ(object.Recognize(), 0);
  });
  object.Initialize();
  ASSERT_EQ(SelectEmptyChinese(object), 0);
  object.SetListener(&first);
  Tap(object);
  ASSERT_EQ(object.Recognize(), 0);
  second.AwaitCloning();
  object.StopAsync();
  returned = true;
  EXPECT_EQ(heardBefore, 1);
  object.Finalize();
  EXPECT_EQ(heardAfter, 0);
}

// A listener that finalizes the object leaves StopAsync no request list to stop; StopAsync still
// waits for it, and for what it starts afresh, before it returns.
TEST(AClosingObject, StopsAfterAListenerThatFinalizedAndStartedAfresh) {
  const LogCapture log;
  OrlaRecognitionText object;
  auto inUse = std::make_unique<int>(0);  // what the application frees once StopAsync returns
  std::atomic<bool> returned = false;
  std::atomic<int> heard = 0;
  FunctionListener second([&](int) {
    ++heard;
    ++*inUse;  // a use after free, were it called after StopAsync returned
  });
  std::atomic<bool> finalized = false;
  std::atomic<bool> firstReturned = false;
  int initialized = -1;
  int recognized = -1;
  FunctionListener first([&](int) {
    object.Finalize();
    finalized = true;
    while (TimesLogged(log, "[StopAsync] Start Stop Async") == 0 && !returned) {
      std::this_thread::yield();
    }
    initialized = object.Initialize();
    SelectEmptyChinese(object);
    object.SetListener(&second);
    Tap(object);
    recognized = object.Recognize();
    firstReturned = true;
  });
  object.Initialize();
  ASSERT_EQ(SelectEmptyChinese(object), 0);
  object.SetListener(&first);
  Tap(object);
  ASSERT_EQ(object.Recognize(), 0);
  while (!finalized) std::this_thread::yield();
  object.StopAsync();
  returned = true;
  inUse.reset();

  EXPECT_TRUE(firstReturned);
  EXPECT_EQ(initialized, 0);
  EXPECT_EQ(recognized, 12);
  EXPECT_EQ(TimesLogged(log, "[StopAsync] Done"), 1);
  object.Finalize();
  EXPECT_EQ(heard, 0);
}

// A listener's synchronous request while the driver stops or finalizes the object reads nothing,
// though a tap alone needs no recognizer, and whatever the listener did before.
TEST(AClosingObject, StopsASynchronousRequestWhateverItsInk) {
  const struct {
    const char* call;
    const char* logged;  // once the call has stopped the requests
    std::function<void(OrlaRecognitionText&)> make;
  } calls[] = {
      {"StopAsync", "[StopAsync] Start Stop Async", [](auto& object) { object.StopAsync(); }},
      {"Finalize", "[StopAsync] Finish sending the stop sign to alive threads",
       [](auto& object) { object.Finalize(); }},
  };
  // Elsewhere the last two would answer 14, with no language, and 30, over a Japanese database.
  const struct {
    const char* what;
    std::function<void(OrlaRecognitionText&)> before;
  } listeners[] = {
      {"taps", [](auto&) {}},
      {"starts afresh", [](auto& object) { object.Initialize(); }},
      {"writes over each other", [](auto& object) { object.SetRecogMode("overlaid"); }},
  };
  const Image japanese = EmptyCjkDatabase(kLangJapanese);
  for (const auto& c : calls) {
    for (const auto& l : listeners) {
      SCOPED_TRACE(std::string(c.call) + ", the listener " + l.what);
      const LogCapture log;
      OrlaRecognitionText object;
      int recognized = -1;
      int count = -1;
      FunctionListener listener([&](int) {
        while (TimesLogged(log, c.logged) == 0) std::this_thread::yield();
        l.before(object);
        object.SetAsyncMode(false);
        object.RemoveAllStrokes();
        Tap(object, 100, 100);
        recognized = object.Recognize();
        count = object.GetResultCount();
      });
      object.Initialize();
      ASSERT_EQ(SelectImage(object, japanese, "zh_CN"), 0);
      object.SetListener(&listener);
      Tap(object);
      ASSERT_EQ(object.Recognize(), 0);
      c.make(object);
      EXPECT_EQ(recognized, 1);
      EXPECT_EQ(count, 0);
    }
  }
}

// Only an asynchronous request in stroke mode keeps the ink for the next stroke, also when it was
// refused with 12 while StopAsync waited on another thread.
TEST(AClosingObject, StartsANewInkAfterARefusedRequestAsAfterAnyOther) {
  for (const bool strokeMode : {false, true}) {
    SCOPED_TRACE(strokeMode ? "stroke mode" : "whole ink");
    const LogCapture log;
    OrlaRecognitionText object;
    std::atomic<bool> release = false;
    FunctionListener listener([&](int) {
      while (!release) std::this_thread::yield();
    });
    object.Initialize();
    ASSERT_EQ(SelectEmptyChinese(object), 0);
    object.SetListener(&listener);
    Tap(object);
    ASSERT_EQ(object.Recognize(), 0);
    std::thread stopper([&] { object.StopAsync(); });
    while (TimesLogged(log, "[StopAsync] Start Stop Async") == 0) std::this_thread::yield();
    object.SetStrokeMode(strokeMode);
    Tap(object, 0, 0);
    EXPECT_EQ(object.Recognize(), 12);
    release = true;
    stopper.join();

    Tap(object, 0, 50);
    EXPECT_EQ(object.RemoveStroke(1), strokeMode ? 0 : 9);
  }
}

TEST(SavePlt, ClosesAnOpenInk) {
  const std::string path = testing::TempDir() + "orla_open_ink.plt";
  OrlaRecognitionTextImpl::SavePlt(path.c_str(), StrokePointList{{1, 2}, kStrokeEnd}, true,
                                   nullptr);
  EXPECT_EQ(std::filesystem::file_size(path), 520 + 3 * 4);
}

}  // namespace
}  // namespace HWR::api
