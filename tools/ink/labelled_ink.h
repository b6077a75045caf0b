// The text format of labelled ink. It needs nothing but the standard library and utf8.cpp.
//
// A file is UTF-8 and holds a sample a line: the label, a tab, then strokes separated by ";" and
// "x,y" points separated by blanks. Coordinates are whole numbers, and y grows downward.
//
//   # Empty lines are skipped, and so are those that begin with "#" and a blank.
//   T<tab>0,0 64,0;32,0 32,100
#pragma once

#include <filesystem>
#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orla::tools {

// The engine keeps the next value for its marks.
inline constexpr int kMaxPenCoordinate = 65534;

struct PenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PenPoint&) const = default;
};

using PenStroke = std::vector<PenPoint>;

struct LabelledInk {
  std::u16string label;
  std::vector<PenStroke> strokes;
  bool operator==(const LabelledInk&) const = default;
};

// What the ink tools throw. For a bad line it reads "digits.ink:12: ...".
class InkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every sample has a label and at least one stroke, and every stroke at least one point.
std::vector<LabelledInk> ReadInk(std::istream& in, std::string_view fileName);
std::vector<LabelledInk> ReadInkFile(const std::filesystem::path& path);

// The sample's line, without its end. Throws for what could not be read back, such as a label of
// several lines.
std::string FormatInk(const LabelledInk& sample);
void WriteInkFile(const std::filesystem::path& path, std::span<const LabelledInk> samples);

// A word a line; empty lines and comments as above.
std::vector<std::u16string> ReadWordList(const std::filesystem::path& path);

}  // namespace orla::tools
