/*
 * Reads labelled ink from a text file, one sample to a line. ReadInkFile skips comments and empty
 * lines and hands the rest to ParseSample, which splits off the label and passes each stroke to
 * ParseStroke. A malformed point makes both return nothing, and the reader throws with the line
 * number.
 */
#include "ink_file.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

std::optional<Stroke> ParseStroke(const std::string& text) {
  Stroke stroke;
  std::istringstream points(text);
  for (std::string point; points >> point;) {
    std::istringstream in(point);
    int x = 0;
    int y = 0;
    // The eof check demands that y ends the point: "12,7" passes, "12,7a" does not.
    if (!(in >> x && in.get() == ',' && in >> y && in.eof())) return std::nullopt;
    stroke.x.push_back(x);
    stroke.y.push_back(y);
  }
  if (stroke.x.empty()) return std::nullopt;
  return stroke;
}

std::optional<Sample> ParseSample(const std::string& line) {
  Sample sample;
  // With the added ';' a line that already ends in one yields an empty last stroke and is refused.
  std::istringstream in(line + ';');
  std::getline(in, sample.label, '\t');
  for (std::string text; std::getline(in, text, ';');) {
    const auto stroke = ParseStroke(text);
    if (!stroke) return std::nullopt;
    sample.strokes.push_back(*stroke);
  }
  if (sample.label.empty() || sample.strokes.empty()) return std::nullopt;
  return sample;
}

}  // namespace

std::vector<Sample> ReadInkFile(const std::string& path) {
  std::vector<Sample> samples;
  std::ifstream in(path);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.ends_with('\r')) line.pop_back();
    // A "#" followed by a tab is not a comment but a sample labelled "#".
    if (line.empty() || line == "#" || line.starts_with("# ")) continue;
    const auto sample = ParseSample(line);
    if (!sample) {
      throw std::runtime_error(path + ":" + std::to_string(number) +
                               ": expected a label, a tab and strokes of x,y points");
    }
    samples.push_back(*sample);
  }
  // The loop also stops when the file could not be opened, but then without reaching its end. An
  // empty file gives no samples and no error.
  if (!in.eof()) throw std::runtime_error(path + ": cannot be read");
  return samples;
}
