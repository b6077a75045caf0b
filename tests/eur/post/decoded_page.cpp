/*
 * Builds the data that post-processing expects, without running a decoder. Draw appends strokes to
 * one shared point list and gives each character a run that points into it; Write lays out plain
 * letters and calls Draw. AddReading puts further sentences over the same ink, so it needs the
 * first sentence to be drawn already. A test then either runs single passes on the sentence that
 * Best keeps, or runs the whole of Process and reads the candidate buffer.
 */
#include "decoded_page.h"

#include "eur/post/char_ink.h"
#include "eur/post/post_proc_eur.h"

namespace orla::test {

using namespace HWR;

Trace LetterStroke(int left) { return Line(left, kCoreTop, left + kLetterWidth, kCoreBottom); }

// For an unknown text, failPos is the length of the longest beginning it shares with a listed
// word: with "cat" in the list, "car" gives 2. An empty list gives 0.
eurpost::WordCheck WordList::IsNatrualWord(std::u16string_view text) const {
  if (words.contains(std::u16string(text))) return {.answer = 1};
  std::ptrdiff_t known = 0;
  for (const std::u16string& word : words) {
    known = std::max(known, std::ranges::mismatch(text, word).in1 - text.begin());
  }
  return {.answer = 0, .failPos = static_cast<int>(known)};
}

DecodedPage::DecodedPage(int language, int textType)
    : records(kCharRecordCapacity), units_(kCandidateBufferUnits) {
  param.LangID = static_cast<int16_t>(language);
  param.TextType = static_cast<int16_t>(textType);
  param.RecogMode = kModeLines;
  param.CodeRange = 0x1F;
  param.CandBuf = CandidateBuffer(units_);
  param.CharResult = CharRecords(records);
  info.points.reserve(1 << 18);  // Runs point into it.
  info.sentRst = &result;
  info.hypNum = 1;
}

void DecodedPage::AddChar(const DrawnChar& drawn, HwrWordHyp& word) {
  StrokePointList& points = info.points;
  const int start = static_cast<int>(points.size());
  for (const Trace& stroke : drawn.strokes) AppendStroke(points, stroke);
  // Taking off the stroke end lets the next character's first stroke continue this one. The
  // character needs a stroke of its own, or the pair removed would belong to what came before.
  if (drawn.runsOn) points.pop_back();

  HwrCharHyp character{.code = drawn.code, .runCount = 1, .box = {}, .coreStart = start};
  eurpost::SetRun(character, InkView(points).subspan(start));
  // The box is read from the run, so the run has to be set first.
  character.box = eurpost::InkBox(character);
  word.charIdx.push_back(static_cast<int16_t>(result.chars.size()));
  result.chars.push_back(character);
}

void DecodedPage::Draw(const std::vector<DrawnWord>& words) {
  StrokePointList& points = info.points;
  // The ink end of the previous line goes, so that the strokes follow on directly and the list has
  // a single ink end, at its back.
  if (!points.empty()) points.pop_back();
  const size_t start = points.size();
  for (const DrawnWord& drawn : words) {
    HwrWordHyp& word = result.sentences[0].words.emplace_back();
    for (const DrawnChar& character : drawn) AddChar(character, word);
  }
  info.lineStrokeNum.push_back(0);
  // Strokes are counted from the points and not from the characters, so two characters joined by
  // runsOn share one piece. Offsets count from the start of all ink, not of this line.
  for (const Stroke stroke : Strokes(InkView(points).subspan(start))) {
    info.pieces.push_back(
        {.pointNum = static_cast<int>(stroke.size()), .firstPoint = OffsetOf(stroke, points)});
    ++info.lineStrokeNum.back();
  }
  points.push_back(kInkEnd);
}

// Each letter or gap takes 24 units. In "a  b|c" the letters start at 0, 72 and 96: two spaces
// move on by 48 but end only one word, and '|' adds no distance. A separator at the end leaves an
// empty last word.
void DecodedPage::Write(std::u16string_view layout) {
  std::vector<DrawnWord> words(1);
  int x = 0;
  for (const char16_t code : layout) {
    const bool endsWord = code == u'|' || code == u' ';
    if (endsWord && !words.back().empty()) words.emplace_back();
    if (!endsWord && code != u'~') words.back().push_back(Letter(code, x));
    if (code != u'|') x += kLetterWidth + kLetterGap;
  }
  Draw(words);
}

// The n-th letter of the text takes the ink and box of the n-th character drawn, under a new code.
// The copies go behind the existing characters, so the text should have no more letters than the
// first sentence; at() throws past the end of the list.
void DecodedPage::AddReading(std::u16string_view text, float posterior) {
  HwrSentHyp& sentence = result.sentences[info.hypNum++];
  sentence.score[kPosteriorScore] = posterior;
  sentence.words.emplace_back();
  size_t drawn = 0;
  for (const char16_t code : text) {
    if (code == u'|') {
      sentence.words.emplace_back();
      continue;
    }
    HwrCharHyp character = result.chars.at(drawn++);
    character.code = code;
    sentence.words.back().charIdx.push_back(static_cast<int16_t>(result.chars.size()));
    result.chars.push_back(character);
  }
}

eurpost::Sentence& DecodedPage::Best() {
  // Built on first use and then kept, so that changes made through Best and by several passes add
  // up.
  if (!best_) best_.emplace(slots_.emplace(result), result.sentences[0]);
  return *best_;
}

eurpost::PassContext DecodedPage::Context() const {
  const RectHcr box = BoxOf(info.points);
  return {info, lexicon, {{box.MaxY, box.MinY, box.MaxX, box.MinX, kCoreTop, kCoreBottom}}};
}

std::u16string DecodedPage::Words() {
  std::u16string text;
  for (int word = 0; word < Best().WordNum(); ++word) {
    text += (word > 0 ? u"|" : u"") + Best().Text(word);
  }
  return text;
}

std::u16string DecodedPage::After(eurpost::Pass pass) {
  pass(Best(), Context());
  return Words();
}

std::vector<std::u16string> DecodedPage::Process(bool isLstm) {
  resultCode = POSTProc_EUR::Processing(info, isLstm, lexicon);
  return param.CandBuf.Read();
}

}  // namespace orla::test
