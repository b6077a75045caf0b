/*
 * Builds dictionary images in memory and checks that numbers, costs, bigrams and words come back
 * as they were put in. A CjkDictionary goes through WriteDictionaryImage into a Bound, whose view
 * the DictLib calls read, and Spell turns the ranks they return back into text. User words go from
 * WordList through CompileUserDictionary to BoundUserWords, while SortedLikeTheList and
 * UserDictionaryOf build by a second route the bytes to compare with. Random trials start from
 * fixed seeds, so a failing round can be repeated.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "cjk/lm/dictionary/dict_lib.h"
#include "cjk/lm/dictionary/user_dictionary.h"
#include "cjk/lm/dictionary/word_matcher.h"
#include "core/language.h"
#include "support/last_error.h"
#include "writers/cjk_dictionary.h"

namespace HWR::lm {
namespace {

using orla::test::Error;
using orla::test::Recorded;
using orla::tools::CjkDictionary;
using orla::tools::WriteDictionaryImage;
using Texts = std::vector<std::u16string>;
using Codes = std::vector<std::u16string_view>;

// Numbered: a 1, b 2, ab 3, ac 4, ba 5, <s> 6, <u> 7, abcde 8.
CjkDictionary Tiny() {
  CjkDictionary dictionary;
  dictionary.words = {{u"a", {10, 1}},  {u"b", {kNoCost, kNoCost}}, {u"ab", {50, 2}},
                      {u"ac", {40, 3}}, {u"ba", {30, 4}},           {u"abcde", {60, 5}}};
  dictionary.bigrams = {{{u"a", u"ab"}, 7}, {{u"ba", u"abcde"}, 900}, {{u"<s>", u"a"}, 3}};
  return dictionary;
}

// Keeps the image beside the view that is bound to it, so a temporary Bound lasts until the end of
// the expression that searches its view. Binding returns the number of bytes taken up, which has
// to be the whole image.
struct Bound {
  explicit Bound(const CjkDictionary& dictionary) : image(WriteDictionaryImage(dictionary)) {
    EXPECT_EQ(DictLib::InitDictStructW(&view, image), std::ssize(image));
  }
  Image image;
  DictStructW view;
};

// A rank is a place within one slot's candidates, so the slots must be the ones that were
// searched. With slots "Ab" and "1bcA", the ranks 1 and 3 spell "bA"; the text keeps the case of
// the candidates, not that of the dictionary.
Texts Spell(const std::vector<SpeltWord>& words, const Codes& slots) {
  Texts texts;
  for (const SpeltWord& word : words) {
    std::u16string& text = texts.emplace_back();
    for (size_t slot = 0; slot < slots.size(); ++slot) text += slots[slot][word.ranks[slot]];
  }
  return texts;
}

// The slots are views into the word's own storage, so the word has to outlive them.
Codes OneCharacterASlot(std::u16string_view word) {
  Codes slots;
  for (size_t i = 0; i < word.size(); ++i) slots.push_back(word.substr(i, 1));
  return slots;
}

// The matched count looks only at words of the same length. "abcxe" shares three units with
// "abcde" and gives 3, but "abcd" gives 0, since no word of four units is stored. An index of -1
// goes with a value of 0, however many units matched.
TEST(Dictionary, NumbersWordsByLengthAndReportsPartialMatches) {
  const Bound tiny(Tiny());
  const struct {
    std::u16string_view word;
    int matched, index, value;
  } cases[] = {{u"a", 1, 1, 10},  {u"ac", 2, 4, 40},    {u"ba", 2, 5, 30},   {u"abcde", 5, 8, 60},
               {u"ad", 1, -1, 0}, {u"abcxe", 3, -1, 0}, {u"abcd", 0, -1, 0}, {u"abcdef", 0, -1, 0},
               {u"c", 0, -1, 0},  {u"", 0, -1, 0}};
  for (const auto& c : cases) {
    const WordLookup found = DictLib::LookupWEx(tiny.view, c.word, LookupMode::kExact);
    EXPECT_EQ(std::tuple(found.matched, found.index, int{found.value}),
              std::tuple(c.matched, c.index, c.value));
  }
  // In prefix mode the same "abcd" is accepted as the start of "abcde", number 8.
  EXPECT_EQ(DictLib::LookupWEx(tiny.view, u"abcd", LookupMode::kPrefix).index, 8);
  // b is word number 2 but carries kNoCost, so its unigram index is that of <u>, 7.
  EXPECT_EQ(DictLib::GetUnigramIndexW(tiny.view, u"b"), 7);
  EXPECT_EQ(DictLib::GetWordIndexW(tiny.view, std::u16string(41, u'a')), -1);
  EXPECT_EQ(Recorded(), Error(1, "DictLib::LookupWEx2"));
}

// The shift changes only how the bigrams are divided into blocks, so the three images must give
// the same answers. The loops ask for 90 pairs, and just the three stored ones may have a cost.
TEST(Dictionary, FindsBigramsInOneBlockOrMany) {
  for (const int shift : {16, 2, 0}) {
    CjkDictionary dictionary = Tiny();
    dictionary.blockShift = shift;
    const Bound tiny(dictionary);
    std::map<std::pair<int, int>, int> found;
    // Starts at 0, while the words are numbered from 1 to 8, and the second number runs on to 9.
    // The pairs outside the numbering give no cost and leave error 1.
    for (int first = 0; first <= 8; ++first) {
      for (int second = 0; second <= 9; ++second) {
        const auto cost = DictLib::LookUpBiGramModelByIndexW(tiny.view, first, second);
        if (cost) found[{first, second}] = *cost;
      }
    }
    EXPECT_EQ(found, (decltype(found){{{1, 3}, 7}, {{5, 8}, 900}, {{6, 1}, 3}}));
    EXPECT_EQ(Recorded(), Error(1, "LookUpBiGramModelByIndexEx"));
    EXPECT_EQ(DictLib::GetMaxBiGramFreqW(tiny.view), 900);
  }
}

// With no bigrams the maximum falls back to the largest unigram cost, 60 for "abcde", where the
// full dictionary gives 900. Error 14 tells a missing bigram table from a number out of range,
// which is error 1.
TEST(Dictionary, WithoutBigramsIsCappedByItsUnigrams) {
  CjkDictionary dictionary = Tiny();
  dictionary.bigrams.clear();
  const Bound tiny(dictionary);
  EXPECT_EQ(DictLib::GetMaxBiGramFreqW(tiny.view), 60);
  EXPECT_FALSE(DictLib::LookUpBiGramModelByIndexW(tiny.view, 1, 3));
  EXPECT_EQ(Recorded(), Error(14, "LookUpBiGramModelByIndexEx"));
}

// The cost 11 stored for the pair 15760, 4939 is not what a lookup of that pair returns. It gives
// the 22 of the other entry when that is 15760, 4940 or 1, 1, and nothing when it is 15761, 1.
TEST(Dictionary, AnswersTheRedirectedPairFromItsNeighbours) {
  const auto word = [](int number) { return std::u16string(1, static_cast<char16_t>(number)); };
  const struct {
    int first, second;
    std::optional<uint16_t> cost;
  } cases[] = {{15760, 4940, 22}, {1, 1, 22}, {15761, 1, std::nullopt}};
  CjkDictionary dictionary;
  // Words of one unit are numbered in the order of their units, so counting up from 1 makes each
  // word's number equal to its unit. All 15761 are needed for the pairs to have numbers that
  // exist.
  for (int number = 1; number <= 15761; ++number) dictionary.words[word(number)] = {};
  for (const auto& c : cases) {
    dictionary.bigrams = {{{word(15760), word(4939)}, 11}, {{word(c.first), word(c.second)}, 22}};
    EXPECT_EQ(Bound(dictionary).view.bigram->Find(15760, 4939), c.cost);
  }
}

// Changes one byte at a time by its lowest bit, its highest bit and all its bits. Binding must
// either refuse the image with error 1 or yield a view whose searches stay within the numbering.
TEST(Dictionary, RefusesOrSurvivesAnyDamagedByte) {
  CjkDictionary dictionary = Tiny();
  dictionary.blockShift = 2;
  const Image sound = WriteDictionaryImage(dictionary);
  // Five slots with all five letters let the search reach any word of up to five units made of
  // those letters.
  const Codes slots(5, u"abcde");
  for (size_t place = 0; place < sound.size(); ++place) {
    for (const std::byte flip : {std::byte{0x01}, std::byte{0x80}, std::byte{0xFF}}) {
      Image image = sound;
      image[place] ^= flip;
      DictStructW view;
      if (DictLib::InitDictStructW(&view, image) < 0) {
        EXPECT_EQ(Recorded(), Error(1, "DictLib::InitDictStructW"));
        continue;
      }
      // Only an accepted image gets here, so this fails if a changed version byte was let through.
      EXPECT_FALSE(InRange(place, 20u, 24u)) << "the version is not checked";
      for (size_t length = 1; length <= slots.size(); ++length) {
        for (const auto& word :
             DictLib::CorrectWordbyDictW(view, nullptr, SlotCodes(slots).first(length), 20)) {
          EXPECT_TRUE(InRange(word.index, 1, std::ssize(view.unigramCosts)));
          // The costs are not looked at, because damaged bytes may hold any cost. The numbers up
          // to 15 go past the eight words, and the lookup has to withstand them.
          for (int next = 0; next < 16; ++next) view.bigram->Find(word.index, next);
        }
      }
    }
  }
}

// Lowered, the slots can spell ba, ac and ab, which cost 30, 40 and 50 and come out in that order.
// A limit of 1 keeps the cheapest.
TEST(WordSearch, RanksByCostLowersCapitalsAndSkipsMixedScripts) {
  CjkDictionary dictionary = Tiny();
  // The slots can spell this word too, but it mixes a letter with a digit and so must not appear
  // in the results.
  dictionary.words[u"a1"] = {};
  const Bound tiny(dictionary);
  const Codes slots = {u"Ab", u"1bcA"};
  EXPECT_EQ(Spell(DictLib::CorrectWordbyDictW(tiny.view, nullptr, slots, 20), slots),
            (Texts{u"bA", u"Ac", u"Ab"}));
  EXPECT_EQ(Spell(DictLib::CorrectWordbyDictW(tiny.view, nullptr, slots, 1), slots), Texts{u"bA"});
}

// Add lowers a word before storing it, and the first cost stays: DNA at 10 followed by dna at 20
// leaves one entry at 10, which each way of writing it finds.
TEST(WordSearch, FindsDictionaryWordsAddedWithCapitals) {
  CjkDictionary dictionary;
  dictionary.Add(u"DNA", {10, 0});
  dictionary.Add(u"dna", {20, 0});  // the same word
  dictionary.Add(u"iPhone", {30, 0});
  const Bound bound(dictionary);
  const std::pair<std::u16string_view, int> cases[] = {
      {u"DNA", 10}, {u"dna", 10}, {u"Dna", 10}, {u"iPhone", 30}, {u"IPHONE", 30}};
  for (const auto& [written, value] : cases) {
    const auto words =
        DictLib::CorrectWordbyDictW(bound.view, nullptr, OneCharacterASlot(written), 20);
    ASSERT_EQ(words.size(), 1u) << value;
    EXPECT_EQ(words[0].value, value);
  }
  EXPECT_EQ(bound.view.unigramCosts.size(), 4u);  // with the two entries that no line can spell
}

// Draws words and slots from the same five characters and works out by plain membership which
// words the slots can spell. The search has to return exactly that set.
TEST(WordSearch, FindsWhatBruteForceFinds) {
  std::mt19937 random(1);
  std::u16string alphabet = u"あいうえお";
  for (int round = 0; round < 300; ++round) {
    const size_t length = 2 + round % 3;
    Texts candidates;
    for (size_t slot = 0; slot < length; ++slot) {
      std::ranges::shuffle(alphabet, random);
      // Takes one to four different characters from the shuffled alphabet, so at least one of the
      // five is missing from each slot and some words cannot be spelled.
      candidates.push_back(alphabet.substr(0, 1 + random() % 4));
    }
    CjkDictionary dictionary;
    std::set<std::u16string> expected;
    for (int count = 0; count < 20; ++count) {
      std::u16string word;
      bool spellable = true;
      for (const std::u16string& codes : candidates) {
        word += alphabet[random() % alphabet.size()];
        spellable = spellable && codes.find(word.back()) != codes.npos;
      }
      dictionary.words[word] = {};
      if (spellable) expected.insert(word);
    }
    const Codes slots(candidates.begin(), candidates.end());
    // A limit of 999 is far above the 20 words drawn, so none is cut off.
    const Texts found =
        Spell(DictLib::CorrectWordbyDictW(Bound(dictionary).view, nullptr, slots, 999), slots);
    EXPECT_EQ(std::set(found.begin(), found.end()), expected) << round;
  }
}

// A byte of 0 is a real answer, given for both 0x00A1 and 0x0401, so a character without a byte
// needs the empty optional. Latin and Cyrillic letters share the same range of bytes.
TEST(CharSetMap, GivesLettersTheirBytes) {
  const std::pair<char16_t, std::optional<uint8_t>> cases[] = {
      {u'A', 'A'},   {u'_', {}},   {0x00A1, 0}, {0x00BF, 1},  {0x0100, 64},  {0x0101, 123},
      {0x1EF9, 233}, {0x00D7, {}}, {0x0401, 0}, {0x040D, {}}, {0x04EF, 238}, {u'あ', {}}};
  for (const auto& [code, byte] : cases) EXPECT_EQ(DictLib::CharSetMapW(code), byte) << int{code};

  CjkDictionary dictionary;
  dictionary.charSet = 1;
  // The word is stored as bytes: À maps to 2 and ¿ to 1. あ has no byte, so the search passes over
  // it and takes the second candidate of the first slot.
  dictionary.words[u"\x02\x01"] = {};
  const Codes slots = {u"あÀ", u"¿"};
  EXPECT_EQ(Spell(DictLib::CorrectWordbyDictW(Bound(dictionary).view, nullptr, slots, 20), slots),
            Texts{u"À¿"});
}

// Each word ends with 0xFFFF, so an empty word shows as a terminator with nothing before it.
std::u16string WordList(const Texts& words) {
  std::u16string list;
  for (const std::u16string& word : words) list += word + char16_t{0xFFFF};
  return list;
}

// Only a, ab and abc are stored. The empty word, the word of nine units and the last b, which has
// no terminator, are left out. The 100 counts the bytes after the first eight: 48 of header, then
// 12, 8, 8, 12 and 12.
TEST(UserDictionary, HasTheStoredLayout) {
  ByteWriter expected;
  expected.I32(83).I32(100);
  expected.Array(std::array{83, 1, 3, 3, 5, 4}).Zeros(24);
  expected.Array(std::array<uint16_t, 6>{0, 1, 1, 1, 2, 1});
  expected.Array(std::u16string_view(u"aaa")).Zeros(2);
  expected.Array(std::array<uint16_t, 4>{2, 1, 1, 0}).Array(std::array{0, 2, 3});
  expected.Array(std::u16string_view(u"abbbc")).Zeros(2);

  const Image blob =
      CompileUserDictionary(WordList({u"ab", u"", u"a", u"123456789", u"abc"}) + u"b", 83).value();
  EXPECT_EQ(blob, expected.Finish());
  EXPECT_EQ(StatedUserDictionarySize(Bytes(blob).first(8)), blob.size());
  // Each cut, down to no bytes at all, must be refused; only the full 108 bytes are sound.
  for (size_t size = 0; size <= blob.size(); ++size) {
    EXPECT_EQ(IsSoundUserDictionary(Bytes(blob).first(size)), size == blob.size());
  }
}

// Shorter words first, then among words of one length by adjacent exchanges, unit by unit, where
// a word ends at its first 0 unit; two words that agree up to their first 0 go unit by unit on.
std::vector<std::u16string> SortedLikeTheList(std::vector<std::u16string> words) {
  // Reading past the end gives 0, so the end of a word and a stored 0 unit compare alike.
  const auto unit = [](const std::u16string& word, size_t i) {
    return i < word.size() ? word[i] : u'\0';
  };
  const auto compare = [&](const std::u16string& a, const std::u16string& b) {
    for (size_t i = 0;; ++i) {
      if (unit(a, i) != unit(b, i)) return unit(a, i) < unit(b, i) ? -1 : 1;
      if (unit(a, i) == 0) return 0;
    }
  };
  // Goes on where compare stops at a shared 0: a, 0, c and a, 0, b are equal to compare, and the
  // third unit decides. It indexes b by the length of a, so both must be equally long, which the
  // caller checks first. Equal words do not follow each other and are not exchanged.
  const auto follows = [&](const std::u16string& a, const std::u16string& b) {
    const int order = compare(a, b);
    if (order != 0) return order > 0;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) return a[i] > b[i];
    }
    return false;
  };
  // As many passes as there are words are enough for neighbouring exchanges to bring any order
  // into place. Lengths are settled first, so that the second round only has to compare neighbours
  // of one length.
  for (size_t pass = 0; pass < words.size(); ++pass) {
    for (size_t i = 0; i + 1 < words.size(); ++i) {
      if (words[i].size() > words[i + 1].size()) std::swap(words[i], words[i + 1]);
    }
  }
  for (size_t pass = 0; pass < words.size(); ++pass) {
    for (size_t i = 0; i + 1 < words.size(); ++i) {
      if (words[i].size() == words[i + 1].size() && follows(words[i], words[i + 1])) {
        std::swap(words[i], words[i + 1]);
      }
    }
  }
  return words;
}

// Built from words in the order given.
Image UserDictionaryOf(const std::vector<std::u16string>& words, int16_t language = kLangJapanese) {
  TrieBuilder build;
  for (const std::u16string& word : words) build.Add(word);
  // Room for the two leading 32-bit values, the language and the length, then the header and the
  // trie. The builder must have all its words before its size is asked for.
  Image blob(8 + sizeof(UserHeader) + build.StoredSize());
  EXPECT_EQ(MTCUserDict::WriteUserDictCJK(blob, language, build), kOk);
  return blob;
}

// One to twelve words of up to nine units, each drawn from `units`, as a list, and the words of one
// to eight units that the dictionary keeps of it.
struct DrawnList {
  std::u16string list;
  Texts kept;
};
DrawnList DrawUserList(std::mt19937& random, std::u16string_view units) {
  Texts words;
  for (int w = std::uniform_int_distribution(1, 12)(random); w > 0; --w) {
    // Lengths 0 and 9 are drawn on purpose: the list holds such words, but a dictionary leaves
    // them out, as does the kept list.
    std::u16string& word = words.emplace_back(std::uniform_int_distribution(0, 9)(random), u'\0');
    for (char16_t& unit : word) {
      unit = units[std::uniform_int_distribution(0, static_cast<int>(units.size()) - 1)(random)];
    }
  }
  DrawnList drawn{.list = WordList(words)};
  for (const std::u16string& word : words) {
    if (!word.empty() && word.size() <= 8) drawn.kept.push_back(word);
  }
  return drawn;
}

// The words hold a 0 unit, so their length is given; without it the literal would end at the 0. ab
// comes first because it is shorter, not because of its units.
TEST(UserDictionary, SortsWordsThatAgreeUpToAZeroUnitByUnit) {
  const std::u16string zeroC(u"a\0c", 3);
  const std::u16string zeroB(u"a\0b", 3);
  EXPECT_EQ(CompileUserDictionary(WordList({zeroC, zeroB, u"ab"}), kLangJapanese).value(),
            UserDictionaryOf({u"ab", zeroB, zeroC}));

  std::mt19937 random(5);
  for (int trial = 0; trial < 2000; ++trial) {
    // The 0 stands twice among the five units to make it twice as likely, and 0x8000 checks that
    // units are ordered without a sign.
    const auto [list, kept] = DrawUserList(random, {u"\0\0ab\x8000", 5});
    // A list that leaves no word to store does not compile, so it would have no value to compare.
    if (kept.empty()) continue;
    ASSERT_EQ(CompileUserDictionary(list, kLangJapanese).value(),
              UserDictionaryOf(SortedLikeTheList(kept)))
        << trial;
  }
}

// Binding begins at the length, past the language in front of it.
std::shared_ptr<const DictResStructW> BoundUserWords(const Image& blob) {
  std::shared_ptr<const DictResStructW> view;
  EXPECT_EQ(LoadDictRes(Bytes(blob).subspan(kUserBlobLengthOffset), view), kOk);
  return view;
}

TEST(UserDictionary, FindsEveryWordItStores) {
  const std::u16string endsInYi(u"甲\0乙", 3);
  const std::u16string endsInBing(u"甲\0丙", 3);  // 丙 is the lower unit
  const Image pair =
      CompileUserDictionary(WordList({endsInYi, endsInBing}), kLangChineseSimplified).value();
  // The result follows the order of the candidates, 乙 before 丙, although the dictionary stores the
  // two words the other way round.
  const Codes slots = {u"甲", std::u16string_view(u"\0", 1), u"乙丙"};
  EXPECT_EQ(Spell(DictLib::CorrectWordbyResW(*BoundUserWords(pair), slots, 20), slots),
            (Texts{endsInYi, endsInBing}));

  // Units that are not Latin letters, so that the word search looks each spelling up.
  std::mt19937 random(7);
  size_t stored = 0;
  size_t lost = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const auto [list, kept] = DrawUserList(random, {u"\0\0甲乙\x8000", 5});
    if (kept.empty()) continue;
    const Image blob = CompileUserDictionary(list, kLangChineseSimplified).value();
    const auto view = BoundUserWords(blob);
    stored += kept.size();
    for (const std::u16string& word : kept) {
      // An exact lookup returns the number of units matched, so a stored word must give its own
      // length. The word search is asked as well, since it reaches the words by a path of its own.
      if (DictLib::ResLookupWEx(view.get(), word, LookupMode::kExact) != std::ssize(word) ||
          DictLib::CorrectWordbyResW(*view, OneCharacterASlot(word), 1).size() != 1) {
        ++lost;
      }
    }
  }
  EXPECT_EQ(lost, 0u) << "of " << stored;
}

TEST(UserDictionary, FindsWordsWithCapitalsHoweverTheyAreWritten) {
  const Image blob = CompileUserDictionary(WordList({u"QQ", u"iPhone", u"DNA", u"ok", u"北京"}),
                                           kLangChineseSimplified)
                         .value();
  const auto view = BoundUserWords(blob);
  const std::pair<std::u16string_view, size_t> cases[] = {
      {u"QQ", 1},  {u"qq", 1}, {u"iPhone", 1}, {u"IPHONE", 1}, {u"iphone", 1}, {u"DNA", 1},
      {u"dna", 1}, {u"OK", 1}, {u"ok", 1},     {u"北京", 1},   {u"QK", 0},     {u"DN", 0}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto [written, found] = cases[i];
    EXPECT_EQ(DictLib::CorrectWordbyResW(*view, OneCharacterASlot(written), 20).size(), found) << i;
  }

  // Lowered before they are sorted, since the lookups halve over the stored order.
  std::mt19937 random(11);
  for (int trial = 0; trial < 2000; ++trial) {
    const auto [list, kept] = DrawUserList(random, u"aAbBz");
    if (kept.empty()) continue;
    // Sorting first would go wrong: B is a lower unit than a, but once lowered, b comes after a.
    // The drawn units have no capitals other than A and B, so two replacements are enough.
    Texts lowered = kept;
    for (std::u16string& word : lowered) {
      std::ranges::replace(word, u'A', u'a');
      std::ranges::replace(word, u'B', u'b');
    }
    const Image drawn = CompileUserDictionary(list, kLangChineseSimplified).value();
    ASSERT_EQ(drawn, UserDictionaryOf(SortedLikeTheList(lowered), kLangChineseSimplified)) << trial;
    const auto drawnView = BoundUserWords(drawn);
    for (const std::u16string& word : kept) {
      ASSERT_EQ(DictLib::CorrectWordbyResW(*drawnView, OneCharacterASlot(word), 20).size(), 1u)
          << trial;
    }
  }
}

// No word has one or three units, so those lengths must give nothing rather than a word of a
// neighbouring length. 乙甲 is listed twice and found once.
TEST(UserDictionary, SpellsItsWordsAcrossALengthGap) {
  const Image blob = CompileUserDictionary(WordList({u"甲乙丙丁", u"乙甲", u"乙甲"}), 0).value();
  std::shared_ptr<const DictResStructW> view;
  ASSERT_EQ(LoadDictRes(Bytes(blob).subspan(4), view), kOk);
  const Texts expected[] = {{}, {u"乙甲"}, {}, {u"甲乙丙丁"}};
  for (size_t length = 1; length <= 4; ++length) {
    const Codes slots(length, u"丁丙乙甲");
    EXPECT_EQ(Spell(DictLib::CorrectWordbyResW(*view, slots, 20), slots), expected[length - 1]);
  }

  // A user word comes back with a negative index, which cannot be taken for one of the main
  // dictionary's numbers, as these start at 1.
  const auto words =
      DictLib::CorrectWordbyDictW(Bound(Tiny()).view, view.get(), Codes{u"乙", u"甲"}, 20);
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(std::pair(words[0].index, words[0].value), std::pair(-2, 3000));
}

// The first two lists leave nothing to store. The third has 32768 words with different first
// units, 65536 units in all, and the fourth has 65536 words; both are one more than 16 bits can
// hold.
TEST(UserDictionary, RefusesWhatItCannotStore) {
  Texts manyNodes;
  for (char16_t first = 0x100; first < 0x100 + 32768; ++first) manyNodes.push_back({first, u'a'});
  for (const Texts& words : {Texts{}, Texts{u"123456789"}, manyNodes, Texts(65536, u"a")}) {
    EXPECT_FALSE(CompileUserDictionary(WordList(words), kLangKorean));
    EXPECT_EQ(Recorded(), Error(1, "MTCUserDict::WriteUserDictCJK"));
  }

  // The writer itself takes a word of nine units, since the limit of eight is applied when a list
  // is compiled. The soundness check therefore has to refuse the finished blob.
  TrieBuilder overlong;
  overlong.Add(u"123456789");
  Image blob(8 + sizeof(UserHeader) + overlong.StoredSize());
  ASSERT_EQ(MTCUserDict::WriteUserDictCJK(blob, 0, overlong), kOk);
  EXPECT_FALSE(IsSoundUserDictionary(blob));
}

TEST(WordMatcher, FindsTheNearestWordOfAnEightBitDictionary) {
  TrieBuilder trie;
  for (const auto* word : {u"hold", u"world", u"wound", u"worldwide"}) trie.Add(word);
  ByteWriter out;
  out.I32(0).Write(trie.Shape());
  trie.Write<char8_t>(out);
  const Image image = out.Finish();
  DictStruct view;
  ASSERT_EQ(DictLib::InitDictStruct(&view, image), std::ssize(image));
  EXPECT_EQ(DictLib::LookupEx(view, u8"worms", LookupMode::kExact), 3);

  DictDTW matcher;
  size_t size = 0;
  // The first call has no buffer and only reports the size in bytes, which is halved for the
  // 16-bit elements. The second call hands over the buffer.
  matcher.Init({}, size, 0);
  std::vector<uint16_t> work(size / 2);
  matcher.Init(work, size, 1);
  const auto nearest = matcher.Run_Deprecated(view, u8"wourd");
  ASSERT_EQ(nearest.size(), 3u);
  // From "wourd" it takes three changes of a letter to reach "hold", two to reach "world" and one
  // to reach "wound". A score of 1 is therefore found at place 2, and a score that no entry has
  // gives 0xFFFF.
  EXPECT_EQ(std::tuple(nearest[0].score, nearest[1].score, nearest[2].score), std::tuple(3, 2, 1));
  EXPECT_EQ(DictDTW::FindCandWordIdx(nearest, 1), 2);
  EXPECT_EQ(DictDTW::FindCandWordIdx(nearest, 0), 0xFFFF);
}

}  // namespace
}  // namespace HWR::lm
