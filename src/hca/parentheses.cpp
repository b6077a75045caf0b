/*
 * Finds parentheses that lack a partner and trims a span's unclosed leading brackets. The two
 * pairing queries hand both text types to one template each, so the rules cannot differ between
 * them, while the trimming also counts look-alike brackets. None of them edits the text; the
 * trimming changes only the span it is given.
 */
#include "hca/parentheses.h"

namespace HCA::HCAUtils {
namespace {

template <typename Char>
bool AllFaceOneWay(std::basic_string_view<Char> text) {
  const bool opens = text.find(Char{'('}) != text.npos;
  const bool closes = text.find(Char{')'}) != text.npos;
  return opens != closes;
}

// A ")" takes the latest open "(": in ")(()" index 3 pairs with 2, which leaves 0 and 1.
template <typename Char>
std::vector<std::size_t> Unpaired(std::basic_string_view<Char> text) {
  std::vector<std::size_t> unpaired;
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') {
      open.push_back(i);
    } else if (text[i] == ')' && open.empty()) {
      unpaired.push_back(i);
    } else if (text[i] == ')') {
      open.pop_back();
    }
  }
  unpaired.insert(unpaired.end(), open.rbegin(), open.rend());
  return unpaired;
}

bool IsOpener(char16_t c) { return c == u'(' || LooksLikeOpeningBracket(c); }

// Looks back past one blank at most, so the "(" in "3. (4" qualifies.
bool FollowsDecimalPoint(Text text, std::size_t position) {
  const char16_t before = At(text, position - 1);
  return before == u'.' || (IsBlankOrLineFeed(before) && At(text, position - 2) == u'.');
}

}  // namespace

bool isAllParenthesesOfTheSameType(Text text) { return AllFaceOneWay(text); }
bool isAllParenthesesOfTheSameType(std::wstring_view text) { return AllFaceOneWay(text); }

std::vector<std::size_t> findNotPairedParentheses(Text text) { return Unpaired(text); }
std::vector<std::size_t> findNotPairedParentheses(std::wstring_view text) { return Unpaired(text); }

void removeExternalParentheses(Text text, Span& span) {
  std::size_t leading = 0;
  while (leading < span.length && IsOpener(text[span.start + leading])) ++leading;

  std::size_t inner = 0;
  std::size_t closers = 0;
  for (std::size_t i = span.start + leading; i < span.End(); ++i) {
    if (IsParenthesis(text[i]) && FollowsDecimalPoint(text, i)) continue;  // a 1
    if (IsOpener(text[i])) ++inner;
    if (IsOneOf(text[i], u")>")) ++closers;
  }

  // The closers must cover every inner opener and not exceed all openers, else the span stays as
  // it was. For "((1+2)" leading is 2, inner 0 and closers 1, so surplus is 1 and the span starts
  // one later.
  if (closers < inner || closers > leading + inner) return;
  const std::size_t surplus = leading + inner - closers;
  span = {span.start + surplus, span.length - surplus};
}

}  // namespace HCA::HCAUtils
