/*
 * Loads small library images and checks what the loader makes of them and which code it returns
 * when a rule is broken. TinyImage writes one valid image, Patched changes two bytes of a copy,
 * and Load runs the loader on it. The last test goes on to recognise a character with each damaged
 * image, accepted or not.
 */
#include "scr/library.h"

#include "scr/bound_library.h"
#include "scr/classifier.h"
#include "support/last_error.h"

namespace orla::test {
namespace {

using namespace HWR;

// Templates are numbered across classes: a has 0 and 1, b has 2 and 3, 人 has 4. The clusters refer
// to them by these numbers.
Image TinyImage() {
  return tools::WriteRecogLibrary({
      .featureDim = 1,
      .centreDim = 1,
      .classes = {{u'a', {{1}, {2}}}, {u'b', {{3}, {4}}}, {u'人', {{5}}}},
      .clusters = {{{2}, {0, 1, 2}}, {{4}, {3, 4}}},
  });
}

// Where the fields of that image lie.
enum Offset {
  // The length of the image comes first, and tests patch it through the plain offset 0. Sections
  // start at multiples of 4: three codes of 2 bytes end at 26, so the masks start at 28.
  kKind = 4,
  kRawDim = 8,
  kFeatureDim = 10,
  kCentreDim = 12,
  kThirdDim = 14,
  kClassNum = 16,
  kTemplateNum = 18,
  kCodes = 20,
  kMasks = 28,
  kClasses = 40,
  kTemplates = 52,
  kTransform = 60,
  kShift = 1628,
  kClusterNum = 1632,
  kMemberNum = 1636,
  kCentres = 1640,
  kClusterMasks = 1644,
  kStarts = 1652,
  kMembers = 1664,
  kEnd = 1676,
};

// Writes the low byte first and changes two bytes only, so the upper half of a 4-byte field keeps
// its value.
Image Patched(Image image, int offset, int value) {
  image[offset] = static_cast<std::byte>(value);
  image[offset + 1] = static_cast<std::byte>(value >> 8);
  return image;
}

int Load(Bytes image) {
  KQW_RECOG_LIB_INFO info;
  return SCRRecog::PrepareRecogLibrary(image, info);
}

TEST(Library, IsViewedAsWritten) {
  Image image = Patched(TinyImage(), kThirdDim, -5);
  ASSERT_EQ(image.size(), kEnd);
  image.resize(kEnd + 8);  // a section may be longer than its image

  KQW_RECOG_LIB_INFO info;
  ASSERT_EQ(SCRRecog::PrepareRecogLibrary(image, info), 100);
  EXPECT_EQ(info.classCodes.ToVector(), std::vector({u'a', u'b', u'人'}));
  EXPECT_EQ(info.clusterMasks.ToVector(), std::vector<uint32_t>({0x1, 0x401}));
  EXPECT_EQ(info.Members(1).ToVector(), std::vector<uint16_t>({3, 4}));
  EXPECT_EQ(info.Template(3)[0], 4);
  EXPECT_EQ(info.Centre(1)[0], 4);
  // A stored -5 is accepted and read as 0, although a stored 0 is refused with -50.
  EXPECT_EQ(info.thirdDim, 0);
  // The spare bytes make room for this length, but the contents end 4 bytes earlier.
  EXPECT_EQ(Load(Patched(image, 0, kEnd + 4)), -700);
}

TEST(Library, NamesTheRuleThatIsBroken) {
  // A patch at offset 0 changes the stated length. With the offset of a field as value, the image
  // ends just before that field.
  const struct {
    int offset, value, result;
  } cases[] = {
      {0, 0, -10},
      {0, kEnd - 2, -10},
      {0, kEnd + 4, -10},
      // Cut short.
      {0, kKind, -20},
      {0, kCentreDim, -40},
      {0, kClassNum, -60},
      {0, kCodes, -80},
      {0, kMasks, -80},
      {0, kClasses, -80},
      {0, kTemplates, -180},
      {0, kTransform, -190},
      {0, kShift, -200},
      {0, kClusterNum, -220},
      {0, kMemberNum, -240},
      {0, kCentres, -260},
      {0, kClusterMasks, -270},
      {0, kStarts, -280},
      {0, kMembers, -290},
      // Wrong values.
      {kKind, 19, -30},
      {kRawDim, 783, -50},
      {kFeatureDim, 785, -50},
      {kCentreDim, 2, -50},
      {kThirdDim, 0, -50},
      {kTemplateNum, 2, -70},
      {kTemplateNum, 61, -70},
      {kCodes, 0, -90},
      {kCodes + 2, 'a', -100},
      {kCodes + 4, 0xFFFF, -110},
      {kMasks + 4, 0, -130},
      {kClasses, 1, -150},
      {kClasses + 6, 0, -160},
      {kClasses + 8, 3, -160},
      {kClasses + 8, 1, -170},
      {kShift, -81, -210},
      {kClusterNum, 6, -230},
      {kMemberNum, 4, -250},
      {kMemberNum, 81, -250},
      {kStarts, 1, -300},
      {kStarts + 4, 0, -310},
      {kStarts + 4, 6000, -310},
      {kMembers, 5, -320},
      {kMembers + 2, 5, -330},
      {kMembers + 2, 0, -340},
      {kClusterMasks, 3, -350},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Load(Patched(TinyImage(), c.offset, c.value)), c.result)
        << c.offset << " " << c.value;
    EXPECT_EQ(Recorded(), Error(1, "SCRRecog::PrepareRecogLibrary"));
  }
  // An image that starts one byte off returns 0 and records error 14, unlike the negative codes
  // above.
  EXPECT_EQ(Load(Bytes(TinyImage()).subspan(1)), 0);
  EXPECT_EQ(Recorded(), Error(14, "SCRRecog::PrepareRecogLibrary"));
}

TEST(Library, WithAnyByteCorruptedIsRefusedOrSafeToUse) {
  const Image sound = TinyImage();
  ByteInk ink = CharacterInk();
  for (size_t i = 0; i < sound.size(); ++i) {
    for (const std::byte flip : {std::byte{0x01}, std::byte{0xFF}}) {
      Image image = sound;
      image[i] ^= flip;
      // A new buffer for each damaged image keeps an earlier binding from hiding a refusal.
      scr::WorkBuffer buffer;
      const int result = SCRInterface::RecognizeInitEx(buffer, 10840, image, 0, 0, 100, 100);
      ASSERT_TRUE(result == 0 || result == scr::kLibraryRefused) << i;
      // An accepted image must lead to a complete recognition, whatever its candidates. After a
      // refusal the same call must return -10.
      EXPECT_EQ(SCRRecog::RecognizeOneCharacter(buffer, ink, 0), result == 0 ? 100 : -10) << i;
    }
  }
}

}  // namespace
}  // namespace orla::test
