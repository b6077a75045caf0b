// The passes over the ranked strings of a Japanese line. They move texts only: scores, path indices
// and user-word marks stay at their ranks.
#include <algorithm>
#include <string>

#include "cjk/struct/candidate_edits.h"
#include "cjk/struct/japanese/kana.h"
#include "cjk/struct/post_proc_for_struct.h"

namespace HWR {
namespace structural {
namespace {

// A katakana about as large as the full-size one before it is full-size too; a much lower one is
// small. True when the code has changed.
bool SizeKatakana(char16_t& code, const RectHcr& box, const RectHcr& prevBox) {
  if (IsSmallKana(code) && box.Height() > prevBox.Height() * 0.72 &&
      box.Width() > prevBox.Width() * 0.62) {
    code = FullSizeFormOf(code);
    return true;
  }
  if (HasSmallForm(code) && box.Height() < prevBox.Height() * 0.43) {
    code = SmallFormOf(code);
    return true;
  }
  return false;
}

// In a list of one string, `target` is no copy of `source` and may be too short to take them all.
void WriteToggledKana(const std::u16string& source, std::u16string& target) {
  for (size_t at = 0; at < source.size() && at <= target.size(); ++at) {
    const char16_t code = source[at];
    if (HasSmallForm(code)) target.replace(at, 1, 1, SmallFormOf(code));
    if (IsSmallKana(code)) target.replace(at, 1, 1, FullSizeFormOf(code));
  }
}

}  // namespace
}  // namespace structural

namespace {

// Closes the list over a repetition of the second string. The last string stays where it is, so
// the one that was pushed out comes back ahead of it.
void DeleteDuplicateCand(stLineCandBufHcr& buf, const std::u16string& pushedOut) {
  const std::u16string& second = buf.strings[1].text;
  if (second.empty()) return;
  const int last = buf.count - 1;
  for (int rank = 2; rank < last; ++rank) {
    if (buf.strings[rank].text != second) continue;
    for (int to = rank; to < last - 1; ++to) buf.strings[to].text = buf.strings[to + 1].text;
    buf.strings[last - 1].text = pushedOut;
  }
}

}  // namespace

void POSTProcForStructJpn::SecondaryProc(stLineCandBufHcr& buf,
                                         const stPostGlobalInfoHcr& postInfo) {
  using namespace structural;
  if (buf.pathIndex[0] >= postInfo.PathNum()) return;
  const auto& slots = postInfo.paths[buf.pathIndex[0]].chars;
  std::u16string& text = buf.strings[0].text;
  if (slots.size() != text.size()) return;

  for (size_t at = 0; at < text.size(); ++at) {
    // The first character follows itself, with no size.
    const char16_t& prevCode = text[at > 0 ? at - 1 : 0];
    const RectHcr prevBox = at > 0 ? slots[at - 1].box : RectHcr{0, 0, 0, 0};
    const RectHcr& box = slots[at].box;
    char16_t& code = text[at];

    if (IsKatakana(code) && IsFullSizeKatakana(prevCode) && SizeKatakana(code, box, prevBox)) {
      continue;
    }
    if (text[0] == u'ぅ' && FindInCand(u'ぃ', slots[at]) != 0) text[0] = u'う';
    if (IsSmallKana(prevCode) && HasSmallForm(code) && code != u'い' &&
        box.Height() < prevBox.Height() * 1.3) {
      code = SmallFormOf(code);
    }
  }
}

void POSTProcForStructJpn::AdjustJpnCand(stLineCandBufHcr& buf) {
  const std::u16string pushedOut = buf.count > 1 ? buf.strings[buf.count - 1].text : u"";
  for (int rank = buf.count - 1; rank > 0; --rank) {
    buf.strings[rank].text = buf.strings[rank - 1].text;
  }
  structural::WriteToggledKana(buf.strings[0].text, buf.strings[1].text);
  DeleteDuplicateCand(buf, pushedOut);
}

}  // namespace HWR
