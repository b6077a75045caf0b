/*
 * Lays out a recognition library as one image: header, classes, templates, transform and clusters.
 * SortByCode reorders the classes and keeps a map from the caller's template numbers to the stored
 * ones, which WriteClusters needs to translate cluster members. ClassMaskFor supplies the masks
 * that a library leaves at 0. FixedAnswerLibrary builds its input from plain distances, by way of
 * VectorOfSquaredLength.
 */
#include "writers/recog_library_writer.h"

#include <algorithm>

#include "core/language.h"
#include "core/text.h"

namespace orla::tools {
namespace {

using namespace HWR;

constexpr int kDefaultClusterSize = 256;

// Also cuts values that are longer than size.
template <typename T>
std::vector<T> Padded(std::vector<T> values, int size) {
  values.resize(size);
  return values;
}

uint32_t MaskOf(const RecogLibrary::Class& entry, uint32_t kind) {
  return entry.mask != 0 ? entry.mask : ClassMaskFor(entry.code, kind);
}

// The classes and templates in the order of the image: by code.
struct StoredOrder {
  std::vector<char16_t> codes;
  std::vector<uint32_t> masks;
  std::vector<uint16_t> templateClasses;
  std::vector<FeatureVector> templates;
  std::vector<uint16_t> placeOf;  // of each template, by its number as given
};

StoredOrder SortByCode(const RecogLibrary& library) {
  // The first template number is noted before sorting, since the caller counts templates in the
  // order given.
  std::vector<std::pair<const RecogLibrary::Class*, size_t>> classes;  // with the first template
  size_t templateNum = 0;
  for (const auto& entry : library.classes) {
    classes.emplace_back(&entry, templateNum);
    templateNum += entry.templates.size();
  }
  std::ranges::sort(classes, {}, [](const auto& entry) { return entry.first->code; });

  StoredOrder stored;
  stored.placeOf.resize(templateNum);
  for (auto [entry, number] : classes) {
    for (const FeatureVector& vector : entry->templates) {
      // If class B comes first with templates 0 and 1, and class A follows with template 2, A is
      // stored first and placeOf becomes {1, 2, 0}.
      stored.placeOf[number++] = static_cast<uint16_t>(stored.templates.size());
      stored.templates.push_back(Padded(vector, library.featureDim));
      stored.templateClasses.push_back(static_cast<uint16_t>(stored.codes.size()));
    }
    stored.codes.push_back(entry->code);
    stored.masks.push_back(MaskOf(*entry, library.kind));
  }
  return stored;
}

// 600 templates give clusters of 256, 256 and 88; no templates give no cluster. The centres stay
// empty and are padded to zeros when written.
std::vector<RecogLibrary::Cluster> DefaultClusters(int templateNum) {
  std::vector<RecogLibrary::Cluster> clusters;
  for (int number = 0; number < templateNum; ++number) {
    if (number % kDefaultClusterSize == 0) clusters.emplace_back();
    clusters.back().members.push_back(number);
  }
  return clusters;
}

void WriteClusters(ByteWriter& out, const std::vector<RecogLibrary::Cluster>& clusters,
                   int centreDim, const StoredOrder& stored) {
  std::vector<uint32_t> masks;
  // Cluster i owns members from starts[i] up to starts[i + 1].
  std::vector<uint32_t> starts = {0};
  std::vector<uint16_t> members;
  for (const auto& cluster : clusters) {
    masks.push_back(0);
    for (const int number : cluster.members) {
      // at() throws std::out_of_range for a number that no template has.
      members.push_back(stored.placeOf.at(number));
      // A cluster's mask joins those of all its members' classes. This reads the member just
      // added, so it must come before the sort.
      masks.back() |= stored.masks[stored.templateClasses[members.back()]];
    }
    // Sorts this cluster's stretch only: starts.back() is still its beginning until the next line
    // adds its end.
    std::sort(members.begin() + starts.back(), members.end());
    starts.push_back(static_cast<uint32_t>(members.size()));
  }

  out.U16(clusters.size()).Align(4).U32(members.size());
  for (const auto& cluster : clusters) out.Array(Padded(cluster.centre, centreDim));
  out.Align(4).Array(masks).Array(starts).Array(members).Align(4);
}

}  // namespace

// Takes the largest square that fits, again and again.
FeatureVector VectorOfSquaredLength(int squaredLength) {
  FeatureVector vector;
  // 127 is the largest int8_t. 20000 gives {127, 62, 5, 1, 1}: 16129 + 3844 + 25 + 1 + 1. Zero or
  // less gives an empty vector.
  for (int side = 127; side > 0; --side) {
    for (; squaredLength >= side * side; squaredLength -= side * side) {
      vector.push_back(static_cast<int8_t>(side));
    }
  }
  return vector;
}

Image WriteRecogLibrary(const RecogLibrary& library) {
  const StoredOrder stored = SortByCode(library);
  const int templateNum = static_cast<int>(stored.templates.size());

  ByteWriter out;
  // The first field holds the size of the whole image, known only at the end, so a 0 keeps its
  // place until Patch.
  out.U32(0).U32(library.kind);
  out.I16(scr::kRawFeatureDim)
      .I16(library.featureDim)
      .I16(library.centreDim)
      .I16(library.centreDim);
  out.U16(stored.codes.size()).U16(templateNum);
  out.Array(stored.codes).Align(4).Array(stored.masks).Array(stored.templateClasses).Align(4);
  for (const FeatureVector& vector : stored.templates) out.Array(vector);
  out.Align(4).Array(Padded(library.transform, library.featureDim * scr::kRawFeatureDim));
  out.I16(library.shift).Align(4);
  WriteClusters(out, library.clusters.empty() ? DefaultClusters(templateNum) : library.clusters,
                library.centreDim, stored);
  out.Patch<uint32_t>(0, static_cast<uint32_t>(out.Size()));
  return out.Finish();
}

uint32_t LibraryKindFor(int language) {
  if (IsKorean(language)) return scr::kKindKorean;
  if (IsTraditionalChinese(language)) return scr::kKindTraditional;
  // Any language that none of the tests claims gets the simplified kind.
  return IsJapanese(language) ? scr::kKindJapanese : scr::kKindSimplified;
}

uint32_t ClassMaskFor(char16_t code, uint32_t kind) {
  if (IsAsciiLower(code)) return kRangeLowerCase;
  if (IsAsciiUpper(code)) return kRangeUpperCase;
  if (IsAsciiDigit(code)) return kRangeDigits;
  // Must precede the kana test: '・' is U+30FB, inside the kana range, and would otherwise count as
  // script.
  if (IsIn(code, u".,!?:;'\"()-、。，！？：；‘’“”「」…·・")) return kRangePunctuation;

  const bool ideograph = InRange(code, 0x3400, 0x9FFF) || InRange(code, 0xF900, 0xFAFF);
  if (ideograph) return kind == scr::kKindKorean ? kRangeHanja : kRangeCjkScript;
  // '々' is U+3005, below the kana range, so it is named separately.
  const bool kana = InRange(code, 0x3041, 0x30FF) || code == u'々';
  const bool hangul = InRange(code, 0x3131, 0x318E) || IsHangulSyllable(code);
  return kana || hangul ? kRangeCjkScript : kRangeSymbols;
}

RecogLibrary FixedAnswerLibrary(const std::vector<std::pair<char16_t, int>>& distances,
                                uint32_t kind) {
  RecogLibrary library{.kind = kind};
  for (const auto& [code, distance] : distances) {
    const FeatureVector vector = VectorOfSquaredLength(distance);
    // Grows to the longest vector but stays at least 8; shorter vectors are padded when written.
    // With no transform and a shift of 0, every ink maps to the zero vector, so a template's
    // squared length is its distance.
    library.featureDim = std::max(library.featureDim, static_cast<int>(vector.size()));
    library.classes.push_back({.code = code, .templates = {vector}});
  }
  return library;
}

}  // namespace orla::tools
