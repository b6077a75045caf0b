#include "hca/post_processor.h"

#include <optional>

#include "hca/parentheses.h"
#include "hca/patterns.h"

namespace HCA {
namespace {

void RemoveBlanks(std::u16string& text) { std::erase_if(text, IsBlankOrLineFeed); }

// The look-alikes that phone numbers and formulas have in common.
char16_t AsNumberCharacter(char16_t c) {
  if (LooksLikeOpeningBracket(c)) return u'(';
  switch (c) {
    case u'>':
      return u')';
    case u'_':
      return u'-';
    case u't':
    case u'T':
      return u'+';
    case u'o':
    case u'O':
      return u'0';
    case u'l':
      return u'1';
    default:
      return c;
  }
}

// Mends the "://" after a scheme and returns where the host begins; empty when a scheme name is
// followed by something else.
std::optional<std::size_t> RepairScheme(std::u16string& url) {
  const std::size_t scheme = url.size() >= 10 ? PostProcessor::get_scheme_length(url) : 0;
  if (scheme == 0) return 0;

  const Text separator = Text(url).substr(scheme, 3);
  if (separator == u"ill") return 0;  // more likely a part of a word
  if (!IsOneOf(separator[0], u":i") || !IsOneOf(separator[1], u"/l|") ||
      !IsOneOf(separator[2], u"/l|")) {
    return std::nullopt;
  }
  url.replace(scheme, 3, u"://");
  return scheme + 3;
}

// The dot after "www" or "m" may have been read as a comma or a blank.
void RepairHostPrefix(std::u16string& url, std::size_t host) {
  if (At(url, host) == u' ') ++host;
  if (host + 5 >= url.size()) return;

  for (const Text prefix : {u"www", u"m"}) {
    if (!HCAUtils::containSequenceForward(url, prefix, host)) continue;
    std::size_t dot = host + prefix.size();
    if (url[dot] == u' ' && IsOneOf(url[dot + 1], u".,")) ++dot;
    if (IsOneOf(url[dot], u" ,")) url[dot] = u'.';
  }
}

}  // namespace

void PostProcessor::visit(ContentInstancePhone& phone) {
  bool separatorSeen = false;
  bool openingSeen = false;
  bool closingSeen = false;
  for (char16_t& c : phone.text) {
    // Brackets belong to the area code; after it, with none left open, they are ones.
    const bool strayBracket = IsParenthesis(c) && separatorSeen && openingSeen == closingSeen;
    c = strayBracket || c == u'/' ? u'1' : AsNumberCharacter(c);

    if (c == u'-' || c == u'.') separatorSeen = true;
    if (c == u'(' && !separatorSeen) openingSeen = true;
    if (c == u')' && openingSeen) closingSeen = true;
  }
}

void PostProcessor::visit(ContentInstanceEmail& email) { RemoveBlanks(email.text); }

void PostProcessor::visit(ContentInstanceMath& math) {
  RemoveBlanks(math.text);
  // Decided first: the brackets that look-alikes become do not count.
  const bool nonePaired = HCAUtils::isAllParenthesesOfTheSameType(math.text);
  bool afterDot = false;
  for (char16_t& c : math.text) {
    if (IsParenthesis(c) && (nonePaired || afterDot)) {
      c = u'1';
    } else {
      c = IsOneOf(c, u"xX") ? u'×' : AsNumberCharacter(c);
    }
    afterDot = c == u'.';
  }
  replaceNotPairedParenthesesByOnes(math.text);
}

void PostProcessor::visit(ContentInstanceURL& entity) {
  if (const auto host = RepairScheme(entity.url)) RepairHostPrefix(entity.url, *host);
  RemoveBlanks(entity.url);
  url_left_part_postprocessing(entity.url);
}

void PostProcessor::replaceNotPairedParenthesesByOnes(std::u16string& formula) {
  for (const std::size_t i : HCAUtils::findNotPairedParentheses(formula)) {
    if (IsOneOf(At(formula, i - 1), OperatorChars) || IsOneOf(At(formula, i + 1), OperatorChars)) {
      formula[i] = u'1';
    }
  }
}

std::size_t PostProcessor::get_scheme_length(Text url) {
  // Longest first.
  for (const char* name : {"https", "http", "sftp", "ftps", "rtsp", "ftp", "scp", "smb"}) {
    const std::u16string scheme = convertToU16string(name);
    if (HCAUtils::containSequenceForward(url, scheme, 0)) return scheme.size();
  }
  return 0;
}

void PostProcessor::url_left_part_postprocessing(std::u16string& url) {
  bool dotSeen = false;
  for (char16_t& c : url) {
    if (c == u'/' && dotSeen) break;
    if (c == u'.') dotSeen = true;
    if (IsParenthesis(c)) c = u'1';
  }
}

}  // namespace HCA
