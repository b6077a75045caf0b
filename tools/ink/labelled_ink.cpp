/*
 * Reads and writes labelled ink as text, a sample a line. ForEachLine cleans each line, drops the
 * skipped ones and passes the rest to a parser, whose InkError it throws again with the place in
 * front. Samples are split at the first tab, then into strokes, then into points. Writing goes the
 * other way, and FormatInk parses its own line again to prove that it can be read back.
 */
#include "ink/labelled_ink.h"

#include <charconv>
#include <fstream>
#include <utility>

#include "ink/utf8.h"

namespace orla::tools {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// "#" and a tab begin a sample of that sign.
bool IsSkipped(std::string_view line) {
  return line.empty() || line == "#" || line.starts_with("# ");
}

// Adds the file and the line number to whatever `take` objects to.
template <typename Take>
void ForEachLine(std::istream& in, std::string_view fileName, Take take) {
  std::string text;
  for (size_t number = 1; std::getline(in, text); ++number) {
    std::string_view line = text;
    // Left in place, the mark would become part of the first label or word.
    if (number == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    // The files are opened as binary and getline takes off only the line feed. This must precede
    // the test for skipped lines, so that a line with nothing but a carriage return counts as
    // empty.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (IsSkipped(line)) continue;
    try {
      take(line);
    } catch (const InkError& error) {
      throw InkError(std::string(fileName) + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  // A loop that ran to the end has set eof. A file that could not be opened has not, so this is
  // also where a missing file is reported.
  if (!in.eof()) throw InkError(std::string(fileName) + ": cannot be read");
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  // Empty fields are kept: "a;;b" gives three, and "a;" two. ParseStroke relies on this to reject
  // a stroke without points, while it passes over the empty fields between repeated blanks.
  for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    fields.push_back(text.substr(0, end));
  }
  fields.push_back(text);
  return fields;
}

std::u16string ParseText(std::string_view field) {
  auto text = DecodeUtf8(field);
  if (!text) throw InkError("the text is not UTF-8");
  return std::move(*text);
}

bool ParseCoordinate(std::string_view field, int& value) {
  const char* const end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  // Requiring the whole field to be used rejects "12a", and the second half of "1,2,3", which is
  // "2,3". A number too large for int comes back as an error.
  return error == std::errc() && stop == end && value >= 0 && value <= kMaxPenCoordinate;
}

PenPoint ParsePoint(std::string_view field) {
  const size_t comma = field.find(',');
  PenPoint point;
  if (comma == field.npos || !ParseCoordinate(field.substr(0, comma), point.x) ||
      !ParseCoordinate(field.substr(comma + 1), point.y)) {
    throw InkError("\"" + std::string(field) + "\" is not x,y in whole numbers from 0 to " +
                   std::to_string(kMaxPenCoordinate));
  }
  return point;
}

PenStroke ParseStroke(std::string_view text) {
  PenStroke stroke;
  for (const std::string_view field : Split(text, ' ')) {
    if (!field.empty()) stroke.push_back(ParsePoint(field));
  }
  if (stroke.empty()) throw InkError("a stroke has no points");
  return stroke;
}

LabelledInk ParseSample(std::string_view line) {
  const size_t tab = line.find('\t');
  if (tab == line.npos) throw InkError("no tab follows the label");
  if (tab == 0) throw InkError("the label is empty");

  LabelledInk sample{.label = ParseText(line.substr(0, tab))};
  for (const std::string_view field : Split(line.substr(tab + 1), ';')) {
    sample.strokes.push_back(ParseStroke(field));
  }
  return sample;
}

}  // namespace

std::vector<LabelledInk> ReadInk(std::istream& in, std::string_view fileName) {
  std::vector<LabelledInk> samples;
  ForEachLine(in, fileName, [&](std::string_view line) { samples.push_back(ParseSample(line)); });
  return samples;
}

std::vector<LabelledInk> ReadInkFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return ReadInk(in, path.string());
}

std::string FormatInk(const LabelledInk& sample) {
  const std::string label = EncodeUtf8(sample.label);
  std::string line = label + '\t';
  for (const PenStroke& stroke : sample.strokes) {
    // Compares addresses, not values, since a later stroke may equal the first.
    if (&stroke != &sample.strokes.front()) line += ';';
    for (const PenPoint& point : stroke) {
      if (&point != &stroke.front()) line += ' ';
      line += std::to_string(point.x) + ',' + std::to_string(point.y);
    }
  }
  // The separators are looked for first, because a label with a tab would be cut short and one
  // with a line feed would end the line early. A label such as "# a" would be skipped as a
  // comment. ParseSample itself throws for an empty label, a sample without strokes or a
  // coordinate out of range.
  if (label.find_first_of("\t\n") != label.npos || IsSkipped(line) || ParseSample(line) != sample) {
    throw InkError("\"" + label + "\" cannot be a label");
  }
  return line;
}

void WriteInkFile(const std::filesystem::path& path, std::span<const LabelledInk> samples) {
  // All lines are formatted before the file is opened, so a sample that cannot be written leaves
  // an existing file as it was.
  std::string text;
  for (const LabelledInk& sample : samples) text += FormatInk(sample) + '\n';

  std::ofstream out(path, std::ios::binary);
  out << text;
  // Closing flushes the buffer, so a failure there shows in the test that follows.
  out.close();
  if (!out) throw InkError(path.string() + ": cannot be written");
}

std::vector<std::u16string> ReadWordList(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::u16string> words;
  ForEachLine(in, path.string(), [&](std::string_view line) { words.push_back(ParseText(line)); });
  return words;
}

}  // namespace orla::tools
