// The Arabic-script models tell the contextual shapes of a letter apart; text does not.
#include <array>

#include "core/error.h"
#include "eur/post/code_sets.h"
#include "eur/post/post_proc_eur.h"
#include "eur/post/scripts/unit_list.h"

namespace HWR {
namespace {

using namespace eurpost;

constexpr struct {
  char16_t first;
  char16_t last;
  char16_t letter;
} kLetterForms[] = {
    {0xFB56, 0xFB59, 0x067E},  // peh
    {0xFB66, 0xFB69, 0x0679},  // tteh
    {0xFB7A, 0xFB7D, 0x0686},  // tcheh
    {0xFB88, 0xFB89, 0x0688},  // ddal
    {0xFB8A, 0xFB8B, 0x0698},  // jeh
    {0xFB8C, 0xFB8D, 0x0691},  // rreh
    {0xFB8E, 0xFB91, 0x06A9},  // keheh
    {0xFB92, 0xFB95, 0x06AF},  // gaf
    {0xFB9E, 0xFB9F, 0x06BA},  // noon ghunna
    {0xFBA4, 0xFBA5, 0x06C0},  // heh with yeh above
    {0xFBA6, 0xFBA9, 0x06C1},  // heh goal
    {0xFBAA, 0xFBAD, 0x06BE},  // heh doachashmee
    {0xFBAE, 0xFBAF, 0x06D2},  // yeh barree
    {0xFBB0, 0xFBB1, 0x06D3},  // yeh barree with hamza above
    {0xFBFC, 0xFBFF, 0x06CC},  // farsi yeh
    {0xFE80, 0xFE80, 0x0621},  // hamza
    {0xFE81, 0xFE82, 0x0622},  // alef with madda above
    {0xFE83, 0xFE84, 0x0623},  // alef with hamza above
    {0xFE85, 0xFE86, 0x0624},  // waw with hamza above
    {0xFE87, 0xFE88, 0x0625},  // alef with hamza below
    {0xFE89, 0xFE8C, 0x0626},  // yeh with hamza above
    {0xFE8D, 0xFE8E, 0x0627},  // alef
    {0xFE8F, 0xFE92, 0x0628},  // beh
    {0xFE93, 0xFE94, 0x0629},  // teh marbuta
    {0xFE95, 0xFE98, 0x062A},  // teh
    {0xFE99, 0xFE9C, 0x062B},  // theh
    {0xFE9D, 0xFEA0, 0x062C},  // jeem
    {0xFEA1, 0xFEA4, 0x062D},  // hah
    {0xFEA5, 0xFEA8, 0x062E},  // khah
    {0xFEA9, 0xFEAA, 0x062F},  // dal
    {0xFEAB, 0xFEAC, 0x0630},  // thal
    {0xFEAD, 0xFEAE, 0x0631},  // reh
    {0xFEAF, 0xFEB0, 0x0632},  // zain
    {0xFEB1, 0xFEB4, 0x0633},  // seen
    {0xFEB5, 0xFEB8, 0x0634},  // sheen
    {0xFEB9, 0xFEBC, 0x0635},  // sad
    {0xFEBD, 0xFEC0, 0x0636},  // dad
    {0xFEC1, 0xFEC4, 0x0637},  // tah
    {0xFEC5, 0xFEC8, 0x0638},  // zah
    {0xFEC9, 0xFECC, 0x0639},  // ain
    {0xFECD, 0xFED0, 0x063A},  // ghain
    {0xFED1, 0xFED4, 0x0641},  // feh
    {0xFED5, 0xFED8, 0x0642},  // qaf
    {0xFED9, 0xFEDC, 0x0643},  // kaf
    {0xFEDD, 0xFEE0, 0x0644},  // lam
    {0xFEE1, 0xFEE4, 0x0645},  // meem
    {0xFEE5, 0xFEE8, 0x0646},  // noon
    {0xFEE9, 0xFEEC, 0x0647},  // heh
    {0xFEED, 0xFEEE, 0x0648},  // waw
    {0xFEEF, 0xFEF0, 0x0649},  // alef maksura
    {0xFEF1, 0xFEF4, 0x064A},  // yeh
};

constexpr char16_t kFirstForm = 0xFB56;
constexpr char16_t kLastForm = 0xFEF4;

// 0 for a form that no model writes.
constexpr auto PresentationFormTable = [] {
  std::array<char16_t, kLastForm - kFirstForm + 1> table{};
  for (const auto& forms : kLetterForms) {
    for (int code = forms.first; code <= forms.last; ++code)
      table[code - kFirstForm] = forms.letter;
  }
  return table;
}();

// Empty for a code that is no ligature.
std::u16string_view LigatureLetters(char16_t code) {
  if (code == 0xFDF2) return u"\u0627\u0644\u0644\u0647";
  if (!InRange(code, 0xFEF5, 0xFEFC)) return {};
  constexpr std::u16string_view kLamAlef[] = {u"\u0644\u0622", u"\u0644\u0623", u"\u0644\u0625",
                                              u"\u0644\u0627"};
  return kLamAlef[(code - 0xFEF5) / 2];
}

// Yeh and kaf look alike across the languages, but each has its own codes for them.
char16_t PersionModelCodeToBasic_farsi(char16_t code, POSTProc_EUR::Spelling spelling) {
  if (spelling == POSTProc_EUR::Spelling::kArabic) {
    if (InRange(code, 0xFBFC, 0xFBFF)) return 0x064A;
    if (InRange(code, 0xFB8E, 0xFB91)) return 0x0643;
  } else {
    if (InRange(code, 0xFEEF, 0xFEF4)) return 0x06CC;
    if (InRange(code, 0xFED9, 0xFEDC)) return 0x06A9;
  }
  if (!InRange(code, kFirstForm, kLastForm)) return code;
  const char16_t letter = PresentationFormTable[code - kFirstForm];
  return letter != 0 ? letter : code;
}

}  // namespace

int POSTProc_EUR::PersionModelCodeToBasic(stGlobalParamHcr& param, Spelling spelling) {
  constexpr char16_t kThousandsSeparator = 0x066C;
  UnitList out;
  for (const Unit& unit : ReadUnits(param)) {
    if (unit.code == kThousandsSeparator) {
      out.push_back({kArabicComma, unit.record});
    } else if (const auto letters = LigatureLetters(unit.code); !letters.empty()) {
      Emit(out, letters, unit);
    } else {
      out.push_back({PersionModelCodeToBasic_farsi(unit.code, spelling), unit.record});
    }
  }
  return WriteUnits(out, param) ? kOk : kErrGeneral;
}

}  // namespace HWR
