// Whole requests through the recognizer object. An iteration reads every ink of a fixed batch, and
// the counter "units" says how many characters, words or dots that is.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

#include "api/language_table.h"
#include "bench/material.h"
#include "bench/meters.h"
#include "ink/marked_ink.h"
#include "orla/content_analyzer.h"
#include "orla/text_engine.h"

namespace orla::bench {
namespace {

constexpr uint64_t kSeed = 0xBE000000;  // far from those of the training

// Batches of any length of line hold the same characters or words, so their times compare.
constexpr int kCharactersPerBatch = 200;
constexpr int kWordsPerBatch = 40;

struct Batch {
  std::vector<std::u16string> texts;
  std::vector<Ink> inks;
  std::vector<std::vector<HWR::Point>> markedInks;  // the same, as the engine takes them
  int units = 0;
};

Batch WriteBatch(int units, int unitsPerLine, std::u16string_view separator,
                 const tools::GlyphSet& glyphs, tools::WritingStyle style, auto nextUnit) {
  // One hand for all lines, or a batch of few lines would have its own size and spacing.
  for (tools::Interval* habit : {&style.em, &style.pointSpacing, &style.gap, &style.slant}) {
    auto& [low, high] = *habit;
    low = high = (low + high) / 2;
  }
  Batch batch{.units = units};
  tools::SeededRandom choice(kSeed);
  tools::SeededRandom hand(kSeed + 1);
  for (int line = 0; line < units / unitsPerLine; ++line) {
    std::u16string& text = batch.texts.emplace_back();
    for (int i = 0; i < unitsPerLine; ++i) (text += i > 0 ? separator : u"") += nextUnit(choice);
    const tools::SynthesizedInk ink = Synthesize(text, glyphs, style, hand);
    batch.inks.push_back(InkOf(ink));
    batch.markedInks.push_back(MarkedInk(ink));
  }
  return batch;
}

Batch ChineseLines(int64_t length) {
  const tools::GlyphSet& glyphs = TheMaterial().hanzi;
  const std::u16string characters = glyphs.Characters();
  return WriteBatch(kCharactersPerBatch, static_cast<int>(length), u"", glyphs, tools::CjkStyle(),
                    [&](tools::SeededRandom& random) { return random.Pick(characters); });
}

Batch EnglishLines(int64_t length) {
  return WriteBatch(kWordsPerBatch, static_cast<int>(length), u" ", TheMaterial().letters,
                    tools::AlphabetStyle(),
                    [](tools::SeededRandom& random) { return random.Pick(TheMaterial().words); });
}

Recognizer Open(const std::string& language, const char* mode = "mline") {
  return {TheMaterial().folder / (language + ".db"), language.c_str(), mode};
}

void ReadAll(Recognizer& recognizer, const Batch& batch) {
  for (const Ink& ink : batch.inks) {
    if (recognizer.Read(ink) != 0) throw std::runtime_error("nothing was recognized");
  }
}

// Comes before the timed loop, on a fresh recognizer, so that no buffer is there already.
void CountHeapAndHits(benchmark::State& state, Recognizer& recognizer, const Batch& batch) {
  const HeapMeter heap;
  double hits = 0;
  for (size_t i = 0; i < batch.inks.size(); ++i) {
    recognizer.Read(batch.inks[i]);
    hits += recognizer.Candidate(0) == batch.texts[i] ? 1 : 0;
  }
  state.counters["peak_heap"] = static_cast<double>(heap.peak);
  state.counters["right"] = hits / static_cast<double>(batch.inks.size());
}

void Measure(benchmark::State& state, Recognizer&& recognizer, const Batch& batch) {
  CountHeapAndHits(state, recognizer, batch);
  for (auto _ : state) ReadAll(recognizer, batch);
  state.counters["units"] = batch.units;

  const ClassifierMeter classifier;
  ReadAll(recognizer, batch);
  if (classifier.calls == 0) return;
  state.counters["classifier_share"] = classifier.Share();
  state.counters["classifier_calls"] = static_cast<double>(classifier.calls) / batch.units;
}

// The yardstick of the fixed cost: what it takes only to clear work memory sized for the most ink.
void ZeroMemory(benchmark::State& state) {
  std::vector<char> memory(9'400'000);
  for (auto _ : state) {
    std::ranges::fill(memory, 0);
    benchmark::DoNotOptimize(memory.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ZeroMemory);

void LoneDot(benchmark::State& state, const char* language) {
  const Ink dot = {{.xs = {100}, .ys = {100}}};
  Measure(state, Open(language), {.texts = {u"."}, .inks = {dot}, .units = 1});
}
BENCHMARK_CAPTURE(LoneDot, cjk, "zh_CN");
BENCHMARK_CAPTURE(LoneDot, european, "en_US");

void ChineseCharacter(benchmark::State& state) {
  Measure(state, Open("zh_CN", "char"), ChineseLines(1));
}
BENCHMARK(ChineseCharacter);

void ChineseLine(benchmark::State& state) {
  Measure(state, Open("zh_CN"), ChineseLines(state.range()));
}
BENCHMARK(ChineseLine)->Arg(10)->Arg(20)->Arg(40);

void EnglishLine(benchmark::State& state) {
  Measure(state, Open("en_US"), EnglishLines(state.range()));
}
BENCHMARK(EnglishLine)->Arg(1)->Arg(2)->Arg(5)->Arg(8);

void EnglishLineRecurrent(benchmark::State& state) {
  Measure(state, {TheMaterial().folder / "en_US_recurrent.db", "en_US", "mline"},
          EnglishLines(state.range()));
}
BENCHMARK(EnglishLineRecurrent)->Arg(1)->Arg(2)->Arg(5)->Arg(8);

void EnglishWordShortList(benchmark::State& state) {
  Measure(state, {TheMaterial().englishWithShortList, "en_US", "mline"}, EnglishLines(1));
}
BENCHMARK(EnglishWordShortList);

HWR::TextDB& SharedDatabase() {
  static HWR::TextDB db;
  static const int result =
      db.Construct((TheMaterial().folder / "zh_CN.db").c_str(),
                   static_cast<short>(HWR::api::GetLanguageId("zh_CN", 0)), 0);
  if (result != 0) throw std::runtime_error("cannot use the Chinese database");
  return db;
}

// Recognizer objects have a database each, so here every thread drives the engine itself.
void ChineseLineOnThreads(benchmark::State& state) {
  HWR::TextDB& db = SharedDatabase();
  const Batch batch = ChineseLines(10);
  std::vector<unsigned short> candidates(HWR::kCandidateBufferUnits);
  for (auto _ : state) {
    for (const auto& pairs : batch.markedInks) {
      HWR::TextEngine engine;
      engine.Construct(&db, nullptr, nullptr, 0);
      engine.SetCodeRange(HWR::api::GetRangeValue(db.GetType(), "zh_CN"));
      int count = 0;
      if (engine.RecognizeText(&pairs[0].x, static_cast<int>(pairs.size()), 1, 0, 1,
                               candidates.data(), 10, nullptr, &count, nullptr, 0) != 0) {
        throw std::runtime_error("nothing was recognized");
      }
    }
  }
}
BENCHMARK(ChineseLineOnThreads)->Threads(1)->Threads(4);

// The texts of EnglishLine/8, with an analyzer made for each as in a request.
void ContentAnalyzer(benchmark::State& state) {
  const Batch batch = EnglishLines(8);
  for (auto _ : state) {
    for (const std::u16string& text : batch.texts) {
      benchmark::DoNotOptimize(HCA::ContentAnalyzer(true).analyze_returnCorrectedInputCopy(text));
    }
  }
  state.counters["units"] = batch.units;
}
BENCHMARK(ContentAnalyzer);

// A long text of many short entities, each of which a search runs past: the time for each unit
// of text should not grow with its length.
std::u16string Repeated(std::u16string_view head, std::u16string_view shape, std::size_t units) {
  std::u16string text(head);
  while (text.size() < units) text += shape;
  return text;
}

// An analyzer that needs the "=" is the one that requests make.
void AnalyzeRepeated(benchmark::State& state, std::u16string_view shape,
                     std::u16string_view head = u"", bool formulaEndEqualityCharObligatory = true) {
  const std::u16string text = Repeated(head, shape, state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(HCA::ContentAnalyzer(formulaEndEqualityCharObligatory).analyze(text));
  }
  state.counters["units"] = static_cast<double>(text.size());
}

// The corrected copy of a text whose every entity is shorter once corrected: each "1 +1=" loses its
// blank, so that writing it moves what follows unless the copy is made in one pass.
void ContentAnalyzerCorrectedCopy(benchmark::State& state) {
  const std::u16string text = Repeated(u"", u"1 +1=,", state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(HCA::ContentAnalyzer(true).analyze_returnCorrectedInputCopy(text));
  }
  state.counters["units"] = static_cast<double>(text.size());
}
BENCHMARK(ContentAnalyzerCorrectedCopy)->Arg(100000)->Arg(1000000);

void ContentAnalyzerLongText(benchmark::State& state) { AnalyzeRepeated(state, u"1.2.3.4.5."); }
BENCHMARK(ContentAnalyzerLongText)->Arg(1000)->Arg(16000);

// One long address that is refused label by label, and that each search after it enters again a
// few units further on: "xy." and the like.
void ContentAnalyzerLongAddress(benchmark::State& state) { AnalyzeRepeated(state, u"xy."); }
BENCHMARK(ContentAnalyzerLongAddress)->Arg(10000)->Arg(100000);

// Many short entities of two kinds that nest in one another, for the rules that settle which kind
// keeps a piece of text: e-mail addresses that each hold a URL, and phone numbers inside formulas.
void ContentAnalyzerManyAddresses(benchmark::State& state) { AnalyzeRepeated(state, u"a@b.c"); }
BENCHMARK(ContentAnalyzerManyAddresses)->Arg(10000)->Arg(100000);

void ContentAnalyzerPhonesInFormulas(benchmark::State& state) {
  AnalyzeRepeated(state, u"555 1234x");
}
BENCHMARK(ContentAnalyzerPhonesInFormulas)->Arg(10000)->Arg(100000);

// Formulas that run to the end of the text and are then refused for their start, a look-alike
// letter in "xoxo…" and a letter glued to the first number in "x1 x1 …", so that the search starts
// again a unit or two further on. Only the search for formulas without "=" meets them: on every
// text when the analyzer does not need the "=", and when it does, on a text that holds a phone
// number. That one ends with a comma, or a formula would start inside it and take the whole text.
void ContentAnalyzerLookAlikeFormula(benchmark::State& state) {
  AnalyzeRepeated(state, u"xo", u"", false);
}
BENCHMARK(ContentAnalyzerLookAlikeFormula)->Arg(1000)->Arg(16000);

void ContentAnalyzerGluedLetterFormula(benchmark::State& state) {
  AnalyzeRepeated(state, u"x1 ", u"", false);
}
BENCHMARK(ContentAnalyzerGluedLetterFormula)->Arg(1000)->Arg(16000);

void ContentAnalyzerPhoneThenLookAlikes(benchmark::State& state) {
  AnalyzeRepeated(state, u"xo", u"555-1234, ");
}
BENCHMARK(ContentAnalyzerPhoneThenLookAlikes)->Arg(1000)->Arg(16000);

void ContentAnalyzerPhoneThenGluedLetters(benchmark::State& state) {
  AnalyzeRepeated(state, u"x1 ", u"555-1234, ");
}
BENCHMARK(ContentAnalyzerPhoneThenGluedLetters)->Arg(1000)->Arg(16000);

}  // namespace
}  // namespace orla::bench
