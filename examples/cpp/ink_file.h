// Reads labelled ink, a sample a line: the label, a tab, then strokes separated by ";" and "x,y"
// points separated by blanks. Empty lines and those that begin with "# " are skipped.
#pragma once

#include <string>
#include <vector>

struct Stroke {
  std::vector<int> x;
  std::vector<int> y;
};

struct Sample {
  std::string label;
  std::vector<Stroke> strokes;
};

// Throws std::runtime_error, which names the file and the line.
std::vector<Sample> ReadInkFile(const std::string& path);
