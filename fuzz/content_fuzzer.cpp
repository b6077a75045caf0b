// Any text for the content analyzer.

#include <tuple>

#include "orla/content_analyzer.h"
#include "support/fuzzer.h"

namespace orla::fuzz {
namespace {

using Entity = std::tuple<uint64_t, uint64_t, std::u16string>;

// Fetches the corrected text of an entity, whatever its kind. The using declaration keeps the base
// overloads visible, which the overrides would otherwise hide.
struct CorrectedText : HCA::ContentInstanceConstVisitor {
  using ContentInstanceConstVisitor::visit;
  void visit(const HCA::ContentInstanceEmail& email) override { text = email.text; }
  void visit(const HCA::ContentInstanceMath& math) override { text = math.text; }
  void visit(const HCA::ContentInstancePhone& phone) override { text = phone.text; }
  void visit(const HCA::ContentInstanceURL& url) override { text = url.url; }

  std::u16string text;
};

std::vector<Entity> CheckedEntities(const HCA::ContentAnalyzerResult& result, size_t textLength) {
  std::vector<Entity> entities;
  // The size of the list is the next index to ask for, and a null entity ends the loop.
  while (const HCA::ContentInstance* entity = result.getContentInstance(entities.size())) {
    // Written as a subtraction because start plus length could wrap around. The first test keeps
    // the difference from wrapping: in a text of 10 units an entity at 4 may have up to 6.
    Require(entity->start < textLength && entity->length <= textLength - entity->start,
            "an entity lies inside the text");
    CorrectedText corrected;
    entity->accept(corrected);
    Require(!corrected.text.empty() && corrected.text.size() <= entity->length,
            "an entity has a text, which correcting does not lengthen");
    entities.emplace_back(entity->start, entity->length, corrected.text);
  }
  Require(entities.size() == result.getContentInstanceCount(), "the count is that of the entities");
  return entities;
}

}  // namespace

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  for (const std::u16string_view text :
       {u"see www,abc.com/a?b=1 now", u"http://a-b.co.kr:80/~c", u"https: //l0.0.O.1/x",
        u"ftp;//a.org", u"mail a.b_c@d-e,com.", u"a @ gmail. c0m", u"call +82 (0)2-123-4567",
        u"O1O-l234-5678\n911", u"2x3=", u"(1.5+2)/[3-4]^2 = 7%", u"sin(30)+√4÷2=",
        u"전화 02)123-4567 邮件a@b.cn。"}) {
    // Each text is stored under both settings. The number comes first, since the text takes up the
    // rest of the input.
    for (const int needsEquals : {0, 1}) seeds.emplace_back().U16(needsEquals).RemainingText(text);
  }
  return seeds;
}

void Run(Input& input) {
  // Just the parity counts, so any 16-bit value is a valid setting.
  const bool needsEquals = input.U16() % 2 != 0;
  const std::u16string text = input.RemainingText();
  const HCA::ContentAnalyzer analyzer(needsEquals);

  const auto entities = CheckedEntities(analyzer.analyze(text), text.size());
  // This analyzer is built with the opposite setting and gets the wanted one with the call. Equal
  // entities show that the argument overrides the constructor's choice.
  const auto again = HCA::ContentAnalyzer(!needsEquals).analyze(text, needsEquals);
  // The tuples are compared by start, length and corrected text, in order.
  Require(entities == CheckedEntities(again, text.size()), "the same text gives the same entities");

  const std::u16string corrected = analyzer.analyze_returnCorrectedInputCopy(text);
  Require(corrected.size() <= text.size(), "correcting does not lengthen a text");
  // With no entity found there is nothing to correct, so the copy must equal the input unit for
  // unit.
  Require(!entities.empty() || corrected == text, "a text without entities stays as it is");
}

}  // namespace orla::fuzz
