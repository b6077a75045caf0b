/*
 * Runs PostProcessor::visit on phone, email, formula and URL entities and compares the text it
 * leaves with a written result. A shared helper fills one field of an entity, visits it and reads
 * the same field back.
 */
#include "hca/post_processor.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace HCA {
namespace {

struct Correction {
  Text written;
  Text corrected;
};

// The field is `text` unless a test names another, as the URL test does with `url`.
template <typename Entity>
void ExpectCorrections(std::initializer_list<Correction> cases,
                       std::u16string Entity::*field = &Entity::text) {
  for (const Correction& c : cases) {
    Entity entity;
    entity.*field = c.written;
    PostProcessor::visit(entity);
    EXPECT_EQ(entity.*field, std::u16string(c.corrected));
  }
}

// An "o" becomes "0", but a bracket can become "1" even with a partner: "555-(12)-34" turns into
// 555-, 1, 12, 1, -34.
TEST(Correction, OfAPhoneNumberKeepsItsLayout) {
  ExpectCorrections<ContentInstancePhone>({
      {u"(555) 123_4567", u"(555) 123-4567"},
      {u"c555> 12-34", u"(555) 12-34"},
      {u"\u0421555> C", u"(555) C"},
      {u"t1 8oo 1/2", u"+1 800 112"},
      {u"555-(12)-34", u"555-1121-34"},
      {u"(5(5)-(6)", u"(5(5)-161"},
      {u"(1-555) 2)", u"(1-555) 21"},
      {u"555-c12>-34", u"555-(12)-34"},
  });
}

// Blanks and the line feed go, while the tab stays.
TEST(Correction, OfAnEmailAddressOnlyClosesGaps) {
  ExpectCorrections<ContentInstanceEmail>({{u"j o_l @\nabc.\tcom", u"jo_l@abc.\tcom"}});
}

// The unclosed "(" in "(2+3" is read as a "1".
TEST(Correction, OfAFormulaTellsBracketsFromOnes) {
  ExpectCorrections<ContentInstanceMath>({
      {u"2 x\n3 =", u"2×3="},
      {u"lT1_O=o", u"1+1-0=0"},
      {u"(2+3", u"12+3"},
      {u"c2+3>", u"(2+3)"},
      {u"c2+3)", u"(2+31"},
      {u"2.)(3", u"2.1(3"},
      {u"(2)-(3", u"(2)-13"},
      {u"(2))x3", u"(2)1×3"},
      {u"2(3)4", u"2(3)4"},
      {u"", u""},
  });
}

// Near misses stay as written: "http:llabc" is mended, "http:llab" is not. Brackets become ones in
// the host but survive in the path.
TEST(Correction, OfAUrlMendsSchemePrefixAndHost) {
  ExpectCorrections<ContentInstanceURL>(
      {
          {u"httpil/abcdef", u"http://abcdef"},
          {u"HTTPS:||abcdef", u"HTTPS://abcdef"},
          {u"smbi// www abc", u"smb://www.abc"},
          {u"httpill abcdef", u"httpillabcdef"},
          {u"http//abcdef", u"http//abcdef"},
          {u"http:llabc", u"http://abc"},
          {u"http:llab", u"http:llab"},
          {u"www ,abc", u"www.abc"},
          {u"www, abc", u"www.abc"},
          {u"WWW . abc", u"WWW.abc"},
          {u"http://www,ab", u"http://www.ab"},
          {u"http://www,a", u"http://www,a"},
          {u"m,abcd", u"m.abcd"},
          {u"m,abc", u"m,abc"},
          {u"  www,abc", u"www,abc"},
          {u"a.c(o)m/p(1)", u"a.c1o1m/p(1)"},
      },
      &ContentInstanceURL::url);
}

}  // namespace
}  // namespace HCA
