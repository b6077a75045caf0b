/*
 * Counts the gaps between successive characters up to a given word, word boundaries included, in a
 * histogram and looks for a narrow and a wide class by k-means with two centres. The histogram is
 * smoothed in place before the clustering. The mean character height, gathered in the same count,
 * sets the scale for the smoothing and for the final tests.
 */
#include "eur/post/spacing/gap_kmeans.h"

#include <array>
#include <cstdlib>

#include "core/error.h"

namespace HWR::eurpost {
namespace {

constexpr int kBins = 1024;
constexpr int kSmoothedBins = 240;
// The centres settle within a few passes; this only keeps rounding from making them swing for ever.
constexpr int kMaxPasses = 1000;

struct GapHistogram {
  std::array<int64_t, kBins> bins{};
  int smallest = kBins;
  int largest = -1;
  int meanHeight = 0;
};

// A pair with only one Arabic form gives 0, and so does an overlap; both then count as the
// narrowest gap.
int GapInReadingOrder(const HwrCharHyp& previous, const HwrCharHyp& current) {
  const auto isArabicForm = [](char16_t code) { return InRange(code, 0xFB57, 0xFEFC); };
  const bool rightToLeft = isArabicForm(current.code);
  if (rightToLeft != isArabicForm(previous.code)) return 0;
  return std::max(
      rightToLeft ? previous.box.MinX - current.box.MaxX : current.box.MinX - previous.box.MaxX, 0);
}

GapHistogram CountGaps(const Sentence& sentence, int lastWord) {
  GapHistogram gaps;
  int64_t heightSum = 0;
  int count = 0;
  // Carries over from word to word, so gaps at word boundaries are counted too. The very first
  // character gets kBins and adds only its height.
  const HwrCharHyp* previous = nullptr;
  for (int word = 0; word <= lastWord; ++word) {
    for (const HwrCharHyp& character : sentence.Chars(word)) {
      heightSum += character.box.Height();
      ++count;
      const int gap = previous ? GapInReadingOrder(*previous, character) : kBins;
      previous = &character;
      if (gap >= kBins) continue;
      ++gaps.bins[gap];
      gaps.smallest = std::min(gaps.smallest, gap);
      gaps.largest = std::max(gaps.largest, gap);
    }
  }
  gaps.meanHeight = static_cast<int>(DivOrZero(heightSum, count));
  return gaps;
}

// With a triangle whose size follows the height of the writing.
void Smooth(GapHistogram& gaps) {
  // A height of 30 gives radius 4: the bin itself counts with weight 4 and one three bins away
  // with 1. Heights up to 4 give radius 1, which would change nothing.
  const int radius = static_cast<int>(0.1 * gaps.meanHeight + 1.5);
  if (radius <= 1) return;
  std::array<int64_t, kSmoothedBins> smoothed{};
  for (int bin = 0; bin < kSmoothedBins; ++bin) {
    for (int i = std::max(bin - radius + 1, 0); i < std::min(bin + radius, kSmoothedBins); ++i) {
      smoothed[bin] += (radius - std::abs(i - bin)) * gaps.bins[i];
    }
  }
  // Bins from 240 on keep their raw counts, and `smallest` and `largest` still hold the limits
  // from before the smoothing.
  std::ranges::copy(smoothed, gaps.bins.begin());
}

// The sums run on over all passes, which damps the moves of the centre.
struct GapClass {
  int centre = 0;
  float sum = 0;
  float deviation = 0;
  float weight = 0;

  void Add(int gap, int64_t count) {
    sum += static_cast<float>(gap * count);
    deviation += static_cast<float>(std::abs(gap - centre) * count);
    weight += static_cast<float>(count);
  }
  void Recentre() {
    if (weight > 0) centre = static_cast<int>(sum / weight);
  }
  int Spread() const { return weight > 0 ? static_cast<int>(deviation / weight) : 0; }
};

struct GapClasses {
  GapClass small;
  GapClass large;
};

// The centres start outside the counted gaps, at the first empty bin or the edge of the histogram,
// since smoothing spreads counts past `smallest` and `largest`.
GapClasses Cluster(const GapHistogram& gaps) {
  GapClass small{.centre = gaps.smallest};
  GapClass large{.centre = gaps.largest};
  while (large.centre < kBins && gaps.bins[large.centre] > 0) ++large.centre;
  while (small.centre > 0 && gaps.bins[small.centre] > 0) --small.centre;

  // At least 1, because the bin of `largest` is filled and the loop above steps past it; front()
  // needs that.
  const int end = large.centre;
  std::vector<const GapClass*> classOf(end, &small);
  classOf.front() = nullptr;
  bool changed = true;
  for (int pass = 0; changed && pass < kMaxPasses; ++pass) {
    changed = false;
    for (int gap = 0; gap < end; ++gap) {
      if (gaps.bins[gap] == 0) continue;
      // A tie goes to the large class. The centres move only after a full pass.
      GapClass& nearer =
          std::abs(gap - large.centre) <= std::abs(gap - small.centre) ? large : small;
      nearer.Add(gap, gaps.bins[gap]);
      changed = changed || classOf[gap] != &nearer;
      classOf[gap] = &nearer;
    }
    small.Recentre();
    large.Recentre();
  }
  return {small, large};
}

}  // namespace

std::optional<int> EstimateSpace_KMeans(const Sentence& sentence, int lastWord,
                                        bool fewCharacters) {
  const auto fail = [] { return Fail(kErrGeneral, "EstimateSpace_KMeans", std::nullopt); };
  GapHistogram gaps = CountGaps(sentence, lastWord);
  if (gaps.largest < 0) return fail();
  Smooth(gaps);

  const auto [small, large] = Cluster(gaps);
  const int height = gaps.meanHeight;
  if (std::max(small.Spread(), large.Spread()) > 0.5 * height) return fail();
  const bool apart = fewCharacters
                         ? large.centre >= 2 * small.centre && large.centre >= 0.5 * height
                         : large.centre >= 1.8 * small.centre && large.centre >= 0.4 * height;
  if (!apart) return kNoSpaceClass;
  // Centres 10 and 40 at height 40 pass either test, and a gap is a space from 30 on.
  return static_cast<int>(small.centre + 2.0 * (large.centre - small.centre) / 3);
}

}  // namespace HWR::eurpost
