#include "eur/post/output/address_ranges.h"

#include "core/error.h"
#include "eur/post/address_text.h"

namespace HWR::eurpost {
namespace {

constexpr FunctionName kName = "MergeWordForEmailURL";

struct Address {
  int firstWord;
  int lastWord;
  int searchOn;  // the position at which the search goes on
};

// The position of the last unit of the suffix behind a marker.
std::optional<int> FindSuffixEnd(std::u16string_view text, int from) {
  if (const auto generic = FindFirstPattern(text, kGenericSuffixes, from)) {
    const std::u16string_view rest = text.substr(generic->End());
    for (const std::u16string_view country : kCountrySuffixes) {
      if (rest.starts_with(country)) return generic->End() + static_cast<int>(country.size()) - 1;
    }
    return generic->End() - 1;
  }
  if (const auto country = FindFirstPattern(text, kCountrySuffixes, from))
    return country->End() - 1;
  return std::nullopt;
}

class AddressFinder {
 public:
  AddressFinder(const Sentence& sentence, const FlatText& text, int coreSize)
      : sentence_(sentence),
        text_(text),
        nameGap_(static_cast<int>(0.75 * coreSize)),
        closeGap_(static_cast<int>(0.4 * coreSize)) {}

  std::optional<Address> Around(TextMatch marker) const {
    if (text_.Size() <= marker.start + 4) return std::nullopt;
    const CharPos at = text_.places[marker.start];
    const bool isFtp = marker.pattern == u"ftp";
    const auto end = FindSuffixEnd(text_.codes, marker.End());
    if (!end) {
      if (isFtp || marker.start == 0) return std::nullopt;
      return Address{ExtendLeft(at.word, closeGap_), ExtendRight(at.word), marker.start + 1};
    }

    Address address{at.word, text_.places[*end].word, *end};
    if (marker.pattern == u"@") {
      const int nameEnd = at.index == 0 ? std::max(at.word - 1, 0) : at.word;
      address.firstWord = ExtendLeft(nameEnd, nameGap_);
    } else if (isFtp && *end + 1 < text_.Size() && text_.codes[*end + 1] == u'/') {
      address.lastWord = ExtendRight(text_.places[std::min(*end + 2, text_.Size() - 1)].word);
    }
    return address;
  }

 private:
  int GapBefore(int word) const {
    return GetWordRectByChar(sentence_, word).MinX - GetWordRectByChar(sentence_, word - 1).MaxX;
  }
  int ExtendLeft(int word, int maxGap) const {
    while (word > 0 && GapBefore(word) <= maxGap) --word;
    return word;
  }
  int ExtendRight(int word) const {
    while (word + 1 < sentence_.WordNum() && GapBefore(word + 1) <= closeGap_) ++word;
    return word;
  }

  const Sentence& sentence_;
  const FlatText& text_;
  int nameGap_;
  int closeGap_;
};

}  // namespace

std::vector<bool> MergeWordForEmailURL(const Sentence& sentence, int coreSize) {
  std::vector<bool> goesOn(sentence.WordNum());
  const auto text = sentence.WordNum() > 1 ? FlatText::Of(sentence) : std::nullopt;
  if (!text) return Fail(kErrGeneral, kName, goesOn);

  const AddressFinder finder(sentence, *text, coreSize);
  for (int from = 0;;) {
    const auto marker = FindFirstPattern(text->codes, kAddressMarkers, from);
    if (!marker) return Fail(kErrMissing, kName, goesOn);
    const auto address = finder.Around(*marker);
    if (!address) return goesOn;
    for (int word = address->firstWord; word < address->lastWord; ++word) goesOn[word] = true;
    from = address->searchOn;
  }
}

}  // namespace HWR::eurpost
