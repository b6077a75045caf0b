/*
 * Feeds texts to ContentAnalyzer and checks both its outputs, the list of entities with their
 * positions and the copy of the text with the corrections written in. Analysis finds phone
 * numbers, URLs, emails and formulas, and visitors read them out by kind. The copy is compared
 * with a slower one built here from the list, on chosen and on random texts. Long texts on a small
 * stack and several threads at once are tried as well.
 */
#include "orla/content_analyzer.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include "hca/entity_set.h"
#include "hca/random_text.h"
#include "hca/text.h"

namespace HCA {
namespace {

using Lines = std::vector<std::u16string>;

// Each entity as "kind:corrected text".
Lines Describe(const ContentAnalyzerResult& result) {
  struct Describer : ContentInstanceConstVisitor {
    using ContentInstanceConstVisitor::visit;
    void visit(const ContentInstancePhone& e) override { lines.push_back(u"phone:" + e.text); }
    // The correction of a URL is in url; text is appended so that anything in it would show in the
    // comparison.
    void visit(const ContentInstanceURL& e) override { lines.push_back(u"url:" + e.url + e.text); }
    void visit(const ContentInstanceEmail& e) override { lines.push_back(u"email:" + e.text); }
    void visit(const ContentInstanceMath& e) override { lines.push_back(u"math:" + e.text); }
    Lines lines;
  } describer;
  for (std::uint64_t i = 0; i < result.getContentInstanceCount(); ++i) {
    result.getContentInstance(i)->accept(describer);
  }
  return describer.lines;
}

// The corrected copy as it is written in place, entity after entity: those that share no position
// with an entity of another kind, the later start first and those of one start in list order,
// each replacing its span with updateString.
std::u16string CorrectedInPlace(const std::u16string& text, bool equalityObligatory) {
  struct Entity {
    int kind;
    Span span;
    std::u16string corrected;
  };
  struct Reader : ContentInstanceConstVisitor {
    using ContentInstanceConstVisitor::visit;
    void visit(const ContentInstancePhone& e) override { Add(0, e, e.text); }
    void visit(const ContentInstanceURL& e) override { Add(1, e, e.url); }
    void visit(const ContentInstanceEmail& e) override { Add(2, e, e.text); }
    void visit(const ContentInstanceMath& e) override { Add(3, e, e.text); }
    void Add(int kind, const ContentInstance& e, const std::u16string& corrected) {
      entities.push_back({kind, {e.start, e.length}, corrected});
    }
    std::vector<Entity> entities;
  } reader;
  const ContentAnalyzerResult result = ContentAnalyzer(equalityObligatory).analyze(text);
  for (std::uint64_t i = 0; i < result.getContentInstanceCount(); ++i) {
    result.getContentInstance(i)->accept(reader);
  }

  std::vector<Entity> applied;
  for (const Entity& entity : reader.entities) {
    // Entities of the same kind may overlap and are still written; an overlap with another kind is
    // what withdraws one.
    const auto disputes = [&](const Entity& other) {
      return other.kind != entity.kind && HCAUtils::intersect(entity.span, other.span);
    };
    if (std::ranges::none_of(reader.entities, disputes)) applied.push_back(entity);
  }
  // Later starts go first so that a replacement does not move the spans still to be written. The
  // sort has to be stable, or entities with one start could lose their list order.
  std::ranges::stable_sort(applied, std::greater(), [](const Entity& e) { return e.span.start; });
  std::u16string copy = text;
  // Spans count in the original text, yet where two of one kind overlap, the second replaces
  // characters already changed.
  for (const Entity& entity : applied) HCAUtils::updateString(copy, entity.span, entity.corrected);
  return copy;
}

std::u16string Corrected(const std::u16string& text) {
  return ContentAnalyzer(true).analyze_returnCorrectedInputCopy(text);
}

// Takes whole units, so length is an upper bound: 6000 gives 1000 copies of the six characters "1
// +1=,". The unit must not be empty, or the loop would not end.
std::u16string Repeated(Text unit, std::size_t length) {
  std::u16string text;
  while (text.size() + unit.size() <= length) text += unit;
  return text;
}

// The thread gets a pointer to the local work, which stays valid because the join comes before the
// return. The cast in the lambda must name the same type as the object passed.
void RunOnSmallStack(std::function<void()> work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
  const auto run = [](void* function) -> void* {
    (*static_cast<std::function<void()>*>(function))();
    return nullptr;
  };
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

TEST(ContentAnalyzer, ListsEntitiesByKindAndCorrectsThemInPlace) {
  // The text runs from the formula to the phone number, but the list goes by kind, so here its
  // order is the reverse.
  const std::u16string text = u"2 x 3 =; joe @ abc.org; www, abc.com; 555_l234";
  EXPECT_EQ(Describe(ContentAnalyzer(true).analyze(text)),
            (Lines{u"phone:555-1234", u"url:www.abc.com", u"email:joe@abc.org", u"math:2×3="}));
  EXPECT_EQ(Corrected(text), u"2×3=; joe@abc.org; www.abc.com; 555-1234");
}

TEST(ContentAnalyzer, ReportsPositionsInCodeUnitsOfTheInput) {
  const ContentAnalyzerResult result = ContentAnalyzer(true).analyze(u"\U0001F600 abc . com");
  ASSERT_EQ(result.getContentInstanceCount(), 1u);
  // The emoji takes two code units and the blank one, so the entity starts at 3; its own blanks
  // count towards the length of 9.
  EXPECT_EQ(result.getContentInstance(0)->start, 3u);
  EXPECT_EQ(result.getContentInstance(0)->length, 9u);
  EXPECT_EQ(result.getContentInstance(1), nullptr);

  EXPECT_EQ(ContentAnalyzer(true).analyze(u"").getContentInstance(0), nullptr);
  EXPECT_EQ(Corrected(u""), u"");
}

TEST(ContentAnalyzer, TakesTheEqualityFlagForOneCallOnly) {
  ContentAnalyzer analyzer(true);
  EXPECT_EQ(analyzer.initialize(""), 0);
  // Without "=" this is a formula just while the flag is false; the override leaves the analyzer's
  // own flag true for the next call.
  EXPECT_EQ(Describe(analyzer.analyze(u"55512x2", false)), Lines{u"math:55512×2"});
  EXPECT_TRUE(analyzer.isFormulaEndEqualityCharObligatory());
  EXPECT_EQ(Describe(analyzer.analyze(u"55512x2")), Lines{});  // nor is the operand a phone number
}

TEST(ContentAnalyzer, ReportsButDoesNotApplyEntitiesThatOverlap) {
  // The number covers 0 to 8 and the URL 4 to 16, both claiming "l234", so the copy stays as it
  // was.
  const std::u16string text = u"555 l234.abc.com";
  EXPECT_EQ(Describe(ContentAnalyzer(true).analyze(text)),
            (Lines{u"phone:555 1234", u"url:l234.abc.com"}));
  EXPECT_EQ(Corrected(text), text);
}

TEST(ContentAnalyzer, WritesTheCopyAsReplacingEachEntityInPlaceWould) {
  const struct {
    std::u16string text;
    bool equalityObligatory;
    std::u16string corrected;
  } cases[] = {
      // Each formula and each address loses its blank.
      {Repeated(u"1 +1=,", 6000), true, Repeated(u"1+1=,", 5000)},
      {Repeated(u"ab @cd.com ", 5500), true, Repeated(u"ab@cd.com ", 5000)},
      // Two formulas share the "(": "4+(" becomes "4+1" and "(+c 0x)" becomes "1+(0×)". The later
      // one is written first, "4+1+(0×)", and the earlier then replaces the "4+1" that its three
      // characters cover there.
      {u"4+(+c 0x)", false, u"4+1+(0×)"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(ContentAnalyzer(c.equalityObligatory).analyze_returnCorrectedInputCopy(c.text) ==
                c.corrected);
    EXPECT_TRUE(CorrectedInPlace(c.text, c.equalityObligatory) == c.corrected);
  }
  EXPECT_EQ(Describe(ContentAnalyzer(false).analyze(u"4+(+c 0x)")),
            (Lines{u"math:4+1", u"math:1+(0×)"}));

  // The fixed seed makes a failing round repeatable; one to four random pieces make up a text, and
  // the flag alternates.
  std::mt19937 random(3);
  for (int i = 0; i < 6000; ++i) {
    std::u16string text = RandomText(random, 24);
    for (int more = random() % 4; more > 0; --more) text += RandomText(random, 24);
    const bool equalityObligatory = i % 2 == 0;
    ASSERT_EQ(ContentAnalyzer(equalityObligatory).analyze_returnCorrectedInputCopy(text),
              CorrectedInPlace(text, equalityObligatory))
        << i;
  }
}

TEST(ContentAnalyzer, ServesSeveralThreadsAtOnce) {
  const ContentAnalyzer analyzer(true);
  std::vector<std::thread> threads;
  for (const char16_t digit : Text(u"2345")) {
    // Each thread works on its own copy of the analyzer, and its own digit would expose a result
    // mixed up with another thread's.
    threads.emplace_back([analyzer, operand = std::u16string(1, digit)] {
      for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(analyzer.analyze_returnCorrectedInputCopy(operand + u" x l="), operand + u"×1=");
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
}

// A matcher that backtracks blindly or recurses would never finish these, or overflow the stack.
TEST(ContentAnalyzer, CopesWithHostileTextsOnASmallStack) {
  // With a 256 KiB stack, 8192 characters leave 32 bytes for each, too little for a call per
  // character.
  constexpr std::size_t kLength = 8192;
  const std::u16string unchanged[] = {
      Repeated(u"12+", kLength) + u"a=",        Repeated(u"1", kLength),
      Repeated(u"1 ", kLength) + u"×",          Repeated(u"(", kLength) + u"=",
      u"1+" + Repeated(u"-(", kLength) + u"a=", u"aa" + Repeated(u".zz", kLength),
      u"a@aa" + Repeated(u".zz", kLength),      Repeated(u"a", kLength) + u"@",
  };
  RunOnSmallStack([&] {
    for (const std::u16string& text : unchanged)
      EXPECT_TRUE(Corrected(text) == text) << &text - unchanged;
    // "lx" 4096 times before "2=" has to be corrected as far back as its first character.
    EXPECT_TRUE(Corrected(Repeated(u"lx", kLength) + u"2=") == Repeated(u"1×", kLength) + u"2=");
  });
}

TEST(ContentAnalyzer, KeepsEntitiesInsideAnyTextAndNeverLengthensIt) {
  std::mt19937 random(2);
  for (int i = 0; i < 4000; ++i) {
    std::u16string text = RandomText(random, 16);
    text += RandomText(random, 16);
    const ContentAnalyzer analyzer(i % 2 == 0);
    const ContentAnalyzerResult result = analyzer.analyze(text);
    // The index runs until getContentInstance returns null, which it does past the last entity.
    for (std::uint64_t k = 0; const ContentInstance* entity = result.getContentInstance(k); ++k) {
      ASSERT_GE(entity->length, 3u);
      ASSERT_LE(entity->start + entity->length, text.size());
    }
    ASSERT_LE(analyzer.analyze_returnCorrectedInputCopy(text).size(), text.size());
  }
}

}  // namespace
}  // namespace HCA
