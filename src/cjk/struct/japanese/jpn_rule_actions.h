// The Japanese rules that are too long for a row of the table. Each is called for the codes that
// its row names.
#pragma once

#include "cjk/struct/japanese/jpn_char.h"

namespace HWR::structural {

// Small against full-size kana.
Verdict ShrinkYa(JpnChar& c);
Verdict ShrinkYu(JpnChar& c);
Verdict ShrinkYo(JpnChar& c);
Verdict ShrinkU(JpnChar& c);
Verdict ShrinkTsu(JpnChar& c);
Verdict EnlargeYo(JpnChar& c);
Verdict EnlargeLineInitialYo(JpnChar& c);
Verdict EnlargeTsu(JpnChar& c);
Verdict EnlargeKatakanaYa(JpnChar& c);
Verdict EnlargeWhenAlone(JpnChar& c);

// A small and low や, ゆ or よ after a syllable that it can contract, as in きゃ.
bool ContractsSyllable(const JpnChar& c);
Verdict Contract(JpnChar& c);

// Small marks.
Verdict FullStopOrDefer(JpnChar& c);
Verdict ChooseIdeographicStop(JpnChar& c);
Verdict PromoteMiddleDot(JpnChar& c);

// These change the length of the list, or of the path.
Verdict RemoveLowerTwo(JpnChar& c);
Verdict RemoveCandidate(JpnChar& c);
Verdict SplitIntoOneAndTwo(JpnChar& c);

}  // namespace HWR::structural
