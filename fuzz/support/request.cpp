#include "support/request.h"

#include <algorithm>
#include <cstring>

#include "api/language_table.h"
#include "ink/marked_ink.h"
#include "orla/text_engine.h"
#include "support/samples.h"

namespace orla::fuzz {
namespace {

using namespace HWR;

constexpr int kAreaSide = 2560;
constexpr int kUsualUnitSize = 114;

using InkRun = std::pair<ptrdiff_t, int>;  // its first pair, and the number of pairs

struct Answer {
  int code = kOk;
  std::vector<std::u16string> candidates;
  std::vector<std::vector<InkRun>> runs;  // of each record

  bool operator==(const Answer&) const = default;
};

std::vector<std::u16string> CheckedCandidates(std::span<const uint16_t> units) {
  std::vector<std::u16string> candidates;
  std::u16string text;
  for (const uint16_t unit : units) {
    if (unit == kListEnd) {
      Require(text.empty(), "every candidate has its end mark");
      Require(candidates.size() <= kMaxCandidates, "there are at most ten candidates");
      return candidates;
    }
    if (unit != kCandidateEnd) {
      text += unit;
      continue;
    }
    Require(!text.empty(), "no candidate is empty");
    candidates.push_back(std::exchange(text, {}));
  }
  Require(false, "the candidate list ends");
  return {};
}

std::vector<InkRun> CheckedRuns(const stCharResultHwr& record, std::span<const Point> ink) {
  Require(record.RunNum <= kMaxRuns, "a record has at most eight runs");
  std::vector<InkRun> runs;
  for (int i = 0; i < record.RunNum; ++i) {
    const Point* start = record.RunStart[i];
    const int pairs = record.RunPointNum[i];
    Require(std::less_equal()(ink.data(), start) && std::less()(start, &ink.back()),
            "a run starts inside the caller's ink");
    Require(pairs >= 0 && pairs <= &ink.back() + 1 - start, "a run ends inside the caller's ink");
    runs.emplace_back(start - ink.data(), pairs);
  }
  return runs;
}

int Prepare(TextEngine& engine, const Request& request, TextDB& db, const char* userImage) {
  TextDB* english = request.english && IsCjk(db.GetType()) ? &SecondaryEnglish().db : nullptr;
  const bool overlaid = request.mode == Request::kOverlaid;
  if (const int code = engine.Construct(&db, english, userImage, overlaid ? 1 : 0)) return code;
  const uint16_t range = api::GetRangeValue(db.GetType(), "") ^ request.rangeChanges;
  if (const int code = engine.SetCodeRange(range)) return code;
  return engine.SetRegion(kAreaSide, kAreaSide, request.unitSize);
}

Answer Ask(const Request& request, std::span<const Point> ink, TextDB& db, const char* userImage) {
  TextEngine engine;
  if (const int code = Prepare(engine, request, db, userImage)) return {code};

  // What an earlier answer left in them must not matter.
  static std::vector<uint16_t> units(kCandidateBufferUnits);
  static std::vector<stCharResultHwr> records(kCharRecordCapacity);
  const auto* pairs = reinterpret_cast<const uint16_t*>(ink.data());
  const int pairCount = static_cast<int>(ink.size());

  if (request.mode == Request::kChar) {
    const int code = engine.RecognizeChar(pairs, pairCount, units.data(), request.candidateCount);
    if (code != kOk) return {code};
    Answer answer{.candidates = CheckedCandidates(units)};
    int nearest = 0;
    if (!answer.candidates.empty()) {
      engine.GetTemplateID(pairs, pairCount, answer.candidates.back().front(), &nearest);
    }
    return answer;
  }

  const std::vector<uint16_t> context(request.context.begin(), request.context.end());
  int count = 0;
  const int code = engine.RecognizeText(
      pairs, pairCount, request.mode == Request::kLines ? 1 : 0, request.textType,
      request.lineFeed ? 1 : 0, units.data(), request.candidateCount,
      reinterpret_cast<char*>(records.data()), &count, context.data(), context.size());
  if (code != kOk) return {code};

  Answer answer{.candidates = CheckedCandidates(units)};
  if (answer.candidates.empty()) {
    Require(count <= 1, "without a candidate there is at most the record of a lone mark");
  } else {
    Require(count == std::ssize(answer.candidates.front()),
            "the best candidate has a record for each code unit");
  }
  for (const auto& record : std::span(records).first(count)) {
    answer.runs.push_back(CheckedRuns(record, ink));
  }
  return answer;
}

}  // namespace

Database::Database(Image bytes, int16_t langId, int index) : image(std::move(bytes)) {
  const auto* data = reinterpret_cast<const unsigned char*>(image.data());
  accepted = db.Construct(data, image.size(), langId, index) == kOk;
}

// Zeros give the usual settings.
Request Request::Read(Input& input) {
  return {.mode = static_cast<Mode>(input.Below(kModes)),
          .textType = static_cast<int16_t>(input.Below(kTypeEntity + 1)),
          .english = input.Flag(),
          .lineFeed = !input.Flag(),
          .candidateCount = static_cast<uint16_t>(kMaxCandidates - input.Below(kMaxCandidates + 1)),
          .rangeChanges = input.U16(),
          .unitSize = static_cast<uint16_t>(kUsualUnitSize ^ input.U16()),
          .context = input.Text(),
          .strokes = ReadStrokes(input)};
}

Request Request::Plain(Mode mode, std::u16string_view text, Hand hand) {
  Seed seed;
  AddText(AddSettings(seed, mode), mode == kChar ? text.substr(0, 1) : text,
          mode == kOverlaid ? Hand::kOverlaid : hand);
  Input input({reinterpret_cast<const uint8_t*>(seed.bytes.data()), seed.bytes.size()});
  return Read(input);
}

Seed& Request::AddSettings(Seed& seed, Mode mode, int textType, bool english,
                           uint16_t rangeChanges) {
  return seed.U8(mode)
      .U8(textType)
      .U8(english ? 1 : 0)
      .U8(0)
      .U8(0)
      .U16(rangeChanges)
      .U16(0)
      .Text(u"");
}

void CheckRequest(const Request& request, Database& database, const char* userImage) {
  if (!database.accepted) return;
  const tools::LabelledInk written{.strokes = request.strokes};
  const std::vector<Point> ink = MarkedInk(written);
  const std::string image(reinterpret_cast<const char*>(database.image.data()),
                          database.image.size());

  const Answer answer = Ask(request, ink, database.db, userImage);
  Require(ink == MarkedInk(written), "the ink is not written to");
  Require(std::memcmp(image.data(), database.image.data(), image.size()) == 0,
          "the database is not written to");
  Require(answer == Ask(request, ink, database.db, userImage),
          "the same input gives the same answer");
}

}  // namespace orla::fuzz
