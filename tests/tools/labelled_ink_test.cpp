/*
 * Exercises the text form of labelled ink in both directions. Read parses a string through
 * ReadInk, and the file tests go through ReadInkFile and WriteInkFile. A sample is a label, a tab,
 * then strokes parted by semicolons, each a row of x,y points. What the reader would reject or
 * misread, the writer must refuse.
 */
#include "ink/labelled_ink.h"

#include <gmock/gmock.h>

#include <sstream>

#include "ink/marked_ink.h"
#include "ink/utf8.h"
#include "support/ink_builder.h"

namespace orla::tools {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using testing::ThrowsMessage;

std::vector<LabelledInk> Read(const std::string& text) {
  std::istringstream in(text);
  // The name is used only in error messages; no such file is opened.
  return ReadInk(in, "some.ink");
}

TEST(LabelledInk, ReadsSamplesBetweenCommentsAndEmptyLines) {
  // The byte order mark, the carriage return and extra spaces are skipped, and the last line needs
  // no newline. A # or ; directly before a tab is a label, not a comment.
  EXPECT_THAT(Read("\xEF\xBB\xBF# note\n\n十 a\t0,5  9,5 ; 4,65534\r\n#\t1,2\n;\t3,4"),
              ElementsAre(LabelledInk{u"十 a", {{{0, 5}, {9, 5}}, {{4, 65534}}}},
                          LabelledInk{u"#", {{{1, 2}}}}, LabelledInk{u";", {{{3, 4}}}}));
}

TEST(LabelledInk, NamesTheFileAndLineOfAFault) {
  // Each faulty line comes third, after a good sample and a comment, so the expected number 3
  // shows that comment lines are counted.
  for (const std::string line :
       {"a 1,2", "\t1,2", "a\t", "a\t1,2;", "a\t1,2;;3,4", "a\t1", "a\t1,", "a\t1,2,3", "a\t1.5,2",
        "a\t-1,2", "a\t65535,0", "a\t1,99999999999", "\xC3\t1,2"}) {
    EXPECT_THAT([&] { Read("a\t1,2\n# note\n" + line); },
                ThrowsMessage<InkError>(StartsWith("some.ink:3: ")))
        << line;
  }
}

TEST(LabelledInk, ReportsFilesThatCannotBeUsed) {
  EXPECT_THROW(ReadInkFile(ORLA_GLYPH_DIR "/absent.ink"), InkError);
  EXPECT_THROW(ReadInkFile(ORLA_GLYPH_DIR), InkError);
  EXPECT_THROW(WriteInkFile(ORLA_GLYPH_DIR "/absent/new.ink", {}), InkError);
}

TEST(LabelledInk, ReadsBackWhatItWrote) {
  // The last character of this label takes two UTF-16 units and four UTF-8 bytes, so the trip also
  // covers surrogate pairs.
  const std::vector<LabelledInk> samples = {{u"é한𠮷", {{{1, 2}, {3, 4}}, {{5, 6}}}},
                                            {u"#", {{{0, 0}}}}};
  EXPECT_EQ(FormatInk(samples[0]), "é한𠮷\t1,2 3,4;5,6");

  const std::string path = testing::TempDir() + "orla_round_trip.ink";
  WriteInkFile(path, samples);
  EXPECT_EQ(ReadInkFile(path), samples);
  std::filesystem::remove(path);
}

TEST(LabelledInk, RefusesToWriteWhatCouldNotBeReadBack) {
  const PenStroke tap = {{1, 2}};
  // A label "# a" would come back as a comment, and a tab or newline inside a label would split
  // the sample.
  const LabelledInk cases[] = {{u"", {tap}}, {u"a\nb", {tap}},  {u"a\tb", {tap}},   {u"# a", {tap}},
                               {u"a", {}},   {u"a", {tap, {}}}, {u"a", {{{-1, 0}}}}};
  for (const LabelledInk& sample : cases) EXPECT_THROW(FormatInk(sample), InkError);
}

TEST(LabelledInk, ConvertsToTheEnginesForm) {
  EXPECT_EQ(MarkedInk({u"a", {{{1, 2}, {3, 4}}, {{5, 6}}}}),
            test::MakeInk({{{1, 2}, {3, 4}}, {{5, 6}}}));
}

TEST(Utf8, RejectsIllFormedText) {
  // In turn: a stray continuation byte, a sequence cut short, one broken by a letter, an overlong
  // form, a surrogate, a value above U+10FFFF, and a byte that UTF-8 never uses.
  for (const char* text :
       {"\x80", "\xE4\xB8", "\xE4z\x80", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
    EXPECT_FALSE(DecodeUtf8(text));
  }
  // Encoding does not fail: the lone surrogate is replaced and the text after it is kept.
  EXPECT_EQ(EncodeUtf8(u"\xD800z"), "\uFFFDz");
}

}  // namespace
}  // namespace orla::tools
