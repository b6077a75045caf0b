/*
 * Reads a binary image front to back with a single ByteReader and checks each part before later
 * parts rely on it. The four stage functions share the reader and the info, so they must run in
 * the order of the loop: the counts from the first size the arrays of the second and the fourth,
 * and the class masks and template classes let the fourth verify the clusters. The first rule
 * broken ends the work with its negative code, and the info may then be partly filled.
 */
#include "scr/library.h"

#include <algorithm>

#include "core/error.h"
#include "core/numeric.h"

namespace HWR::SCRRecog {
namespace {

constexpr FunctionName kName = "SCRRecog::PrepareRecogLibrary";

constexpr int kAccepted = 1;
constexpr uint32_t kMaxImageSize = 1U << 28;
constexpr int kMaxClasses = 20000;
constexpr int kMaxMeanTemplatesPerClass = 20;
constexpr int kMaxClusters = 880;
constexpr int kMaxMeanClustersPerTemplate = 16;
constexpr int kMaxMeanClusterSize = 256;
constexpr int kMaxShift = 80;

std::span<const int8_t> ReadVectors(ByteReader& in, int count, int dimension) {
  const Bytes bytes = in.Take(int64_t{count} * dimension);
  return {reinterpret_cast<const int8_t*>(bytes.data()), bytes.size()};
}

// Strict ascent rules out duplicates and makes the last code the largest, so one look at the end
// is enough to find 0xFFFF. The array must not be empty, which the class count checked in the
// first stage ensures.
int CheckClassCodes(PackedArray<char16_t> codes) {
  if (!InRange(codes[0], 1, 0xFFFE)) return -90;
  for (size_t i = 1; i < codes.size(); ++i) {
    if (codes[i] <= codes[i - 1]) return -100;
  }
  return codes[codes.size() - 1] == 0xFFFF ? -110 : kAccepted;
}

// The first template belongs to class 0 and the last to the last class, with no step down between
// them. For three classes, 0, 0, 2 passes although class 1 has no template, while 0, 0, 1 gives
// -170. This also keeps the lookup in TemplateMask within classMasks.
int CheckTemplateClasses(PackedArray<uint16_t> classes, int classNum) {
  if (classes[0] != 0) return -150;
  for (size_t i = 1; i < classes.size(); ++i) {
    if (!InRange(classes[i], classes[i - 1], classNum - 1)) return -160;
  }
  return classes[classes.size() - 1] == classNum - 1 ? kAccepted : -170;
}

int CheckCluster(const KQW_RECOG_LIB_INFO& info, int cluster) {
  // Clusters must be checked in ascending order: the start of this one is the end of the one
  // before, which has already been bounded. An empty cluster is refused, and the end is bounded
  // before Members cuts its view.
  const uint32_t end = info.clusterStarts[cluster + 1];
  if (end <= info.clusterStarts[cluster] || end > info.clusterMembers.size()) return -310;

  const auto members = info.Members(cluster);
  uint32_t mask = 0;
  for (size_t i = 0; i < members.size(); ++i) {
    // The bound must come first, because TemplateMask uses the member as an index.
    if (members[i] >= info.templateNum) return i == 0 ? -320 : -330;
    if (i > 0 && members[i] <= members[i - 1]) return -340;
    mask |= info.TemplateMask(members[i]);
  }
  // The stored mask must be exactly the union of its members' class masks: members with masks 1
  // and 4 need 5, and both 1 and 7 would give -350.
  return mask == info.clusterMasks[cluster] ? kAccepted : -350;
}

// The kind, the dimensions and the counts.
int PrepareRecogLibrary_Part1(ByteReader& in, KQW_RECOG_LIB_INFO& info) {
  info.libKind = in.U32();
  if (!in.ok()) return -20;
  if (!InRange(info.libKind, 1U, scr::kLastKind)) return -30;

  info.rawDim = in.I16();
  info.featureDim = in.I16();
  info.centreDim = in.I16();
  const int16_t thirdDim = in.I16();
  if (!in.ok()) return -40;
  if (info.rawDim != scr::kRawFeatureDim || !InRange(info.featureDim, 1, info.rawDim) ||
      !InRange(info.centreDim, 1, info.featureDim) || thirdDim == 0 || thirdDim > info.featureDim) {
    return -50;
  }
  // A negative value passes the check above and is stored as 0, whereas 0 itself is refused.
  info.thirdDim = std::max<int16_t>(thirdDim, 0);

  info.classNum = in.U16();
  info.templateNum = in.U16();
  if (!in.ok()) return -60;
  // The bounds for templates follow from the class count: 100 classes allow 100 to 2,000
  // templates.
  if (!InRange(info.classNum, 1, kMaxClasses) ||
      !InRange(info.templateNum, info.classNum, kMaxMeanTemplatesPerClass * info.classNum)) {
    return -70;
  }
  return kAccepted;
}

// The classes and their templates.
int PrepareRecogLibrary_Part2(ByteReader& in, KQW_RECOG_LIB_INFO& info) {
  info.classCodes = in.Array<char16_t>(info.classNum);
  if (!in.ok()) return -80;
  if (const int result = CheckClassCodes(info.classCodes); result < 0) return result;

  info.classMasks = in.Align(4).Array<uint32_t>(info.classNum);
  if (!in.ok()) return -80;
  // As no class mask is zero, the mask of a cluster, which has at least one member, cannot be zero
  // either.
  for (size_t i = 0; i < info.classNum; ++i) {
    if (info.classMasks[i] == 0) return -130;
  }

  info.templateClasses = in.Array<uint16_t>(info.templateNum);
  if (!in.ok()) return -80;
  if (const int result = CheckTemplateClasses(info.templateClasses, info.classNum); result < 0) {
    return result;
  }

  // An odd number of 16-bit entries ends between two 4-byte boundaries, so the vectors start after
  // padding: three entries take 6 bytes and 2 more are skipped.
  info.templates = ReadVectors(in.Align(4), info.templateNum, info.featureDim);
  return in.Align(4).ok() ? kAccepted : -180;
}

// The projection, and the size of the cluster index.
int PrepareRecogLibrary_Part3(ByteReader& in, KQW_RECOG_LIB_INFO& info) {
  info.transform = in.Array<int16_t>(int64_t{info.featureDim} * info.rawDim);
  if (!in.ok()) return -190;

  info.transformShift = in.Align(4).I16();
  if (!in.ok()) return -200;
  if (!InRange(info.transformShift, -kMaxShift, kMaxShift)) return -210;

  info.clusterNum = in.Align(4).I16();
  if (!in.ok()) return -220;
  if (!InRange(info.clusterNum, 1, std::min<int>(info.templateNum, kMaxClusters))) return -230;

  info.memberNum = in.Align(4).I32();
  if (!in.ok()) return -240;
  // The tighter of two limits applies: 1,000 templates in 50 clusters allow min(16,000, 12,800) =
  // 12,800 members.
  const int maxMembers = std::min(kMaxMeanClustersPerTemplate * info.templateNum,
                                  kMaxMeanClusterSize * info.clusterNum);
  return InRange(info.memberNum, info.templateNum, maxMembers) ? kAccepted : -250;
}

// The cluster index.
int PrepareRecogLibrary_Part4(ByteReader& in, KQW_RECOG_LIB_INFO& info) {
  info.clusterCentres = ReadVectors(in, info.clusterNum, info.centreDim);
  if (!in.ok()) return -260;
  info.clusterMasks = in.Align(4).Array<uint32_t>(info.clusterNum);
  if (!in.ok()) return -270;
  // The extra start closes the last cluster, so that any cluster ends where the next begins.
  info.clusterStarts = in.Array<uint32_t>(info.clusterNum + 1);
  if (!in.ok()) return -280;
  info.clusterMembers = in.Array<uint16_t>(info.memberNum);
  if (!in.Align(4).ok()) return -290;

  // With these two ends fixed and no cluster empty, the clusters cover the member array without
  // gaps or overlaps: starts 0, 3, 5 split five members into three and two.
  if (info.clusterStarts[0] != 0 ||
      info.clusterStarts[info.clusterNum] != info.clusterMembers.size()) {
    return -300;
  }
  for (int cluster = 0; cluster < info.clusterNum; ++cluster) {
    if (const int result = CheckCluster(info, cluster); result < 0) return result;
  }
  return kAccepted;
}

}  // namespace

int PrepareRecogLibrary(Bytes section, KQW_RECOG_LIB_INFO& info) {
  if (section.data() == nullptr || reinterpret_cast<uintptr_t>(section.data()) % 4 != 0) {
    return Fail(kErrMissing, kName, 0);
  }
  const uint32_t length = ByteReader(section).U32();
  if (!InRange(length, 1U, kMaxImageSize) || length % 4 != 0 || length > section.size()) {
    return Fail(kErrGeneral, kName, -10);
  }

  // The length counts its own four bytes, so the reader takes them in and then steps over them.
  // Bytes of the section beyond that length are not read.
  ByteReader in(section.first(length));
  in.Skip(sizeof length);
  for (const auto stage : {PrepareRecogLibrary_Part1, PrepareRecogLibrary_Part2,
                           PrepareRecogLibrary_Part3, PrepareRecogLibrary_Part4}) {
    if (const int result = stage(in, info); result < 0) return Fail(kErrGeneral, kName, result);
  }
  // The stages must use up the image to its last byte; anything left over means that the counts
  // and the length disagree.
  return in.Remaining() == 0 ? scr::kDone : Fail(kErrGeneral, kName, -700);
}

}  // namespace HWR::SCRRecog
