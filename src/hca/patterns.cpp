/*
 * Builds the pattern sources by joining small string pieces and compiles each whole source on
 * first use. Members are initialized in the order of their declaration, after those of the base
 * structs, so a piece must stand below the pieces it is made of. Pieces with alternatives are
 * wrapped in a group, which keeps them intact when they are joined or repeated. The accessors at
 * the end build a piece struct, pass on its complete source and hand out a reference to the one
 * compiled pattern.
 */
#include "hca/patterns.h"

namespace HCA {
namespace {

using Piece = std::u16string;

// The pieces that formulas and phone numbers share.
struct NumberPieces {
  const Piece DashClass = u"[_-]";
  const Piece OpenBracketClass = u"[<(cC]";
  const Piece CloseBracketClass = u"[>)]";
  const Piece DigitLike = u"(?:[0-9oO]|(?:l(?![oO]l)))";  // "lol" is a word, not 101
};

struct FormulaPieces : NumberPieces {
  // A parenthesis after the dot is taken along with the digits behind it, as in ".(5"; without
  // digits only "(" counts, so a ")" there is left to close a bracket.
  const Piece DecimalTail = u"(?:(?:[()]?[0-9oOl]+)|[(])";
  // A number is a single zero or starts with something other than zero, so in "007+1=" the match
  // can begin only at the 7.
  const Piece FormulaNumber =
      u"(?:(?:[0oO]|[1-9l()]" + DigitLike + u"*)(?:[ ]?[.]\\s?" + DecimalTail + u")?)";
  // An opening parenthesis can be read here or as the first digit of the number. In "(+2=" the
  // lead takes it first, finds no number before "+", and gives it back to be the operand.
  const Piece FormulaLead = u"(?:[<(cC_-][ ]?)*";
  // An operator with the brackets that close before it and the signs and brackets after it.
  const Piece FormulaOperator = u"(?:(?:[ ]?" + CloseBracketClass + u")*[ ]?[" +
                                Piece(OperatorChars) + u"]\\s?(?:(?:[ ]?" + DashClass +
                                u")*(?:[ ]?" + OpenBracketClass + u")*)*)";

  // The group with "=" must stay last, because GeneralFormulaPattern makes it optional by
  // appending to this text.
  const Piece whole = FormulaLead + FormulaNumber + u"(?:" + FormulaOperator + FormulaNumber +
                      u")+(?:[ ]?" + CloseBracketClass + u")*(?:[ ]?=)";
};

// The international calling codes, as a tree of digits.
struct CountryCodePieces {
  // A writer may take the last digit of a code for the start of the area code.
  const Piece gap = u"(?:[ ]|[ ]?[(][ ]?)?";

  // clang-format off
  const Piece CountryCodes1 =
      u"(?:1[ ]?(?:2(?:[ ]?"
      u"(?:4" + gap + u"2|4" + gap + u"6|6" + gap + u"4|6" + gap + u"8|8" + gap + u"4)"
      u"|34" + gap + u"[05]"
      u"|4(?:4" + gap + u"1|7" + gap + u"3)"
      u"|6(?:4" + gap + u"9|6" + gap + u"4|7" + gap + u"0|7" + gap + u"1|8" + gap + u"4)"
      u"|7(?:2" + gap + u"1|5" + gap + u"8|6" + gap + u"7|8" + gap + u"4|8" + gap + u"7)"
      u"|8(?:0" + gap + u"9|2" + gap + u"9|4" + gap + u"9|6" + gap + u"8|6" + gap + u"9|7" + gap +
          u"6)"
      u"|93" + gap + u"9))?)";
  // clang-format on
  const Piece CountryCodes2 = u"(?:2[ ]?(?:[078]|[1-69]" + gap + u"\\d))";
  // The second digit decides the length: "33" is complete, while "35" needs a third digit, which
  // the gap lets stand apart as in "35 1" or "35(1".
  const Piece CountryCodes3 = u"(?:3[ ]?(?:[0-469]|[578]" + gap + u"\\d))";
  const Piece CountryCodes4 = u"(?:4[ ]?(?:[013-9]|2" + gap + u"\\d))";
  const Piece CountryCodes5 = u"(?:5[ ]?(?:[1-8]|[09]" + gap + u"\\d))";
  const Piece CountryCodes6 = u"(?:6[ ]?(?:[0-6]|[7-9]" + gap + u"\\d))";
  // Everything after the 7 is optional, so a 7 alone is already a code.
  const Piece CountryCodes7 = u"(?:7[ ]?(?:" + gap + u"[346-9])?)";
  const Piece CountryCodes8 = u"(?:8[ ]?(?:[1-469]|[0578]" + gap + u"\\d))";
  const Piece CountryCodes9 = u"(?:9[ ]?(?:[0-58]|[679]" + gap + u"\\d))";
  const Piece CountryCode = u"(?:" + CountryCodes1 + u"|" + CountryCodes2 + u"|" + CountryCodes3 +
                            u"|" + CountryCodes4 + u"|" + CountryCodes5 + u"|" + CountryCodes6 +
                            u"|" + CountryCodes7 + u"|" + CountryCodes8 + u"|" + CountryCodes9 +
                            u")";
};

struct PhonePieces : NumberPieces, CountryCodePieces {
  const Piece PlusClass = u"[tT+]";
  // Parentheses count as digits here but not in DigitRun. The chunks follow a dash or a dot, after
  // which PostProcessor reads a parenthesis as 1 unless a bracket is still open; it turns slashes
  // into 1 as well.
  const Piece DigitChunk = u"(?:/?[0-9oOl()]+/?)";
  const Piece DigitRun = u"(?:/?" + DigitLike + u"+(?:/(?![0-9oOl]))?)";
  const Piece DashChunks = u"(?:(?:[ ]?" + DashClass + u"\\s?" + DigitChunk + u")+)";
  // The look-ahead consumes nothing, so the digits of the code remain for DigitRun. It keeps the
  // "t" of "to" or "t0" from being taken for a plus, as no code begins that way.
  const Piece optionalPlus = u"(?:" + PlusClass + u"[ ]?(?=" + CountryCode + u"))?";

  // "+1 (555)" or "+1 555"
  const Piece PhonePrefixOpen = u"(?:" + optionalPlus + DigitRun + u"(?:(?:(?:[ ]?" +
                                OpenBracketClass + u")?[ ]?" + DigitRun + u"[ ]?" +
                                CloseBracketClass + u"(?:[ ]?[(])?)|(?:[ ]" + DigitRun + u"))?)";
  // "+(44)"
  const Piece PhonePrefixBracketed = u"(?:(?:" + PlusClass + u"[ ]?(?=[(]" + CountryCode +
                                     u"))?[(][ ]?" + DigitRun + u"[ ]?[)](?:[ ]?[(])?)";
  // The two forms never compete: after an optional plus, the first needs a digit or a slash and
  // the second an opening parenthesis.
  const Piece PhonePrefix = u"(?:" + PhonePrefixOpen + u"|" + PhonePrefixBracketed + u")";
  // Groups joined all by dashes, all by blanks or all by dots.
  const Piece PhoneBody = u"(?:" + DigitRun + u"(?:(?:[ ]?" + DashClass + u"\\s?" + DigitChunk +
                          u")+|(?:[ ]" + DigitRun + u")+|(?:[ ]?[.]\\s?" + DigitChunk + u")+)?)";
  // "(+1-555)"
  const Piece PhoneEnclosedPrefix = u"(?:" + OpenBracketClass + u"[ ]?" + optionalPlus + DigitRun +
                                    u"[ ]?(?:" + DashClass + u"[ ]?" + DigitRun + u"[ ]?)?" +
                                    CloseBracketClass + u")";
  const Piece PhoneEnclosed = u"(?:" + PhoneEnclosedPrefix + u"(?:(?:\\s?(?:[(][ ]?)?" + PhoneBody +
                              u")|" + DashChunks + u"))";
  // A number before "×" or "÷" is left to the formulas.
  const Piece PhoneTailGuard = u"(?![0-9×÷])(?![ ][×÷])(?![ ]?[)][ ]?[×÷])";

  // The prefixed form comes first because PhoneBody alone would be content with the "1" of "1
  // (555) 123". The guard stands outside the alternatives and so binds all three. Its digit part
  // stops a retreat: in "12×3" the run 12 is refused for the "×", and the shorter 1 because a
  // digit follows.
  const Piece whole = u"(?:(?:" + PhonePrefix + u"(?:(?:[ ]?" + PhoneBody + u")|" + DashChunks +
                      u"))|" + PhoneBody + u"|" + PhoneEnclosed + u")" + PhoneTailGuard;
};

// The pieces that URLs and e-mail addresses share.
struct AddressPieces {
  const Piece labelChar = u"[\\-~+_a-zA-Z0-9]";
  const Piece dot = u"\\s?[.]\\s?";
  const Piece nextLabel = u"(" + dot + labelChar + u"+)";
  const Piece labels = labelChar + u"+" + nextLabel + u"*";
  // The first letters of an address, which a stray blank has cut off.
  const Piece detachedStart = u"^[a-zA-Z]{1,2}[ ]";
};

struct EmailPieces : AddressPieces {
  const Piece whole =
      u"(?:" + detachedStart + u")?" + labels + u"\\s?@\\s?" + labelChar + u"+" + nextLabel + u"+";
};

struct UrlPieces : AddressPieces {
  const Piece SchemeHttp = u"(?:[hH][tT]{2}[pP][sS]?)";
  const Piece SchemeFtp = u"(?:[sS]?[fF][tT][pP])";
  const Piece SchemeFtps = u"(?:[fF][tT][pP][sS])";
  const Piece SchemeScp = u"(?:[sS][cC][pP])";
  const Piece SchemeSmb = u"(?:[sS][mM][bB])";
  const Piece SchemeRtsp = u"(?:[rR][tT][sS][pP])";
  // "ill" looks like "://", but is more likely a part of a word.
  const Piece UrlScheme = u"(?:(?:" + SchemeHttp + u"|" + SchemeFtp + u"|" + SchemeFtps + u"|" +
                          SchemeScp + u"|" + SchemeSmb + u"|" + SchemeRtsp + u")(?!ill" +
                          labelChar + u")[:i][/l|]{2}\\s?)?";

  // At least two characters, one of them a letter.
  const Piece UrlTopLabel =
      u"(?:" + dot + u"(?=" + labelChar + u"{2})" + labelChar + u"*[a-zA-Z]" + labelChar + u"*)";
  // Parentheses stand for ones, so "(92" passes as 192, but three in a row are refused. "256" fits
  // no alternative before a dot: the last one takes only "25".
  const Piece IpOctet =
      u"(?:(?:25[0-5()])|(?:2[0-4()][0-9()])|(?:(?![()]{3})[0-1()]?[0-9()]{1,2}))";
  const Piece IpAddress = u"(?:" + IpOctet + dot + IpOctet + dot + IpOctet + dot + IpOctet + u")";
  // The dot after "www" or "m" may have been read as a blank or a comma.
  const Piece UrlHost = u"(?:(?:(?:(?:[wW]{3}|m)(?:[ ]|(?:\\s?[,]\\s?))|" + detachedStart + u")?" +
                        labels + UrlTopLabel + u")|" + IpAddress + u")";
  const Piece UrlPort = u"(?::[0-9]{1,5})?";
  // Each slash needs a label behind it, except a final one, so "/a//b" is taken only up to "/a/".
  const Piece UrlPath = u"(?:/\\s?" + labels + u")*/?";

  const Piece AlnumClass = u"[a-zA-Z0-9]";
  const Piece UrlWord = u"(?:" + AlnumClass + u"+)";
  const Piece UrlKeyValue = u"(?:" + UrlWord + u"=" + UrlWord + u")";
  const Piece UrlQuery =
      u"(?:[?]" + UrlKeyValue + u"(?:(?:[&]" + UrlKeyValue + u")*|(?:[;]" + UrlKeyValue + u")*))?";
  const Piece UrlComma = u"(?:[ ]?[,][ ]?)";
  const Piece value = UrlWord + u"(?:[-]" + UrlWord + u")?";
  const Piece UrlValueList = u"(?:" + value + u"(?:" + UrlComma + value + u")*)";
  const Piece UrlFragment = u"(?:#" + UrlWord + u"(?:=" + UrlValueList + u"(?:&" + UrlWord + u"=" +
                            UrlValueList + u")*)?)?";
  // "Done. It's" is two sentences.
  const Piece ApostropheGuard = u"(?![ ]?['][ ]?(?:[sSd]|ll|re)[^a-zA-Z])";

  // The last guard also backs up ApostropheGuard: once that has refused "Done. It" before "'s
  // two", the search would otherwise settle for "Done. I".
  const Piece whole = UrlScheme + UrlHost + UrlPort + UrlPath + UrlQuery + UrlFragment +
                      ApostropheGuard + u"(?![a-zA-Z])";
};

struct AbbreviationPieces {
  const Piece AlphaClass = u"[[:alpha:]]";

  const Piece whole = u"(?:((L" + AlphaClass + u"[.](\\s?)){0,2}" + AlphaClass + u"{2,})|(L" +
                      AlphaClass + u"[.](\\s?" + AlphaClass +
                      u"\\.)?))(?:[ ][[:alnum:]](?=[ ]|$))?";
};

}  // namespace

const Pattern& FormulaWithEqualsPattern() {
  // The pieces are a temporary that is gone after this statement; Pattern keeps its own copy of
  // the text. The language runs the initialization once even if several threads call first.
  static const Pattern pattern(FormulaPieces().whole);
  return pattern;
}

const Pattern& GeneralFormulaPattern() {
  // The "?" binds to the closing group alone, so "2+3" matches while an operator with a second
  // operand is still required.
  static const Pattern pattern(FormulaPieces().whole + u"?");
  return pattern;
}

const Pattern& AbbreviationPattern() {
  static const Pattern pattern(AbbreviationPieces().whole);
  return pattern;
}

const Pattern& PhoneNumberPattern() {
  static const Pattern pattern(PhonePieces().whole);
  return pattern;
}

const Pattern& UrlPattern() {
  static const Pattern pattern(UrlPieces().whole);
  return pattern;
}

const Pattern& EmailPattern() {
  static const Pattern pattern(EmailPieces().whole);
  return pattern;
}

}  // namespace HCA
