// Seeded texts made of the fragments that the analyzer's patterns care about.
#pragma once

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "hca/text.h"

namespace HCA {

// Each text draws on one theme, since an even mixture hardly ever forms an entity.
inline std::u16string RandomText(std::mt19937& random, std::size_t maxFragments) {
  static const std::vector<Text> themes[] = {
      {u"1", u"20", u"l", u"o", u"+", u"x", u"×", u"-", u"(", u")", u"c", u">", u".", u" ", u"=",
       u"\n"},
      {u"555", u"1", u"44", u"+", u"t", u"(", u")", u"-", u"_", u" ", u".", u"/", u"lol", u"÷",
       u"th", u"call "},
      {u"www", u"m", u"ab", u"com", u"It", u".", u".", u". ", u",", u" ", u"@", u"http://",
       u"ftpill", u"/", u"'s "},
      {u"a.ru", u"1.2.", u"25", u")", u".", u":80", u"/", u"?a=b", u"&c=d", u";e=f", u"#g", u"=h",
       u",", u"\u3000"},
  };
  const std::vector<Text>& theme = themes[random() % std::size(themes)];
  std::u16string text;
  for (std::size_t left = random() % (maxFragments + 1); left > 0; --left)
    text += theme[random() % theme.size()];
  return text;
}

}  // namespace HCA
