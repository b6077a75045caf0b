#include "orla/content_analyzer.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <thread>
#include <vector>

#include "hca/random_text.h"

namespace HCA {
namespace {

using Lines = std::vector<std::u16string>;

// Each entity as "kind:corrected text".
Lines Describe(const ContentAnalyzerResult& result) {
  struct Describer : ContentInstanceConstVisitor {
    using ContentInstanceConstVisitor::visit;
    void visit(const ContentInstancePhone& e) override { lines.push_back(u"phone:" + e.text); }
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

std::u16string Corrected(const std::u16string& text) {
  return ContentAnalyzer(true).analyze_returnCorrectedInputCopy(text);
}

std::u16string Repeated(Text unit, std::size_t length) {
  std::u16string text;
  while (text.size() + unit.size() <= length) text += unit;
  return text;
}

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
  const std::u16string text = u"2 x 3 =; joe @ abc.org; www, abc.com; 555_l234";
  EXPECT_EQ(Describe(ContentAnalyzer(true).analyze(text)),
            (Lines{u"phone:555-1234", u"url:www.abc.com", u"email:joe@abc.org", u"math:2×3="}));
  EXPECT_EQ(Corrected(text), u"2×3=; joe@abc.org; www.abc.com; 555-1234");
}

TEST(ContentAnalyzer, ReportsPositionsInCodeUnitsOfTheInput) {
  const ContentAnalyzerResult result = ContentAnalyzer(true).analyze(u"\U0001F600 abc . com");
  ASSERT_EQ(result.getContentInstanceCount(), 1u);
  EXPECT_EQ(result.getContentInstance(0)->start, 3u);
  EXPECT_EQ(result.getContentInstance(0)->length, 9u);
  EXPECT_EQ(result.getContentInstance(1), nullptr);

  EXPECT_EQ(ContentAnalyzer(true).analyze(u"").getContentInstance(0), nullptr);
  EXPECT_EQ(Corrected(u""), u"");
}

TEST(ContentAnalyzer, TakesTheEqualityFlagForOneCallOnly) {
  ContentAnalyzer analyzer(true);
  EXPECT_EQ(analyzer.initialize(""), 0);
  EXPECT_EQ(Describe(analyzer.analyze(u"55512x2", false)), Lines{u"math:55512×2"});
  EXPECT_TRUE(analyzer.isFormulaEndEqualityCharObligatory());
  EXPECT_EQ(Describe(analyzer.analyze(u"55512x2")), Lines{});  // nor is the operand a phone number
}

TEST(ContentAnalyzer, ReportsButDoesNotApplyEntitiesThatOverlap) {
  const std::u16string text = u"555 l234.abc.com";
  EXPECT_EQ(Describe(ContentAnalyzer(true).analyze(text)),
            (Lines{u"phone:555 1234", u"url:l234.abc.com"}));
  EXPECT_EQ(Corrected(text), text);
}

TEST(ContentAnalyzer, ServesSeveralThreadsAtOnce) {
  const ContentAnalyzer analyzer(true);
  std::vector<std::thread> threads;
  for (const char16_t digit : Text(u"2345")) {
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
    for (std::uint64_t k = 0; const ContentInstance* entity = result.getContentInstance(k); ++k) {
      ASSERT_GE(entity->length, 3u);
      ASSERT_LE(entity->start + entity->length, text.size());
    }
    ASSERT_LE(analyzer.analyze_returnCorrectedInputCopy(text).size(), text.size());
  }
}

}  // namespace
}  // namespace HCA
