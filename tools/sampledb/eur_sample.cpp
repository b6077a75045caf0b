/*
 * Trains a database for alphabetic scripts on lines that it writes itself. Random text becomes
 * ink, the engine's front end turns the ink into frames, and the owner of each stroke tells which
 * character a frame belongs to. The labelled lines train either HMMs or a recurrent network, and
 * the models are stored with a lexicon, a word model and a configuration that depends on the kind.
 * A model's number is its character's position in the repertoire, so the alphabet has to keep that
 * order.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/text.h"
#include "eur/frontend/line_frames.h"
#include "ink/marked_ink.h"
#include "ink/synthesizer.h"
#include "sampledb/eur_trainers.h"
#include "sampledb/material.h"
#include "sampledb/parallel.h"
#include "writers/eur_database.h"

namespace orla::sampledb {
namespace {

using namespace HWR;
using decoder::ModelKind;

// For each character of the repertoire, so 60 characters give 9000 lines.
constexpr size_t kLinesPerModel = 150;

std::u16string Among(const std::u16string& codes, std::u16string_view wanted) {
  return Those(codes, [=](char16_t code) { return IsIn(code, wanted); });
}

struct Repertoire {
  explicit Repertoire(std::u16string codes) : all(std::move(codes)) {
    for (const char16_t code : all) {
      // Everything from U+00C0 upward counts as a letter, so the signs of other scripts land there
      // too, combining ones included.
      const bool isLetter = IsAsciiLetter(code) || code >= u'À';
      (IsAsciiDigit(code) ? digits : isLetter ? letters : marks) += code;
    }
    // Only A to Z are left out; capitals beyond ASCII, such as É, remain.
    smallLetters = Those(letters, [](char16_t code) { return !IsAsciiUpper(code); });
  }

  std::u16string all;
  std::u16string letters;
  std::u16string smallLetters;
  std::u16string digits;
  std::u16string marks;
};

// Features are normalised line by line, so the models must see lines of every kind and length.
std::u16string RandomLine(const Material& material, const Repertoire& codes,
                          tools::SeededRandom& random) {
  // An empty set falls back on the whole repertoire, so glyphs without digits or marks still give
  // text.
  const auto run = [&](const std::u16string& set, int longest) {
    return RandomText(set.empty() ? codes.all : set, random.Between(1, longest), random);
  };
  const auto word = [&] {
    const bool listed = !material.words.empty() && random.Chance(0.5);
    std::u16string text = listed ? random.Pick(material.words) : run(codes.smallLetters, 8);
    // Swaps the first character for a random letter, which brings in the capitals that
    // smallLetters leaves out.
    if (random.Chance(0.3)) text.replace(0, 1, run(codes.letters, 1));
    return random.Chance(0.2) ? text + run(codes.marks, 1) : text;
  };

  // One draw settles the kind: 10% single characters, 10% mixtures, 8% letters, 12% low letters,
  // 20% numbers and 40% words.
  const double kind = random.Unit();
  if (kind < 0.1) return run(codes.all, 1);
  if (kind < 0.2) return run(codes.all, 8);
  if (kind < 0.28) return run(codes.letters, 8);
  // Without a tall letter to compare with, the front end finds another scale.
  if (kind < 0.4) return run(Among(codes.letters, u"acemnorsuvwxz"), 5);

  // Up to three numbers or words, apart or joined as in an address.
  const bool isNumber = kind < 0.6;
  // Marks without a glyph are left out, but the blank is always there, so Pick has something to
  // choose from.
  const std::u16string joints = u" " + Among(codes.marks, isNumber ? u"-+./" : u".@");
  std::u16string line;
  for (int count = random.Chance(0.5) ? 1 : random.Between(2, 3); count > 0; --count) {
    line += isNumber ? run(codes.digits, 7) : word();
    if (count > 1) line += random.Pick(joints);
  }
  return line;
}

// Without frames when the front end mixed the strokes of different characters.
TrainingLine FramesOf(const tools::SynthesizedInk& ink, const Material& material,
                      const Repertoire& codes, ModelKind kind) {
  frontend::LineFrames frames;
  if (FramesOfLine(kind, material.langId, material.codeRange, MarkedInk(ink), frames) != kOk)
    return {};

  TrainingLine line;
  size_t owner = 0;
  for (int frame = 0; frame < std::ssize(frames.sourceStrokes); ++frame) {
    // Owners are positions and not characters, so the two l's of "hello" form separate runs.
    // Owners 0, 0, 2, 2 give two runs of two frames, and the blank at 1 gives none; a 1 after the
    // 2 would reject the whole line.
    const size_t previous = std::exchange(owner, ink.owners.at(frames.sourceStrokes[frame]));
    if (owner < previous) return {};
    if (frame == 0 || owner > previous) {
      line.chars.push_back({static_cast<int>(codes.all.find(ink.label[owner])), frame, 0});
    }
    ++line.chars.back().count;
  }
  // This copies the values, which belong to a local that ends with the function.
  line.frames =
      Matrix::Map(frames.values.data(), frames.frameSize, std::ssize(frames.sourceStrokes));
  return line;
}

std::vector<TrainingLine> WriteLines(const Material& material, const Repertoire& codes,
                                     ModelKind kind) {
  const auto style =
      IsArabicScript(material.langId) ? tools::RightToLeftStyle() : tools::AlphabetStyle();
  // The index is the seed, so a line comes out the same whichever thread writes it.
  auto lines = InParallel(kLinesPerModel * codes.all.size(), [&](size_t seed) {
    tools::SeededRandom random(seed);
    const std::u16string text = RandomLine(material, codes, random);
    return FramesOf(Synthesize(text, material.glyphs, style, random), material, codes, kind);
  });
  std::erase_if(lines, [](const TrainingLine& line) { return line.chars.empty(); });
  if (lines.empty()) throw std::runtime_error("no line of these glyphs gave any frames");
  return lines;
}

// The listed words, all equally likely, and loops that spell addresses, numbers and marks.
tools::EurLexicon LexiconOf(const Material& material, const Repertoire& codes) {
  tools::EurLexicon lexicon;
  // The listed words share the probability evenly with one more place, for a user's word: 999
  // words give -ln 1000, about -6.91, and an empty list gives 0.
  lexicon.userWordLogProbability = -std::log(static_cast<float>(material.words.size() + 1));
  for (const std::u16string& word : material.words) {
    lexicon.words.push_back({word, lexicon.userWordLogProbability});
  }
  lexicon.loops = {{codes.letters + Among(codes.marks, u".-_@'"), tools::kLmIdLetters},
                   {codes.digits + codes.marks, tools::kLmIdDigits}};
  // The second loop, for one, is empty when the glyphs have neither digits nor marks.
  std::erase_if(lexicon.loops, [](const auto& loop) { return loop.characters.empty(); });
  return lexicon;
}

// A word of the list makes the next one a little more likely to be listed too.
tools::EurNGram WordClassModel() {
  using namespace tools;
  EurNGram model;
  // One and two words of history carry the same numbers, so a longer run of listed words gains
  // nothing further.
  model.contexts[{kLmIdWord}] = {{{kLmIdWord, 0}}, -0.25F};
  model.contexts[{kLmIdWord, kLmIdWord}] = {{{kLmIdWord, 0}}, -0.25F};
  return model;
}

}  // namespace

Image TrainEurDatabase(const Material& material, ModelKind kind) {
  const Repertoire codes(material.glyphs.Characters());
  tools::EurAlphabet alphabet = tools::MakeEurAlphabet(codes.all);
  if (material.langId == kLangNumeric) {
    // Adds the range to the classes of every character, beside those that the alphabet already
    // gave it.
    for (auto& model : alphabet) model.classMask |= material.codeRange;
  }

  tools::EurDatabase database{.langId = material.langId,
                              .config = "LM_SCALE=1;INS_PENALTY=-3;N_TOKENS=4;SEG_PRUNE=0;",
                              .lexicon = LexiconOf(material, codes),
                              .ngram = WordClassModel()};
  const std::vector<TrainingLine> lines = WriteLines(material, codes, kind);
  // The shared settings end in a semicolon, so each branch can append its own. std::to_string
  // writes the scale with six decimals, as 0.002000, so finer digits would be lost.
  if (kind == ModelKind::kHmm) {
    // A line that is spelt out in one piece gets no spaces, so spelling must be dear.
    database.config += "REX_PENALTY=-4;MAIN_BEAMWIDTH=28;WE_BEAMWIDTH=18;AM_SCALE=" +
                       std::to_string(kHmmScoreScale);
    database.models = TrainHmms(alphabet, lines);
  } else {
    database.config += "REX_PENALTY=-3;MAIN_BEAMWIDTH=18;WE_BEAMWIDTH=14";
    database.models = TrainNetwork(alphabet, lines);
  }
  return WriteEurDatabase(database);
}

}  // namespace orla::sampledb
