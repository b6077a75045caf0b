/*
 * Drives a recognizer object with scripts that stand in for the engine, and checks what callers
 * and listeners get back. A test writes strokes, makes a request and compares the code and the
 * published result. Recognizers and listeners may run while the test's own thread goes on, so
 * tests force an order with Events: a script or listener waits for a count of values that the
 * test, or another request, adds. Requests covers results, ink, ordering, stopping and failures;
 * StrokeMode adds the committing of finished lines and the skipping of requests while strokes keep
 * coming.
 */
#include <future>

#include "api/scripted_object.h"
#include "support/last_error.h"
#include "support/log_capture.h"

namespace HWR::api {
namespace {

using namespace orla::test;
using testing::ElementsAre;

int StrokeCount(const stGlobalParamHcr& param) { return std::ssize(SplitStrokes(param.Ink())); }

// Ends only when the request is stopped, so a test that uses it must call StopAsync or Finalize,
// or its recognizer spins for good.
int RunUntilStopped(stGlobalParamHcr& param) {
  while (!param.StopFlag.IsRaised()) std::this_thread::yield();
  return kErrStopped;
}

using Requests = ScriptedObject;

TEST_F(Requests, TieEachCharacterToItsFirstRun) {
  recognizers_.script = [](auto& param) {
    return Answer(param, {u"a b", u"ab"}, {{0, 1, 3}, {}, {2}});
  };
  Write(Slashes(4));  // of four points each
  // Strokes 0 and 1 make the first run: 2 strokes of 4 points and an end each give 10, from stroke
  // 0, point 0 to stroke 1, point 3. Stroke 3 belongs to the same character but stands apart from
  // that run, so it is left out. The space has no strokes and gets -1 throughout.
  EXPECT_EQ(RecognizeAndWait(), 0);
  EXPECT_THAT(Candidates(), ElementsAre(u"a b", u"ab"));
  EXPECT_THAT(
      object_->GetResult().chars,
      ElementsAre(CharInfo{10, 0, 0, 1, 3}, CharInfo{0, -1, -1, -1, -1}, CharInfo{5, 2, 0, 2, 3}));
}

TEST_F(Requests, NeverOfferTheSameCandidateTwice) {
  recognizers_.script = [](auto& param) {
    return Answer(param, {u"ab", u"ac", u"ab", u"ac", u"ac", u"b"});
  };
  Write(Slashes(2));
  EXPECT_EQ(RecognizeAndWait(), 0);
  // Repeats are dropped wherever they stand, and the rest keep the order of their first
  // appearance.
  EXPECT_THAT(Candidates(), ElementsAre(u"ab", u"ac", u"b"));
  EXPECT_THAT(object_->GetResult().chars,
              ElementsAre(CharInfo{5, 0, 0, 0, 3}, CharInfo{5, 1, 0, 1, 3}));

  // In char mode the script fills CandBuf alone, without character records, and repeats must still
  // go.
  recognizers_.script = [](auto& param) {
    param.CandBuf.Assign(std::vector<std::u16string>{u"字", u"木", u"字"});
    return kOk;
  };
  object_->SetRecogMode("char");
  // Nothing was written since the last request, so this one reads the same two strokes again.
  EXPECT_EQ(RecognizeAndWait(), 0);
  EXPECT_THAT(Candidates(), ElementsAre(u"字", u"木"));
}

TEST_F(Requests, CanBeRepeatedAndLeaveNothingOfAnOlderResult) {
  recognizers_.script = [](auto& param) { return Answer(param, {u"a"}); };
  object_->SetAsyncMode(false);
  Write(Slashes(1));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(object_->Recognize(), 0);

  // Leaves a candidate but no character record. In char mode that is a full answer, with one
  // default CharInfo.
  recognizers_.script = [](auto& param) { return param.CandBuf.Append(u"字") ? 0 : 1; };
  object_->SetRecogMode("char");
  EXPECT_EQ(object_->Recognize(), 0);
  EXPECT_THAT(object_->GetResult().chars, ElementsAre(CharInfo{}));

  object_->SetRecogMode("string");
  // In string mode the same answer counts as nothing recognized. Records left over from the three
  // requests above would be tied to the new candidate and hide that.
  EXPECT_EQ(object_->Recognize(), 1);
  EXPECT_THAT(Candidates(), ElementsAre());
}

// What a road answers when it finds no character: records, but no candidate to tie them to.
int RecordOfTheInkAlone(stGlobalParamHcr& param) {
  stCharResultHwr record{};
  AddRun(record, param.Ink());
  param.CandBuf.Clear();
  param.ResultNum = param.CharResult.Assign(std::vector{record});
  // The recognizer itself reports success, so the 1 that callers get comes from the object finding
  // no best candidate.
  return kOk;
}

TEST_F(Requests, WithoutABestCandidateAnswerThatNothingWasRecognized) {
  const struct {
    const char* mode;
    std::function<int(stGlobalParamHcr&)> script;
  } cases[] = {
      {"mline", RecordOfTheInkAlone},
      {"sline",
       [](auto& param) {
         // The best candidate is empty, so the second one is not offered in its place.
         return Answer(param, {u"", u"a"}, {{0}});
       }},
      {"char", [](auto& param) { return param.CandBuf.Clear(), kOk; }},
  };
  // Written once for all six requests: with no stroke after them, they all read this ink.
  Write(Slashes(2));
  for (const bool async : {false, true}) {
    object_->SetAsyncMode(async);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.mode) + (async ? ", asynchronous" : ""));
      object_->SetRecogMode(c.mode);
      recognizers_.script = c.script;
      EXPECT_EQ(async ? RecognizeAndWait() : object_->Recognize(), 1);
      EXPECT_THAT(Candidates(), ElementsAre());
      EXPECT_THAT(object_->GetResult().chars, ElementsAre());
    }
  }
}

// The first stroke after a request starts a new ink, whatever the request answered, but for an
// asynchronous request in stroke mode, whose ink goes on growing.
TEST_F(Requests, EndTheirInkUnlessAsynchronousInStrokeMode) {
  const struct {
    bool async;
    bool strokeMode;
    int firstAnswer;
    // After three strokes and then one more, 1 means a new ink and 4 means that the old one went
    // on growing.
    int strokesReadNext;
  } cases[] = {
      {false, false, kOk, 1}, {true, false, kOk, 1}, {true, false, kResultNothing, 1},
      {false, true, kOk, 1},  {true, true, kOk, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "async " << c.async << ", stroke mode " << c.strokeMode
                                    << ", first answer " << c.firstAnswer);
    object_->SetAsyncMode(true);  // the only mode in which stroke mode can be set
    object_->SetStrokeMode(c.strokeMode);
    // Has to follow SetStrokeMode, so that a synchronous request can be tried with stroke mode on.
    object_->SetAsyncMode(c.async);
    object_->RemoveAllStrokes();
    Events strokesSeen;
    // The script reads this by reference. It changes below only once the first request has been
    // answered, so the two never touch it at the same time.
    int answer = c.firstAnswer;
    recognizers_.script = [&](stGlobalParamHcr& param) {
      strokesSeen.Add(StrokeCount(param));
      return answer == kOk ? Answer(param, {u"x"}) : answer;
    };
    const auto request = [&] { return c.async ? RecognizeAndWait() : object_->Recognize(); };
    Write(Slashes(3));
    EXPECT_EQ(request(), c.firstAnswer);
    answer = kOk;
    Write(Slashes(1));
    EXPECT_EQ(request(), kOk);
    // The recognizer adds one value a request, so the second is the count that the later request
    // read.
    EXPECT_EQ(strokesSeen.Await(2).back(), c.strokesReadNext);
  }
}

TEST_F(Requests, KeepTheirSettingsAndDatabasesAndArePublishedInOrder) {
  Events gate;
  recognizers_.script = [&](auto& param) {
    // The older request ended its ink of one stroke, so the two strokes written after it are an
    // ink of their own. The count tells the script which request it serves.
    if (StrokeCount(param) == 2) {
      gate.Add(0);
      return Answer(param, {u"newer"}, {{0}, {0}, {0}, {1}, {1}});
    }
    // Waits for one value from the newer request's recognizer and one from the test after both
    // requests were made. The older recognizer thus returns after the newer one has started; if
    // requests ran one at a time, this would never return.
    gate.Await(2);
    // The type and language were changed while this request was in flight, but it still reads
    // those it was made with.
    EXPECT_EQ(param.TextType, kTypeText);
    EXPECT_EQ(ByteReader(param.DBData).U32(), 40);
    return 27;
  };
  Write(Slashes(1));
  ASSERT_EQ(object_->Recognize(), 0);
  object_->SetRecogType("url");
  object_->SetLanguage(EmptyCjkDatabase(kLangJapanese), {}, "ja_JP");
  Write(Slashes(2));
  ASSERT_EQ(object_->Recognize(), 0);
  gate.Add(0);

  // The listener hears the older request first although its recognizer was held back. The
  // recognizer's 27 reaches it as 1.
  EXPECT_THAT(reports_.Await(2), ElementsAre(1, 0));
  // The failure of the older request takes nothing from the newer result.
  EXPECT_THAT(Candidates(), ElementsAre(u"newer"));
}

TEST_F(Requests, ALateResultNeverReplacesANewerOne) {
  Events gate;
  recognizers_.script = [&](auto& param) {
    // Holds the older, asynchronous request until the synchronous one has published.
    if (StrokeCount(param) == 1) gate.Await(1);
    return Answer(param, {StrokeCount(param) == 1 ? u"a" : u"ab"});
  };
  Write(Slashes(1));
  ASSERT_EQ(object_->Recognize(), 0);
  object_->SetAsyncMode(false);
  Write(Slashes(2));
  ASSERT_EQ(object_->Recognize(), 0);
  gate.Add(0);
  // A synchronous request does not call the listener, so this one report is the late request's.
  reports_.Await(1);
  EXPECT_THAT(Candidates(), ElementsAre(u"ab"));
}

// An erased result stays erased: a request made before the call that erased it reads an ink that is
// gone, so it publishes nothing, though its listener reads its own result.
TEST_F(Requests, MadeBeforeAClearPublishNothingAfterIt) {
  const struct {
    const char* clear;
    bool strokeMode;
    std::function<void()> call;
  } cases[] = {
      {"RemoveAllStrokes", false, [&] { object_->RemoveAllStrokes(); }},
      {"RemoveAllStrokes in stroke mode", true, [&] { object_->RemoveAllStrokes(); }},
      {"stroke mode switched on", false, [&] { object_->SetStrokeMode(true); }},
      {"stroke mode switched off", true, [&] { object_->SetStrokeMode(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clear);
    object_->SetStrokeMode(c.strokeMode);
    object_->RemoveAllStrokes();
    Events gate;
    // The gate stays open once a value is added, so the request made after the clearing passes
    // straight through.
    recognizers_.script = [&](auto& param) {
      gate.Await(1);
      return Answer(param, {StrokeCount(param) == 2 ? u"ab" : u"n"});
    };
    // Written on the listener's side and read here after Await. The listener adds its report after
    // inListener_ returns, so the value is complete by then.
    std::vector<std::u16string> readInListener;
    inListener_ = [&] { readInListener = Candidates(); };
    // Reports pile up over the cases, so the wait below is for one more than there were before.
    const size_t before = reports_.Await(0).size();
    Write(Slashes(2));
    ASSERT_EQ(object_->Recognize(), 0);
    // The request is in flight and held at the gate, so its result comes after the clearing.
    c.call();
    gate.Add(0);
    EXPECT_EQ(reports_.Await(before + 1).back(), 0);
    EXPECT_THAT(readInListener, ElementsAre(u"ab"));
    EXPECT_THAT(Candidates(), ElementsAre());

    // Leaves stroke mode whatever the case set. The answer u"n" then shows that the new ink holds
    // one stroke and none of the two that were cleared.
    object_->SetStrokeMode(false);
    Write(Slashes(1));
    EXPECT_EQ(RecognizeAndWait(), 0);
    EXPECT_THAT(Candidates(), ElementsAre(u"n"));
  }
}

// A listener that takes its time, while the object goes on, still reads what its request published.
TEST_F(Requests, AListenerReadsItsOwnResultWhateverHappensMeanwhile) {
  recognizers_.script = [](auto& param) {
    return Answer(param, {StrokeCount(param) == 3 ? u"own" : u"n"});
  };
  const struct {
    const char* meanwhile;
    std::function<void()> call;
  } cases[] = {
      {"a later request starts",
       [&] {
         Write(Slashes(1));
         EXPECT_EQ(object_->Recognize(), 0);
       }},
      {"the strokes are removed", [&] { object_->RemoveAllStrokes(); }},
      {"a synchronous request publishes",
       [&] {
         object_->SetAsyncMode(false);
         Write(Slashes(1));
         EXPECT_EQ(object_->Recognize(), 0);
         object_->SetAsyncMode(true);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.meanwhile);
    Events entered;
    Events done;
    std::atomic<bool> first = true;
    Result read;
    inListener_ = [&] {
      // Requests made by the case may reach the listener too. They return here, so that they
      // neither wait nor overwrite what the first call read.
      if (!first.exchange(false)) return;
      entered.Add(0);
      // Keeps the listener inside its call until the case has run, so that GetResult is read after
      // the object has moved on.
      done.Await(1);
      read = object_->GetResult();
    };
    object_->RemoveAllStrokes();
    Write(Slashes(3));
    ASSERT_EQ(object_->Recognize(), 0);
    entered.Await(1);
    c.call();
    done.Add(0);
    // Returns once the listeners have finished, so `read` can be looked at and the locals they use
    // may go.
    object_->StopAsync();
    EXPECT_THAT(read.candidates, ElementsAre(u"own"));
    EXPECT_THAT(read.chars, ElementsAre(CharInfo{5, 0, 0, 0, 3}, CharInfo{5, 1, 0, 1, 3},
                                        CharInfo{5, 2, 0, 2, 3}));
  }
}

// What the listener does itself is another matter: it then reads the object as any caller does.
TEST_F(Requests, AListenerThatClearsTheResultOrMakesARequestReadsTheObjectsResult) {
  recognizers_.script = [](auto& param) {
    return Answer(param, {StrokeCount(param) == 2 ? u"ab" : u"n"});
  };
  // A second object over the same recognizers, which has made no request. Read inside the first
  // object's listener, it must show its own empty result.
  auto other = std::make_shared<OrlaRecognitionTextImpl>(recognizers_);
  other->Initialize();
  const struct {
    const char* call;
    std::function<void()> make;
    std::vector<std::u16string> read;
  } cases[] = {
      {"nothing", [] {}, {u"ab"}},
      {"a synchronous request",
       [&] {
         object_->SetAsyncMode(false);
         Write(Slashes(1));
         EXPECT_EQ(object_->Recognize(), 0);
         object_->SetAsyncMode(true);
       },
       {u"n"}},
      {"RemoveAllStrokes", [&] { object_->RemoveAllStrokes(); }, {}},
      {"Finalize and Initialize",
       [&] {
         object_->Finalize();
         object_->Initialize();
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    std::vector<std::u16string> read;
    // Starts with a value that no script gives, so that a listener that never ran is told from one
    // that read an empty list.
    std::vector<std::u16string> readOfAnother = {u"?"};
    inListener_ = [&] {
      c.make();
      read = Candidates();
      readOfAnother = other->GetResult().candidates;
    };
    // One case finalizes the object, so the language and listener are set in each round and the
    // cases don't depend on their order.
    object_->SetLanguage(EmptyCjkDatabase(kLangChineseSimplified), {}, "zh_CN");
    object_->SetListener(&listener_);
    object_->RemoveAllStrokes();
    Write(Slashes(2));
    EXPECT_EQ(RecognizeAndWait(), 0);
    // The report is added from within the listener's call. This waits for the request to end
    // before the next round sets up the object.
    object_->StopAsync();
    EXPECT_EQ(read, c.read);
    EXPECT_THAT(readOfAnother, ElementsAre());  // not this object's listener
  }
  other->Finalize();
}

TEST_F(Requests, AListenerOfARequestThatFailedReadsNoOtherResult) {
  Events published;
  recognizers_.script = [&](auto& param) {
    if (StrokeCount(param) == 1) return Answer(param, {u"n"});
    // Holds the request of two strokes until the synchronous one has published u"n", so that there
    // is another result the listener could wrongly read.
    published.Await(1);
    return 27;
  };
  // Empty until the listener runs, which tells "never called" from "read an empty result".
  std::optional<Result> read;
  inListener_ = [&] { read = object_->GetResult(); };
  Write(Slashes(2));
  ASSERT_EQ(object_->Recognize(), 0);
  object_->SetAsyncMode(false);
  Write(Slashes(1));
  ASSERT_EQ(object_->Recognize(), 0);
  published.Add(0);

  EXPECT_THAT(reports_.Await(1), ElementsAre(1));
  ASSERT_TRUE(read);
  EXPECT_THAT(read->candidates, ElementsAre());
  EXPECT_THAT(read->chars, ElementsAre());
  EXPECT_THAT(Candidates(), ElementsAre(u"n"));  // outside a listener, the last published
}

TEST_F(Requests, AreAllAnsweredBeforeAStopOrFinalizeReturns) {
  recognizers_.script = RunUntilStopped;
  Write(Slashes(1));
  ASSERT_EQ(object_->Recognize(), 0);
  object_->StopAsync();
  // Await(0) doesn't wait, so the report must already be there when StopAsync returns. The
  // recognizer's kErrStopped is heard as 1.
  EXPECT_THAT(reports_.Await(0), ElementsAre(1));

  // A stop ends the requests in flight but does not bar later ones.
  for (int i = 0; i < 2; ++i) ASSERT_EQ(object_->Recognize(), 0);
  object_->Finalize();
  EXPECT_THAT(reports_.Await(0), ElementsAre(1, 1, 1));
  // Once finalized, the object refuses requests with 14.
  EXPECT_EQ(object_->Recognize(), 14);
}

TEST_F(Requests, TheNinthWaitsAndHearsTwelveWhenStoppedMeanwhile) {
  const LogCapture log;
  recognizers_.script = RunUntilStopped;
  Write(Slashes(1));
  // Takes up all the places with requests that end only when stopped.
  for (size_t i = 0; i < HWR_MAX_THREAD_NUM; ++i) ASSERT_EQ(object_->Recognize(), 0);
  // Made on another thread, because Recognize blocks while no place is free.
  auto ninth = std::async(std::launch::async, [&] { return object_->Recognize(); });
  // The log line shows that the ninth has found no place. Stopping earlier could let it start as
  // an ordinary request, which nothing would then stop.
  while (!testing::Matches(testing::Contains(testing::HasSubstr("exceed")))(log.Lines())) {
    std::this_thread::yield();
  }
  object_->StopAsync();
  EXPECT_EQ(ninth.get(), 0);
  // The requests that were running hear 1 for the same code, as in the test above, so the single
  // kErrStopped belongs to the one that was waiting.
  EXPECT_EQ(std::ranges::count(reports_.Await(9), kErrStopped), 1);
  object_->Finalize();
}

TEST_F(Requests, ASynchronousOneIsStoppedFromAnotherThread) {
  Events running;
  recognizers_.script = [&](auto& param) {
    running.Add(0);
    return RunUntilStopped(param);
  };
  object_->SetAsyncMode(false);
  Write(Slashes(1));
  auto code = std::async(std::launch::async, [&] { return object_->Recognize(); });
  // The stop must find the recognizer running. One that came before the request began would leave
  // nothing to end the loop in RunUntilStopped.
  running.Await(1);
  object_->StopAsync();
  EXPECT_EQ(code.get(), 1);
}

TEST_F(Requests, OutliveAListenerThatThrows) {
  recognizers_.script = [](auto& param) { return Answer(param, {u"a"}); };
  inListener_ = [&] {
    // The throw skips the report that the fixture's listener adds after inListener_, so it is
    // added here, or RecognizeAndWait would wait forever.
    reports_.Add(0);
    // An int, so a handler for std::exception alone would not catch it.
    throw 1;
  };
  Write(Slashes(1));
  EXPECT_EQ(RecognizeAndWait(), 0);
  object_->StopAsync();
  EXPECT_THAT(Candidates(), ElementsAre(u"a"));
}

TEST_F(Requests, ReadNothingOfAnInkThatSpansMoreThan65534Units) {
  int calls = 0;
  recognizers_.script = [&](auto& param) {
    ++calls;
    return Answer(param, {u"a"}, {{0}});
  };
  object_->SetAsyncMode(false);
  // Beside a stroke at the origin.
  const struct {
    // The limit is on the span in x or y, not on the coordinates: Write shifts them by -5000 and
    // 70000, and 65534 still passes while 65535 does not.
    Trace far;
    int code;
  } cases[] = {
      {Line(65534, 0, 65534, 100), 0},
      {Line(0, 65434, 0, 65534), 0},
      {Line(65535, 0, 65535, 100), 1},
      {Line(0, 65435, 0, 65535), 1},
  };
  for (const auto& c : cases) {
    calls = 0;
    // Write expects AddStroke to accept the far stroke; it is the request that refuses the ink.
    // Since the requests are synchronous, each also ends its ink and the next case starts afresh.
    Write({Line(0, 0, 0, 100), c.far});
    EXPECT_EQ(object_->Recognize(), c.code);
    // An ink that is too wide is turned down before the recognizer is called.
    EXPECT_EQ(calls, c.code == 0 ? 1 : 0);
    EXPECT_EQ(Candidates().size(), c.code == 0 ? 1 : 0);
  }
}

// Each point takes a pair of the ink and each stroke one more for its end: 32,765 in all.
TEST_F(Requests, ReadWhatFitsOfTheStrokeThatFillsTheInk) {
  std::vector<int> read;
  recognizers_.script = [&](auto& param) {
    read.clear();
    for (const auto stroke : SplitStrokes(param.Ink())) read.push_back(std::ssize(stroke));
    return Answer(param, {u"a"}, {{0}});
  };
  object_->SetAsyncMode(false);
  // Each takes 2 pairs, so all 16,382 take 32,764. The one pair left can't hold a further stroke,
  // which needs a point and an end.
  const std::vector<int> taps(16382, 1);
  const auto tapsBut = [&](int fewer) {
    return std::vector<int>(taps.begin(), taps.end() - fewer);
  };
  const struct {
    std::vector<int> taken;
    // For {100, 1000} and then 40000: 32,765 - 101 - 1,001 leaves 31,663, less one for the end
    // gives 31,662 points kept. The code is 1 whenever points are lost, even if the rest is kept.
    int last;
    int code;
    std::vector<int> kept;  // of the last stroke
  } cases[] = {
      {{}, 32764, 0, {32764}},           // one stroke fills it
      {{}, 32765, 1, {32764}},           // and keeps what fits of a longer one
      {{100}, 32663, 0, {32663}},        // two fill it with 32,763 points
      {{100}, 32664, 1, {32663}},        // and keep what fits of the second
      {{100, 1000}, 40000, 1, {31662}},  // three with 32,762
      {tapsBut(1), 1, 0, {1}},           // 16,382 strokes of one point fill it
      {taps, 1, 1, {}},                  // and the next adds nothing, nor a stroke
      {tapsBut(1), 3, 1, {2}},           // the 16,382nd keeps two of three
      {tapsBut(2), 32767, 1, {4}},       // 32,765 - 16,381 strokes - 16,380 points
      {{32764}, 1, 1, {}},               // a full stroke leaves no room for a point
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    object_->RemoveAllStrokes();
    int strokes = 0;
    // Side by side, so that no stroke is taken for noise or a lone mark.
    const auto add = [&](int points) {
      std::vector<int> x(points);
      std::vector<int> y(points);
      // Strokes start 8 apart, 128 to a row: stroke 130 starts at (16, 8). Within a stroke the
      // points run in rows of 200, so point 450 lies 50 to the right and 2 down, and even 40,000
      // points are all distinct.
      for (int i = 0; i < points; ++i) {
        x[i] = strokes % 128 * 8 + i % 200;
        y[i] = strokes / 128 * 8 + i / 200 % 200;
      }
      ++strokes;
      // Calls AddStroke directly, since Write would fail the test on the code 1 that some cases
      // expect.
      return object_->AddStroke(x.data(), y.data(), points);
    };
    for (const int points : c.taken) ASSERT_EQ(add(points), 0);
    EXPECT_EQ(add(c.last), c.code);
    ASSERT_EQ(object_->Recognize(), 0);
    std::vector<int> expected = c.taken;
    // Where `kept` is empty nothing is added, so a stroke without room must not leave an empty
    // stroke behind either.
    expected.insert(expected.end(), c.kept.begin(), c.kept.end());
    EXPECT_EQ(read, expected);
  }
}

TEST_F(Requests, FailWithoutLettingOutWhatARecognizerThrows) {
  // The return type has to be written out: a body that only throws would be deduced as void.
  recognizers_.script = [](auto&) -> int { throw std::invalid_argument("an internal fault"); };
  Write(Slashes(1));
  // An exception is heard as 14, unlike an error code from the recognizer, which is heard as 1.
  EXPECT_EQ(RecognizeAndWait(), 14);
  EXPECT_THAT(Candidates(), ElementsAre());

  object_->SetAsyncMode(false);
  EXPECT_EQ(object_->Recognize(), 14);
  // The synchronous request also records the error under the name of the public call.
  EXPECT_EQ(Recorded(), Error(1, "OrlaRecognitionTextImpl::Recognize"));
  EXPECT_THAT(Candidates(), ElementsAre());
}

TEST_F(Requests, AListenerMayStopRecognizeAndFinalize) {
  recognizers_.script = [](auto& param) { return Answer(param, {u"a"}); };
  std::atomic<int> calls = 0;
  inListener_ = [&] {
    // Called from the listener of a request still in progress, so it must not wait for that
    // request, or neither would ever end.
    object_->StopAsync();
    if (++calls == 1) {
      EXPECT_EQ(object_->Recognize(), 0);
    } else {
      // The second request's listener finalizes the object that is calling it. The report follows
      // this call, so two reports mean that Finalize has returned.
      object_->Finalize();
    }
  };
  Write(Slashes(1));
  ASSERT_EQ(object_->Recognize(), 0);
  EXPECT_THAT(reports_.Await(2), ElementsAre(0, 0));
  EXPECT_EQ(object_->Recognize(), 14);
}

// Reads a stroke as a letter, and breaks the line after every two.
class StrokeMode : public ScriptedObject {
 protected:
  StrokeMode() {
    object_->SetStrokeMode(true);
    recognizers_.script = [this](stGlobalParamHcr& param) {
      // Added before the gate, so that a test can tell when a request has reached it.
      strokesSeen_.Add(StrokeCount(param));
      gate_();
      // Five strokes give u"xx\nxx\nx".
      std::u16string text;
      for (int i = 0; i < StrokeCount(param); ++i) text += i > 0 && i % 2 == 0 ? u"\nx" : u"x";
      // The second candidate has no line break of its own, so any lines in front of it are
      // committed ones. An empty strokesOfChars_ leaves the choice of strokes to Answer.
      return Answer(param, {text, u"?"}, strokesOfChars_);
    };
  }

  int StrokesInNextRequest() {
    EXPECT_EQ(RecognizeAndWait(), 0);
    // The request has been answered by now, so its count is the last one. Without a call to the
    // recognizer this would be the count of an earlier request.
    return strokesSeen_.Await(0).back();
  }

  Events strokesSeen_;
  std::function<void()> gate_ = [] {};
  std::vector<std::vector<int>> strokesOfChars_;
};

TEST_F(StrokeMode, CommitsOneLineARequestAndPrependsItToEveryCandidate) {
  Write(Slashes(5));
  EXPECT_EQ(StrokesInNextRequest(), 5);
  // The request before committed its first line, two strokes, so 5 becomes 3 and then 1.
  EXPECT_EQ(StrokesInNextRequest(), 3);
  EXPECT_EQ(StrokesInNextRequest(), 1);
  // The last request read a single stroke as u"x" or u"?"; the two committed lines are put before
  // both.
  EXPECT_THAT(Candidates(), ElementsAre(u"xx\nxx\nx", u"xx\nxx\n?"));
  const auto chars = object_->GetResult().chars;
  // Index 5 is the second line break, which has no strokes. Index 6 is the fifth letter, and its
  // stroke is numbered 4 in the whole ink, though it was the first in the request.
  EXPECT_EQ(chars.at(5), CharInfo{});
  EXPECT_EQ(chars.at(6), (CharInfo{5, 4, 0, 4, 3}));

  // Stroke 3 lies in a committed line. Removing it undoes the commits, so all four remaining
  // strokes are read again.
  object_->RemoveStroke(3);
  EXPECT_EQ(StrokesInNextRequest(), 4);
}

TEST_F(StrokeMode, AnswersNothingAndKeepsItsCommittedLinesForInkWithoutACandidate) {
  Write(Slashes(3));
  EXPECT_EQ(StrokesInNextRequest(), 3);
  recognizers_.script = [this](stGlobalParamHcr& param) {
    strokesSeen_.Add(StrokeCount(param));
    return RecordOfTheInkAlone(param);
  };
  Write(Slashes(2));
  EXPECT_EQ(RecognizeAndWait(), 1);
  // Two of the first three strokes were committed, and the one left over plus the two new ones
  // make 3.
  EXPECT_EQ(strokesSeen_.Await(0).back(), 3);
  EXPECT_THAT(Candidates(), ElementsAre());
  EXPECT_EQ(RecognizeAndWait(), 1);
  EXPECT_EQ(strokesSeen_.Await(0).back(), 3);  // the same ink as before: nothing more committed
}

TEST_F(StrokeMode, CommitsNothingWhileALaterCharacterUsesAnEarlierStroke) {
  // For u"xx\nx" the first line uses strokes 0 and 2, and the second uses stroke 1. Committing the
  // first line would cut through the strokes of the second, so the next request still reads all
  // three.
  strokesOfChars_ = {{0}, {2}, {}, {1}};
  Write(Slashes(3));
  EXPECT_EQ(StrokesInNextRequest(), 3);
  EXPECT_EQ(StrokesInNextRequest(), 3);
}

TEST_F(StrokeMode, ARequestInFlightCommitsNothingToANewInk) {
  Events cleared;
  gate_ = [&] { cleared.Await(1); };
  Write(Slashes(3));
  ASSERT_EQ(object_->Recognize(), 0);
  // The request is held at the gate with three strokes, whose first line would otherwise be
  // committed when it ends.
  object_->RemoveAllStrokes();
  cleared.Add(0);
  reports_.Await(1);
  Write(Slashes(1));
  // Two strokes committed to the new ink by mistake would take away its only one.
  EXPECT_EQ(StrokesInNextRequest(), 1);
}

// A synchronous request ends the ink; the lines committed before it are not the next ink's.
TEST_F(StrokeMode, ANewInkAfterASynchronousRequestStartsWithNothingCommitted) {
  // One ink shorter and one longer than the two strokes committed before it.
  for (const int strokes : {1, 3}) {
    SCOPED_TRACE(strokes);
    object_->RemoveAllStrokes();
    Write(Slashes(3));
    EXPECT_EQ(StrokesInNextRequest(), 3);  // commits the first line
    object_->SetAsyncMode(false);
    EXPECT_EQ(object_->Recognize(), 0);
    object_->SetAsyncMode(true);
    Write(Slashes(strokes));
    EXPECT_EQ(StrokesInNextRequest(), strokes);
    ASSERT_FALSE(Candidates().empty());
    // A line left over from the old ink would show as u"xx\n?".
    EXPECT_EQ(Candidates().back(), u"?");
  }
}

TEST_F(StrokeMode, SkipsTwoRequestsInARowWhileThePenMovesOn) {
  Events emptyInListener;
  inListener_ = [&] { emptyInListener.Add(Candidates().empty()); };
  Write(Slashes(11));
  RecognizeAndWait();
  // After two skipped requests the third is carried out, though strokes still keep coming.
  for (const bool skipped : {true, true, false}) {
    const size_t before = reports_.Await(0).size();
    ASSERT_EQ(object_->Recognize(), 0);
    while (reports_.Await(0).size() == before) {
      // Keeps the pen moving until the request is answered, which is what makes a request skip.
      Write(Slashes(1));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(Candidates().empty(), skipped);
  }
  // A skipped request is answered with 0 and differs from the others only in its empty result.
  EXPECT_THAT(reports_.Await(4), testing::Each(0));
  EXPECT_THAT(emptyInListener.Await(4), ElementsAre(0, 1, 1, 0));
}

// The listener of a skipped request reads no candidates, though an earlier request published its
// own meanwhile.
TEST_F(StrokeMode, ASkippedRequestsListenerReadsNoCandidates) {
  Events released;
  Events emptyInListener;
  gate_ = [&] { released.Await(1); };
  inListener_ = [&] { emptyInListener.Add(Candidates().empty()); };
  Write(Slashes(11));
  ASSERT_EQ(object_->Recognize(), 0);
  strokesSeen_.Await(1);               // the first is at the gate
  ASSERT_EQ(object_->Recognize(), 0);  // and the second waits to see whether the pen moves on
  // Released after both requests were made, so the first publishes its candidates while the second
  // is still pending.
  released.Add(0);
  while (reports_.Await(0).size() < 2) {
    Write(Slashes(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_THAT(reports_.Await(2), ElementsAre(0, 0));
  // The first listener finds candidates; the second finds none, and not those of the first.
  EXPECT_THAT(emptyInListener.Await(2), ElementsAre(0, 1));
}

// Makes its clone only after writing, so that the strokes come after the request was made and
// before its thread can begin.
class ListenerThatWrites final : public OrlaRecognitionTextListener {
 public:
  ListenerThatWrites(OrlaRecognitionTextListener& listener, std::function<void()> write)
      : listener_(listener), write_(std::move(write)) {}
  // Does nothing, because Clone hands out a clone of the wrapped listener and that one hears the
  // answer.
  void OnRecognize(void*, int, int) override {}
  OrlaRecognitionTextListener* Clone() override {
    write_();
    return listener_.Clone();
  }

 private:
  OrlaRecognitionTextListener& listener_;
  std::function<void()> write_;
};

// Whether a request waits for the pen is judged when its thread begins, by the strokes written by
// then: one made over 5 strokes waits when 6 more come before its thread begins, and is skipped
// when the pen goes on during the wait.
TEST_F(StrokeMode, WaitsByTheStrokesWrittenWhenItsThreadBegins) {
  Events emptyInListener;
  inListener_ = [&] { emptyInListener.Add(Candidates().empty()); };
  for (const int writtenMeanwhile : {0, 6}) {
    SCOPED_TRACE(writtenMeanwhile);
    object_->RemoveAllStrokes();
    Write(Slashes(5));
    EXPECT_EQ(StrokesInNextRequest(), 5);  // the first after RemoveAllStrokes never waits
    ListenerThatWrites writer(listener_, [&] { Write(Slashes(writtenMeanwhile)); });
    object_->SetListener(&writer);
    const size_t before = reports_.Await(0).size();
    ASSERT_EQ(object_->Recognize(), 0);
    // `writer` goes at the end of the round, so the object must not keep it as its listener.
    object_->SetListener(&listener_);
    while (reports_.Await(0).size() == before) {
      // Strokes come in both cases. The request made with nothing written meanwhile doesn't wait,
      // so they don't cause it to be skipped.
      Write(Slashes(1));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(reports_.Await(0).back(), 0);
    // The listener adds one value here for each report, so `before` counts both lists.
    EXPECT_EQ(emptyInListener.Await(before + 1).back(), writtenMeanwhile > 0);
  }
}

}  // namespace
}  // namespace HWR::api
