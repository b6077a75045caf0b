// Turns the codes of the Hindi and Marathi models into Unicode in its logical order.
#include <algorithm>
#include <array>

#include "core/error.h"
#include "eur/post/code_sets.h"
#include "eur/post/post_proc_eur.h"
#include "eur/post/scripts/devanagari_codes.h"
#include "eur/post/scripts/unit_list.h"

namespace HWR {
namespace {

using namespace eurpost;

// In the order of their half forms and ra-conjuncts.
constexpr std::u16string_view kConsonants = u"कखगघङचछजझञटठडढणतथदधनपफबभमयलवशषसह";
constexpr std::u16string_view kWithoutHalfForm = u"ङटठडढद";
static_assert(kConsonants.size() == 32);

// By model code; ends with 0, and is empty for a code without a spelling of its own.
constexpr auto kSpellings = [] {
  std::array<std::array<char16_t, 5>, kLastModelCode - kFirstModelCode + 1> table{};
  const auto row = [&](size_t code) -> auto& { return table[code - kFirstModelCode]; };
  for (size_t i = 0; i < kConsonants.size(); ++i) {
    const char16_t consonant = kConsonants[i];
    if (!IsIn(consonant, kWithoutHalfForm)) row(kFirstModelCode + i) = {consonant, kVirama};
    row(0xAB7E + i) = {consonant, kVirama, kRa};
  }
  const auto fill = [&](size_t code, std::initializer_list<std::u16string_view> spellings) {
    for (const auto spelling : spellings) std::ranges::copy(spelling, row(code++).begin());
  };
  fill(0xAB75, {u"क्ष", u"ज्ञ", u"ट्ट", u"ट्ठ", u"ठ्ठ", u"द्द", u"द्ध", u"द्भ", u"द्म"});
  fill(0xABA0, {u"द्व", u"द्य", u"ढ्ढ", u"ड्ढ", u"ड्ड", u"क्त", u"त्त", u"हृ", u"क्ष्"});
  return table;
}();

// Appends the letters that a unit stands for.
void ConvertSelDefCodeToRawCodeEx(const Unit& unit, UnitList& out) {
  constexpr char16_t kLoneReph = 0x02BF;  // a half ring, which is what it looks like
  const std::u16string_view spelling = InRange(unit.code, kFirstModelCode, kLastModelCode)
                                           ? kSpellings[unit.code - kFirstModelCode].data()
                                           : u"";
  if (spelling.empty()) {
    out.push_back({unit.code == kReph ? kLoneReph : unit.code, unit.record});
  } else {
    Emit(out, spelling, unit);
  }
}

bool CarriesReph(char16_t code) {
  return IsIn(code, kConsonants) || InRange(code, 0x0958, 0x095F) ||
         IsAnyOf(code, kRa, 0xAB75, 0xAB76);
}

// Joins each consonant and the nukta behind it into one letter.
UnitList MergeAdditionConsonant(const UnitList& in) {
  UnitList out;
  for (const Unit& unit : in) {
    if (unit.code == kNukta && !out.empty() && IsIn(out.back().code, kNuktaBases)) {
      out.back() = Joined(WithNukta(out.back().code), out.back(), unit);
    } else {
      out.push_back(unit);
    }
  }
  return out;
}

// The units at the start that a short i moves behind: two consonants at the most.
size_t ClusterLength(std::span<const Unit> units) {
  const auto isConsonant = [&](size_t at) {
    return at < units.size() && IsInRanges(units[at].code, u"\u0915\u0932\u0935\u0939\u0958\u095F");
  };
  if (!isConsonant(0)) return 0;
  if (units.size() < 2 || units[1].code != kVirama) return 1;
  return isConsonant(2) ? 3 : 2;
}

}  // namespace

void POSTProc_EUR::UpCursiveLineRestore(std::span<Unit> units) {
  for (size_t i = 2; i < units.size(); ++i) {
    if (units[i].code == kReph && IsIn(units[i - 1].code, u"\u0940\u0947\u0948\u094B\u094C")) {
      std::swap(units[i - 1], units[i]);
      ++i;
    }
  }
}

UnitList POSTProc_EUR::HindiSelfDefCodeToRawCode(const UnitList& units) {
  const UnitList in = MergeAdditionConsonant(units);
  UnitList out;
  for (size_t i = 0; i < in.size(); ++i) {
    const Unit& unit = in[i];
    const char16_t next = CodeAt(in, i + 1);
    if (next == kReph && CarriesReph(unit.code)) Emit(out, u"\u0930\u094D", in[++i]);

    const size_t first = out.size();
    ConvertSelDefCodeToRawCodeEx(unit, out);
    if (next == kNukta && IsNuktaCluster(unit.code)) {
      out[first] = Joined(WithNukta(out[first].code), unit, in[++i]);
    }
  }
  return MergeAdditionConsonant(out);
}

void POSTProc_EUR::MoveLeftVowelAfterCosonant(std::span<Unit> word) {
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i].code != kShortI) continue;
    const size_t length = ClusterLength(word.subspan(i + 1));
    const auto syllable = word.subspan(i, length + 1);
    std::ranges::rotate(syllable, syllable.begin() + 1);
    i += length;
  }
}

int POSTProc_EUR::ModelCodeToRawForLSTM(stGlobalParamHcr& param) {
  UnitList out;
  for (const Unit& unit : ReadUnits(param)) {
    out.push_back({WithoutNukta(unit.code), unit.record});
    if (out.back().code != unit.code) out.push_back({kNukta, unit.record});
  }
  return WriteUnits(out, param) ? kOk : kErrGeneral;
}

}  // namespace HWR
