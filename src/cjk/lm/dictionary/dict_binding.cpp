/*
 * Turns the bytes of a dictionary into a checked view. Load strips the length from a blob and
 * calls the DictLib function for that form, which goes through BindMain or BindUser to the
 * matching open function. A view is built apart and moved to the caller only when its checks have
 * passed, so a refusal leaves the old one in place.
 */
#include "cjk/lm/dictionary/dict_lib.h"
#include "core/error.h"
#include "core/numeric.h"

namespace HWR {
namespace lm {
namespace {

constexpr int kRefused = -1;

// Whatever is left of an image must be its bigram part.
bool ReadBigramPart(ByteReader& in, std::optional<WordBigram>& bigram) {
  // An image that ends here is accepted and simply has no bigrams, but leftover bytes that do not
  // open as bigrams refuse the whole image.
  if (in.Remaining() == 0) return true;
  bigram = WordBigram::Open(in.Rest());
  return bigram.has_value();
}

int LargestUnigramCost(PackedArray<uint16_t> costs) {
  int largest = 0;
  for (const int cost : costs.Values()) {
    // kNoCost marks a word without a cost, so it must not count as the largest. A list with no
    // other entries gives 0.
    if (cost != kNoCost) largest = std::max(largest, cost);
  }
  return largest;
}

// 0 stands for "none".
bool IsWordNumberOf(const DictStructW& view, int number) {
  // Word numbers start at 1, so the upper end is included: with 100 costs, 0 to 100 pass, and 101
  // passes only if the bigrams cover it.
  return InRange(number, 0, static_cast<int>(view.unigramCosts.size())) ||
         (view.bigram && view.bigram->Covers(number));
}

std::optional<DictStructW> OpenMain(Bytes image) {
  ByteReader in(image);
  const auto header = in.Read<UnigramHeader>();
  auto words = WordTrie<char16_t>::Read(in, header.shape);
  if (!words || header.version != UnigramHeader::kVersion) return std::nullopt;
  // The cost arrays get header.wordCount entries and are indexed by word number - 1. Five words
  // with four costs would leave number 5 pointing past the end.
  if (words->WordCount() > header.wordCount) return std::nullopt;

  DictStructW view;
  view.charSet = header.charSet;
  view.startWord = header.startWord;
  view.unknownWord = header.unknownWord;
  view.words = std::move(*words);
  view.unigramCosts = in.Array<uint16_t>(header.wordCount);
  view.backOffCosts = in.Align(kImageAlignment).Array<uint16_t>(header.wordCount);
  // The padding must be skipped before the bigram part is read, or an image without bigrams would
  // seem to have some left over.
  if (!in.Align(kImageAlignment).ok() || !ReadBigramPart(in, view.bigram)) return std::nullopt;
  // This has to wait until the costs and bigrams are in the view, because the check reads both.
  if (!IsWordNumberOf(view, view.startWord) || !IsWordNumberOf(view, view.unknownWord)) {
    return std::nullopt;
  }
  view.largestCost =
      view.bigram ? view.bigram->LargestCost() : LargestUnigramCost(view.unigramCosts);
  return view;
}

std::optional<DictStruct> OpenNarrowMain(Bytes image) {
  ByteReader in(image);
  DictStruct view;
  view.charSet = in.I32();
  // The shape is read as an argument, hence before the trie that it describes.
  auto words = WordTrie<char8_t>::Read(in, in.Read<TrieShape>());
  if (!words || !ReadBigramPart(in, view.bigram)) return std::nullopt;
  view.words = std::move(*words);
  return view;
}

template <typename View>
std::optional<View> OpenUser(Bytes image) {
  ByteReader in(image);
  const auto header = in.Read<UserHeader>();
  auto words = decltype(View::words)::Read(in, header.shape);
  if (!words || in.Remaining() != 0) return std::nullopt;
  return View{std::move(*words)};
}

// The lattice has no room for words beyond those that the compiler keeps.
std::optional<DictResStructW> OpenWideUser(Bytes image) {
  auto view = OpenUser<DictResStructW>(image);
  if (view && view->words.Longest() > kMaxUserWordLength) return std::nullopt;
  return view;
}

template <typename View>
int BindMain(View* view, Bytes image, std::optional<View> (*open)(Bytes), FunctionName name) {
  if (view == nullptr || image.data() == nullptr) return Fail(kErrMissing, name, kRefused);
  auto opened = open(image);
  if (!opened) return Fail(kErrGeneral, name, kRefused);
  *view = std::move(*opened);
  return SaturatingCast<int>(image.size());
}

template <typename View>
int BindUser(View* view, Bytes image, std::optional<View> (*open)(Bytes), FunctionName name) {
  if (view == nullptr || image.data() == nullptr) return Fail(kErrMissing, name, kRefused);
  auto opened = open(image);
  // Unlike BindMain, this returns without calling Fail for a malformed image; only a missing view
  // or image is reported.
  if (!opened) return kRefused;
  *view = std::move(*opened);
  return 1;
}

template <typename View>
int Load(Bytes blob, std::shared_ptr<const View>& view, int (*bind)(View*, Bytes)) {
  ByteReader in(blob);
  const Bytes image = in.Take(in.U32());
  View bound;
  // The reader is tested first, so a blob shorter than its stated length never reaches bind. Both
  // bind forms return a positive number on success.
  if (!in.ok() || bind(&bound, image) <= 0) return kErrDictionary;
  view = std::make_shared<const View>(std::move(bound));
  return kOk;
}

}  // namespace

int LoadDict(Bytes blob, std::shared_ptr<const DictStructW>& view) {
  return Load(blob, view, DictLib::InitDictStructW);
}

int LoadDictRes(Bytes blob, std::shared_ptr<const DictResStructW>& view) {
  return Load(blob, view, DictLib::InitDictStructResW);
}

int LoadDict(Bytes blob, std::shared_ptr<const DictStruct>& view) {
  return Load(blob, view, DictLib::InitDictStruct);
}

int LoadDictRes(Bytes blob, std::shared_ptr<const DictResStruct>& view) {
  return Load(blob, view, DictLib::InitDictStructRes);
}

}  // namespace lm

int DictLib::InitDictStructW(DictStructW* view, Bytes image) {
  return lm::BindMain(view, image, lm::OpenMain, "DictLib::InitDictStructW");
}

int DictLib::InitDictStructResW(DictResStructW* view, Bytes image) {
  return lm::BindUser(view, image, lm::OpenWideUser, "DictLib::InitDictStructResW");
}

int DictLib::InitDictStruct(DictStruct* view, Bytes image) {
  return lm::BindMain(view, image, lm::OpenNarrowMain, "DictLib::InitDictStruct");
}

int DictLib::InitDictStructRes(DictResStruct* view, Bytes image) {
  return lm::BindUser(view, image, lm::OpenUser<DictResStruct>, "DictLib::InitDictStructRes");
}

}  // namespace HWR
