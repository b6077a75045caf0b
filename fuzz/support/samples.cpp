#include "support/samples.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "api/language_table.h"
#include "eur/decoder/db/db_format.h"

namespace orla::fuzz {
namespace {

constexpr size_t kCjkSampleCount = 4;

// The first words of a list, as a line, as two lines, and mixed with Latin letters and marks.
std::vector<std::u16string> CjkLines(const std::string& list, std::u16string_view gap) {
  const auto words = tools::ReadWordList(ORLA_GLYPH_DIR "/" + list + "_words.txt");
  return {words[0] + std::u16string(gap) + words[1],
          words[2].substr(0, 1),
          words[3] + u"\n" + words[4] + u"。",
          words[5] + u"the 10:2",
          u"(" + words[6] + u")?:-)",
          u"a1@b.com",
          u"2x3=6"};
}

}  // namespace

int16_t Sample::LangId() const {
  return static_cast<int16_t>(HWR::api::GetLanguageId(language, 0));
}

std::string Sample::Path() const { return ORLA_SAMPLE_DIR "/" + std::string(name) + ".db"; }

HWR::Image Sample::Image() const {
  HWR::Image image(std::filesystem::file_size(Path()));
  std::ifstream(Path(), std::ios::binary)
      .read(reinterpret_cast<char*>(image.data()), std::ssize(image));
  return image;
}

Database& Sample::Opened() const {
  static std::map<const Sample*, Database> opened;
  if (!opened.contains(this)) opened.try_emplace(this, Image(), LangId());
  Require(opened.at(this).accepted, "a sample database is accepted");
  return opened.at(this);
}

std::span<const Sample> Samples() {
  static const std::vector<std::u16string> english = {
      u"the time",     u"i",        u"It is\nout.", u"(a) \"No,\" 10:2",
      u"www.ab.com/c", u"a1@b.com", u"2x3=6-1"};
  static const Sample samples[] = {
      {"zh_CN", "zh_CN", Hand::kCjk, CjkLines("chinese", u"")},
      {"zh_TW", "zh_TW", Hand::kCjk, CjkLines("chinese", u"")},
      {"ja_JP", "ja_JP", Hand::kCjk, CjkLines("japanese", u"")},
      {"ko_KR", "ko_KR", Hand::kKorean, CjkLines("korean", u" ")},
      {"en_US", "en_US", Hand::kAlphabet, english},
      {"en_US_recurrent", "en_US", Hand::kAlphabet, english},
      {"numeric", "numeric", Hand::kAlphabet, {u"120 47", u"3\n85"}},
      {"hi_IN", "hi_IN", Hand::kAlphabet, {u"कमल नर", u"किता\nमे"}},
      {"th_TH", "th_TH", Hand::kAlphabet, {u"กาน มด", u"ที่\nบน"}},
      {"ar", "ar", Hand::kRightToLeft, {u"باب دار", u"نور 12\nلا"}},
  };
  return samples;
}

std::span<const Sample> CjkSamples() { return Samples().first(kCjkSampleCount); }

std::span<const Sample> EuropeanSamples() { return Samples().subspan(kCjkSampleCount); }

Database& SecondaryEnglish() {
  static Database english(EuropeanSamples().front().Image(), HWR::kLangEnglishUs, 1);
  return english;
}

HWR::Image Relabelled(HWR::Image image, int16_t langId) {
  std::memcpy(&image.at(HWR::decoder::kLanguageRecordOffset), &langId, sizeof langId);
  return image;
}

}  // namespace orla::fuzz
