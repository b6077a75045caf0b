// Any ink, for each sample database, mode and text type.

#include "api/language_table.h"
#include "support/cjk_variants.h"

namespace orla::fuzz {
namespace {

// Codes that the rules tell apart by their ink or their neighbours.
constexpr std::u16string_view kConfusables[] = {
    u"1lI|/()[]!ij丨丿ノ",    u"0Oo。°口ロㅇ〇Q6bD",       u"-_一ー~ㅡ—=二ニ三ミ",
    u".,'\"、・·:;丶`‘’“”",   u"+t十ナxX×メ÷*T丁",         u"cCsSuUvVwWzZ2pPkK",
    u"<>くへヘ^Lしレㄴ7ㄱフ", u"力カ工エ夕タ卜ト八ハ人入", u"つっやゃゆゅよょあぁツッシ",
    u"ぺべぱばパバりリぴび",  u"日曰目白土士未末己已巳",   u"이01기71아야어여의그",
    u"@#$%&?9gq5ㄹ3了",       u"eéèêëaàäãåiíïnñuüç"};

// No language has these bits of its own accord.
constexpr uint16_t kPictureRanges = HWR::kRangeChinesePictures | HWR::kRangeJapanesePictures |
                                    HWR::kRangeKoreanPictures | HWR::kRangeEuropeanPictures;

}  // namespace

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  for (size_t index = 0; const Sample& sample : Samples()) {
    // The two leading bytes are what Run reads first: the sample, then a zero. For a CJK sample
    // the zero means no replaced codes, and for the others it picks a row of the language table.
    const auto add = [&](Request::Mode mode, int type = HWR::kTypeText, bool english = false,
                         uint16_t rangeChanges = 0) -> Seed& {
      return Request::AddSettings(seeds.emplace_back().U8(index).U8(0), mode, type, english,
                                  rangeChanges);
    };
    const std::u16string& line = sample.lines.front();
    for (const std::u16string& text : sample.lines)
      AddText(add(Request::kLines), text, sample.hand);
    AddPoints(add(Request::kLine), line, sample.hand);
    // Passes the picture ranges as changes to the language's own, with symbols written in front of
    // the line.
    AddText(add(Request::kLine, HWR::kTypeText, false, kPictureRanges), u"O @ * " + line,
            sample.hand);
    for (int type = HWR::kTypeEmail; type <= HWR::kTypeEntity; ++type) {
      // Spreads the types over the samples: each sample takes every third type, and the next
      // sample takes others.
      if ((type + index) % 3 == 0) AddText(add(Request::kLine, type), u"1.2@a", sample.hand);
    }
    if (HWR::IsCjk(sample.LangId())) {
      AddText(add(Request::kChar), line.substr(0, 1), sample.hand);
      AddPoints(add(Request::kChar), line.substr(0, 1), sample.hand);
      AddText(add(Request::kLines, HWR::kTypeText, true), line + u" time", sample.hand);
      for (const std::u16string_view codes : kConfusables) {
        // Here the second byte is 1 and the codes follow it, so Run builds a database that answers
        // with them. The settings and the ink are appended to the same seed.
        Request::AddSettings(seeds.emplace_back().U8(index).U8(1).Text(codes));
        AddText(seeds.back(), u"1-o." + line.substr(0, 1) + u"i(", sample.hand);
      }
    }
    if (HWR::IsChinese(sample.LangId())) AddText(add(Request::kOverlaid), line, Hand::kOverlaid);
    ++index;
  }
  return seeds;
}

// Reads the sample, then what decides on a variant, and leaves the rest of the input to the
// request. If no variant is made, the sample's own database is used.
void Run(Input& input) {
  const Sample& sample = input.Pick(Samples());
  std::optional<Database> variant;
  if (HWR::IsCjk(sample.LangId())) {
    const std::u16string codes = input.Flag() ? input.Text() : u"";
    // Answering takes the first and last code and divides by their number, so an empty string must
    // not reach it.
    if (!codes.empty()) variant.emplace(Answering(sample, codes), sample.LangId());
  } else {
    // Many languages have rules of their own but no sample, so they borrow one's models.
    const int16_t id = input.Pick(HWR::api::LanguageTable()).mainId;
    // A row of the language table that is CJK or US English keeps the sample as it is. For another
    // language the same models are relabelled with its id, so that the request runs under that
    // language's rules.
    if (!HWR::IsCjk(id) && id != HWR::kLangEnglishUs)
      variant.emplace(Relabelled(sample.Opened().image, id), id);
  }
  CheckRequest(Request::Read(input), variant ? *variant : sample.Opened());
}

}  // namespace orla::fuzz
