// Reads each sample of an ink file, and prints its candidates and where each character lies.

#include <orla/recognition_text.h>

#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ink_file.h"

namespace {

constexpr char kUsage[] = R"(usage: recognize [<option>...] <database> <language code> <ink file>
  --mode <mode>           char, sline, mline (the default) or overlaid
  --type <type>           text (the default), email, url, number, phone ...
  --secondary <database>  an English database beside a Chinese, Japanese or Korean one)";

struct Options {
  std::string database, language, inkFile, mode, type, secondary;
};

Options ParseOptions(int argc, char** argv) {
  // The defaults double as the list of known option names. The loop below stops at the first
  // argument that is not a key here or that has nothing after it.
  std::map<std::string, std::string> named = {
      {"--mode", "mline"}, {"--type", "text"}, {"--secondary", ""}};
  int i = 1;
  // The lookup comes before the subscript, which would otherwise insert an unknown name. An option
  // given twice keeps its last value.
  for (; i + 1 < argc && named.contains(argv[i]); i += 2) named[argv[i]] = argv[i + 1];
  // Three arguments must be left over. With "--mode char db en_US ink" argc is 6 and i ends at 3,
  // which fits; an unknown option in front leaves i at 1 and five arguments, so the usage is
  // thrown.
  if (argc - i != 3) throw std::runtime_error(kUsage);
  return {argv[i],         argv[i + 1],     argv[i + 2],
          named["--mode"], named["--type"], named["--secondary"]};
}

void Check(int code, const std::string& action) {
  if (code != 0) throw std::runtime_error("cannot " + action + ": error " + std::to_string(code));
}

// In UTF-8, and on one line. The engine's characters are one code unit each.
std::string Quoted(const unsigned short* units, unsigned length) {
  // The bytes are built by hand for one, two or three byte forms. For 0xE9 the shift gives 3 and
  // the low six bits 0x29, hence the bytes 0xC3 0xA9.
  std::string text;
  for (unsigned i = 0; i < length; ++i) {
    const int unit = units[i];
    if (unit == '\n') {
      text += "\\n";
    } else if (unit < 0x80) {
      text += char(unit);
    } else if (unit < 0x800) {
      text += {char(0xC0 | unit >> 6), char(0x80 | (unit & 0x3F))};
    } else {
      text +=
          {char(0xE0 | unit >> 12), char(0x80 | (unit >> 6 & 0x3F)), char(0x80 | (unit & 0x3F))};
    }
  }
  return '"' + text + '"';
}

void PrintCandidates(const OrlaRecognitionText& recognizer) {
  std::cout << "  read   ";
  for (int i = 0; i < recognizer.GetResultCount(); ++i) {
    std::cout << ' ' << Quoted(recognizer.GetResultString(i), recognizer.GetResultLength(i));
  }
  std::cout << '\n';
}

// Each character of the best candidate, from its first stroke.point to its last.
void PrintRanges(OrlaRecognitionText& recognizer) {
  // The engine sets these to parallel arrays with one entry for each character. If count stays 0,
  // the loop reads none of them.
  int *startStroke, *startPoint, *endStroke, *endPoint;
  int count = 0;
  recognizer.GetCharResultInfo(nullptr, &startStroke, &startPoint, &endStroke, &endPoint, &count);
  std::cout << "  ranges ";
  for (int i = 0; i < count; ++i) {
    if (startStroke[i] < 0) continue;  // a space or a line break
    // The index i counts code units of candidate 0 as well as array entries, so the pointer plus i
    // with length 1 is the character itself. One that runs from stroke 0, point 0 to stroke 1,
    // point 5 prints as 0.0-1.5.
    std::cout << ' ' << Quoted(recognizer.GetResultString(0) + i, 1) << ' ' << startStroke[i] << '.'
              << startPoint[i] << '-' << endStroke[i] << '.' << endPoint[i];
  }
  std::cout << '\n';
}

void Run(const Options& options) {
  OrlaRecognitionText recognizer;
  Check(recognizer.Initialize(), "initialize");
  // An option that was not given is an empty string, which has to become null here, not a path.
  const char* secondary = options.secondary.empty() ? nullptr : options.secondary.c_str();
  Check(recognizer.SetLanguage(options.database.c_str(), secondary, options.language.c_str()),
        "select " + options.language + " with " + options.database);
  if (!recognizer.SetRecogMode(options.mode.c_str())) {
    throw std::runtime_error(options.language + " has no mode " + options.mode);
  }
  recognizer.SetRecogType(options.type.c_str());
  // The results are read as soon as Recognize returns, and no listener is set that could report a
  // later end.
  recognizer.SetAsyncMode(false);

  for (const Sample& sample : ReadInkFile(options.inkFile)) {
    // Strokes add up in the recognizer, so without this a sample would be read together with those
    // before it.
    recognizer.RemoveAllStrokes();
    for (const Stroke& stroke : sample.strokes) {
      recognizer.AddStroke(stroke.x.data(), stroke.y.data(), static_cast<int>(stroke.x.size()));
    }
    std::cout << "  written \"" << sample.label << "\"\n";
    // A sample that fails is reported and the next one still runs, unlike a failure in the set-up
    // above, which throws and ends the program.
    if (const int code = recognizer.Recognize(); code != 0) {
      std::cout << "  no result: error " << code << '\n';
    } else {
      PrintCandidates(recognizer);
      PrintRanges(recognizer);
    }
    std::cout << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Run(ParseOptions(argc, argv));
    return 0;
  } catch (const std::runtime_error& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
