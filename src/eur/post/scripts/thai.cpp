// Thai is written without spaces, and its models spell two vowels by their parts.
#include "core/error.h"
#include "eur/post/code_sets.h"
#include "eur/post/post_proc_eur.h"
#include "eur/post/scripts/unit_list.h"

namespace HWR {
namespace {

using namespace eurpost;

constexpr char16_t kSaraAa = 0x0E32;
constexpr char16_t kSaraAm = 0x0E33;
constexpr char16_t kSaraE = 0x0E40;
constexpr char16_t kSaraAe = 0x0E41;
constexpr char16_t kNikhahit = 0x0E4D;

constexpr bool IsToneMark(char16_t code) { return InRange(code, 0x0E48, 0x0E4B); }

// Converts what starts at `at`, and returns the number of units that it took.
size_t ConvertThaiModelCodeToBasic_merge(const UnitList& in, size_t at, UnitList& out) {
  const char16_t first = in[at].code;
  // A missing second unit reads as 0, and kCandidateEnd matches none of the parts, so nothing
  // joins across candidates.
  const char16_t second = CodeAt(in, at + 1);
  if (first == kSaraE && second == kSaraE) {
    out.push_back(Joined(kSaraAe, in[at], in[at + 1]));
    return 2;
  }
  if (first == kNikhahit && second == kSaraAa) {
    out.push_back(Joined(kSaraAm, in[at], in[at + 1]));
    return 2;
  }
  if (first == kNikhahit && IsToneMark(second) && CodeAt(in, at + 2) == kSaraAa) {
    // The tone mark comes first and takes the ink of the nikhahit too, while the last vowel keeps
    // only its own: 0x0E4D, 0x0E49, 0x0E32 becomes 0x0E49, 0x0E33.
    out.push_back(Joined(second, in[at], in[at + 1]));
    out.push_back({kSaraAm, in[at + 2].record});
    return 3;
  }
  out.push_back(in[at]);
  return 1;
}

}  // namespace

int POSTProc_EUR::RemoveSpaceForThai(stGlobalParamHcr& param) {
  const UnitList in = ReadUnits(param);
  const auto touchesLatin = [&](size_t at) {
    // The neighbours are looked up in the input, not in what has been kept. A space that opens the
    // list goes even before Latin text.
    return at > 0 && (IsAsciiClass(in[at - 1].code) || IsAsciiClass(CodeAt(in, at + 1)));
  };
  UnitList out;
  for (size_t at = 0; at < in.size(); ++at) {
    if (in[at].code != u' ' || touchesLatin(at)) out.push_back(in[at]);
  }
  return WriteUnits(out, param) ? kOk : kErrGeneral;
}

int POSTProc_EUR::ConvertThaiModelCodeToBasic(stGlobalParamHcr& param) {
  const UnitList in = ReadUnits(param);
  UnitList out;
  // Each call takes at least one unit, so the loop ends, and appends no more than it takes, so the
  // text cannot grow.
  for (size_t at = 0; at < in.size();) at += ConvertThaiModelCodeToBasic_merge(in, at, out);
  return WriteUnits(out, param) ? kOk : kErrGeneral;
}

}  // namespace HWR
