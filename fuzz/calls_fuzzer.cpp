// Any sequence of calls on the recognizer object. Each asynchronous request is awaited, so that an
// input can be replayed; races are the business of the thread tests.

#include <bit>
#include <optional>
#include <semaphore>

#include "orla/recognition_text.h"
#include "orla/records.h"
#include "support/samples.h"

namespace orla::fuzz {
namespace {

// The values are part of the input format: Play casts a number from the input to this type, and
// Seeds writes the enumerators as bytes. A change of their order gives stored inputs another
// meaning. The last one is the count.
enum Call {
  kInitialize,
  kFinalize,
  kSetLanguage,
  kSetLanguageFromBytes,
  kSetUserWords,
  kDropUserWords,
  kSetType,
  kSetMode,
  kSetAsync,
  kSetStrokeMode,
  kSetBaseline,
  kAddStrokes,
  kAddWildStroke,
  kRemoveStroke,
  kRemoveAllStrokes,
  kRecognize,
  kStop,
  kCalls
};

constexpr int kMaxCalls = 40;
// Under the sanitizers, a recognition of a line of a few thousand points takes about a second, and
// each input is played twice: forty of them would pass the timeout by which the fuzzer tells a
// hang. Once the recognitions of an input have read this many points in all, it makes no further
// ones; the one that passes the bound still runs, so that ink of any size is recognized.
constexpr size_t kMaxRecognizedPoints = 12000;
constexpr const char* kTypes[] = {"text",  "text_symbol", "symbol", "email", "url",  "number",
                                  "phone", "calculator",  "entity", "other", nullptr};
constexpr const char* kModes[] = {"mline", "sline", "char", "overlaid", "string", "other", nullptr};
constexpr const char* kOtherCodes[] = {"zh_HK", "ko_KR-nh", "en_GB", "fr_FR", "xx", "", nullptr};

// Turns a callback into a permit that Client::Recognize can wait for. A clone refers to the same
// semaphore, so it does not matter which of the two objects is called. The semaphore must outlive
// them both.
class Listener : public OrlaRecognitionTextListener {
 public:
  explicit Listener(std::counting_semaphore<>& called) : called_(called) {}

  void OnRecognize(void*, int error, int) override {
    Require(error == 0 || error == 1, "a request that nobody stops ends with 0 or 1");
    called_.release();
  }
  OrlaRecognitionTextListener* Clone() override { return new Listener(called_); }

 private:
  std::counting_semaphore<>& called_;
};

// Plays the calls that an input spells out on one recognizer and keeps a trace of the answers,
// which Run compares between two clients. The input is taken by value, so each client reads it
// from the same position.
class Client {
 public:
  explicit Client(Input input) : in_(input) {}

  // Every number that the calls gave.
  std::vector<int> Play() && {
    // Ends with the input or after forty calls. The results are read after each call, not just
    // after a recognition, so what is left of an older answer is checked as well.
    for (int i = 0; i < kMaxCalls && !in_.Empty(); ++i) {
      Make(static_cast<Call>(in_.Below(kCalls)));
      NoteResult();
    }
    recognizer_.Finalize();
    // Recognize takes one permit for each request that it awaits. A permit that is left over here
    // means that some request called back twice.
    Require(!called_.try_acquire(), "a request calls back only once");
    return std::move(trace_);
  }

 private:
  void Make(Call call) {
    switch (call) {
      case kInitialize:
        Note(recognizer_.Initialize());
        recognizer_.SetListener(&listener_);
        // Initialize can come up in the middle of a sequence. Setting the mode again keeps async_
        // equal to the recognizer's own mode, on which the waiting in Recognize depends.
        return SetAsync(false);
      case kFinalize:
        return recognizer_.Finalize();
      case kSetLanguage:
      case kSetLanguageFromBytes:
        return SetLanguage(call == kSetLanguageFromBytes);
      case kSetUserWords: {
        const std::u16string text = in_.Text();
        const std::vector<uint16_t> words(text.begin(), text.end());
        return Note(recognizer_.SetUserDictionary(words.data(), words.size()));
      }
      case kDropUserWords:
        return recognizer_.DestoryUserDictionary();
      case kSetType:
        return recognizer_.SetRecogType(in_.Pick(kTypes));
      case kSetMode:
        return Note(recognizer_.SetRecogMode(in_.Pick(kModes)) ? 1 : 0);
      case kSetAsync:
        return SetAsync(in_.Flag());
      case kSetStrokeMode:
        return recognizer_.SetStrokeMode(in_.Flag());
      case kSetBaseline: {
        // Read in a statement of its own, because the order in which function arguments are
        // evaluated is unspecified, and two plays must read the same numbers.
        const int base = static_cast<int>(in_.U32());
        return recognizer_.SetBaseline(base, static_cast<int>(in_.U32()));
      }
      case kAddStrokes:
        return AddStrokes();
      case kAddWildStroke:
        return in_.Flag() ? AddWildStroke<float>() : AddWildStroke<int>();
      case kRemoveStroke:
        return Note(recognizer_.RemoveStroke(in_.I8()));
      case kRemoveAllStrokes:
        return recognizer_.RemoveAllStrokes();
      case kRecognize:
        return Recognize();
      default:
        return recognizer_.StopAsync();
    }
  }

  // The one place that changes the mode, so that async_ and the recognizer cannot drift apart.
  void SetAsync(bool on) { recognizer_.SetAsyncMode(async_ = on); }

  // Reads the sample, a flag with perhaps a second sample, then a flag with perhaps a foreign
  // code. Both ways of loading read the input alike. The seeds write the sample's index and two
  // zeros: no second database, and the sample's own code.
  void SetLanguage(bool fromBytes) {
    const Sample& sample = in_.Pick(Samples());
    const Sample* secondary = in_.Flag() ? &in_.Pick(EuropeanSamples()) : nullptr;
    const char* code = in_.Flag() ? in_.Pick(kOtherCodes) : sample.language;
    if (!fromBytes) {
      return Note(recognizer_.SetLanguage(
          sample.Path().c_str(), secondary != nullptr ? secondary->Path().c_str() : nullptr, code));
    }
    // A missing second database becomes a null pointer with size 0. The other pointers refer to
    // the image of the opened sample, which is not copied here.
    const auto bytesOf = [](const Sample* of) -> std::pair<const char*, int> {
      if (of == nullptr) return {};
      const HWR::Image& image = of->Opened().image;
      return {reinterpret_cast<const char*>(image.data()), static_cast<int>(image.size())};
    };
    const auto [main, mainSize] = bytesOf(&sample);
    const auto [sub, subSize] = bytesOf(secondary);
    Note(recognizer_.SetLanguage(main, mainSize, sub, subSize, code));
  }

  void AddStrokes() {
    for (const tools::PenStroke& stroke : ReadStrokes(in_)) {
      std::vector<int> xs;
      std::vector<int> ys;
      for (const auto [x, y] : stroke) {
        xs.push_back(x);
        ys.push_back(y);
      }
      Add(xs, ys);
    }
  }

  // Coordinates of any bits: negative, huge or not a number.
  template <typename Coordinate>
  void AddWildStroke() {
    // From none to five points, so an empty stroke is among the cases.
    std::vector<Coordinate> xs(in_.Below(6));
    std::vector<Coordinate> ys(xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
      xs[i] = std::bit_cast<Coordinate>(in_.U32());
      ys[i] = std::bit_cast<Coordinate>(in_.U32());
    }
    Add(xs, ys);
  }

  // Counts a stroke whatever AddStroke answers, and no removal lowers the counts. They are
  // therefore upper bounds: NoteResult holds stroke numbers against the first, and Recognize
  // charges the second.
  void Add(const auto& xs, const auto& ys) {
    Note(recognizer_.AddStroke(xs.data(), ys.data(), static_cast<int>(xs.size())));
    ++strokesGiven_;
    pointsGiven_ += xs.size();
  }

  void Recognize() {
    // Tested before the points are added. With 5000 points given, the sum goes to 5000, 10000 and
    // 15000, and the fourth request is skipped.
    if (recognizedPoints_ >= kMaxRecognizedPoints) return;
    // The ink is never larger than all that was given.
    recognizedPoints_ += pointsGiven_;
    const int code = recognizer_.Recognize();
    Note(code);
    // A request that was refused or that ran synchronously is not waited for, since acquire would
    // block with no callback to come.
    if (code != 0 || !async_) return;
    called_.acquire();  // A callback that never comes ends as a timeout.
    // It comes after the callback has arrived, so the request was not cut short by it. That is why
    // the listener can insist on error 0 or 1.
    recognizer_.StopAsync();
  }

  void NoteResult() {
    const int count = recognizer_.GetResultCount();
    Require(count >= 0 && count <= HWR::kMaxCandidates, "there are at most ten candidates");
    for (int i = 0; i < count; ++i) {
      const uint16_t* units = recognizer_.GetResultString(i);
      const std::span text(units, recognizer_.GetResultLength(i));
      // Reads one unit past the span on purpose: a candidate of length 2 must have a zero at index
      // 2.
      Require(units[text.size()] == 0, "a candidate ends where its length says");
      trace_.insert(trace_.end(), text.begin(), text.end());
    }

    int* pairs = nullptr;
    int* first = nullptr;
    int* last = nullptr;
    int records = 0;
    recognizer_.GetCharResultInfo(&pairs, &first, nullptr, &last, nullptr, &records);
    // Records and candidates may each be missing without the other. If both are there, their
    // numbers must agree, since a record is matched to a code unit by its index.
    Require(
        records == 0 || count == 0 || records == static_cast<int>(recognizer_.GetResultLength(0)),
        "the best candidate has a record for each code unit");
    for (int i = 0; i < records; ++i) {
      // A character without ink, such as a space, has -1 for its strokes, hence the lower bound.
      // The upper bound counts strokes that were removed since, so it is looser than the present
      // ink.
      Require(-1 <= first[i] && first[i] <= last[i] && last[i] < strokesGiven_,
              "a run lies inside the caller's ink");
      trace_.insert(trace_.end(), {pairs[i], first[i], last[i]});
    }
  }

  void Note(int value) { trace_.push_back(value); }

  Input in_;
  // The order matters. The listener refers to the semaphore and the recognizer is given the
  // listener, so the recognizer has to be destroyed first, and members are destroyed in reverse
  // order.
  std::counting_semaphore<> called_{0};
  Listener listener_{called_};
  OrlaRecognitionText recognizer_;
  bool async_ = false;
  int strokesGiven_ = 0;
  size_t pointsGiven_ = 0;
  size_t recognizedPoints_ = 0;
  std::vector<int> trace_;
};

}  // namespace

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  for (size_t index = 0; const Sample& sample : Samples()) {
    const std::u16string word = sample.lines.front().substr(0, 2);
    // Writes the bytes that Make and SetLanguage read: the sample's index, no second database, the
    // sample's own code. The reference points into the vector, so a later start may invalidate it.
    const auto start = [&](Call setLanguage) -> Seed& {
      return seeds.emplace_back().U8(kInitialize).U8(setLanguage).U8(index).U8(0).U8(0);
    };
    const auto read = [&](Seed& seed, const std::u16string& text) -> Seed& {
      return AddText(seed.U8(kAddStrokes), text, sample.hand).U8(kRecognize);
    };

    // Every third sample is loaded by its path and the others from memory, so the seeds cover both
    // overloads.
    Seed& plain = start(index % 3 == 0 ? kSetLanguage : kSetLanguageFromBytes)
                      .U8(kSetType)
                      .U8(0)
                      .U8(kSetMode)
                      .U8(0);
    // The user word is closed by 0xFFFF. After the first reading stroke 0 is taken away, and what
    // remains is read again.
    read(plain.U8(kSetUserWords).Text(word + u'\xFFFF'), word)
        .U8(kRemoveStroke)
        .U8(0)
        .U8(kRecognize);

    Seed& growing = start(kSetLanguageFromBytes).U8(kSetAsync).U8(1).U8(kSetStrokeMode).U8(1);
    // No stroke is removed between the readings. The line breaks in front put the word one line
    // lower each time, so the third request reads three lines.
    for (const char16_t* above : {u"", u"\n", u"\n\n"}) read(growing, above + word);
    ++index;
  }
  return seeds;
}

void Run(Input& input) {
  // Equality covers the return codes, the text of the candidates and the stroke runs, since all of
  // them go into the trace.
  Require(Client(input).Play() == Client(input).Play(), "the same calls give the same answers");
}

}  // namespace orla::fuzz
