// Reads "KEY = value" lines, with "#" comments, into registered variables. Malformed lines and
// unknown keys are passed over in silence, and nothing depends on the process locale.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/ink.h"

namespace HWR {

class Utils {
 public:
  // Without the blanks and control characters at both ends.
  static std::string_view Trim(std::string_view text);
  // With forward slashes, and one at the end.
  static std::string MakeupDir(std::string_view path);
  // Writes a record of a point file; a failure is told on the standard error stream.
  static void SavePlt(const char* path, InkView points, bool newFile, std::string_view label);
};

namespace decoder {

// The entries of one text. Of a repeated key the last value counts.
class KeyTable {
 public:
  void AddLine(std::string_view line);
  const std::string* Find(std::string_view key) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
  int placesUsed_ = 0;
};

// A value is cut to fit the buffer with its terminating zero.
struct TextVariable {
  std::span<char> buffer;
  bool isDirectory = false;
};

}  // namespace decoder

// The variables, and the texts that name and describe them, must outlive the parser.
class ConfigParser {
 public:
  using Variable =
      std::variant<int32_t*, int16_t*, int8_t*, float*, double*, bool*, decoder::TextVariable>;

  // The variable's present value is its default.
  void Register(std::string_view name, Variable variable, std::string_view description);
  // These write the default into the variable at once.
  void RegCfgInt32(std::string_view name, int32_t& variable, int32_t defaultValue,
                   std::string_view description);
  void RegCfgFloat(std::string_view name, float& variable, float defaultValue,
                   std::string_view description);

  // Here a semicolon also ends a line.
  void ParseConfigString(std::string_view text) const;
  // 0, or -1 when the file cannot be opened.
  int OpenParseConfigFile(const char* path) const;
  void ParseConfigFile(const decoder::KeyTable& table) const;

  // A line for each option, by name; to the standard error stream when `stream` is null.
  void DumpConfig(std::FILE* stream, bool withDescriptions) const;

 private:
  struct Option {
    Variable variable;
    std::string_view description;
  };

  std::multimap<std::string_view, Option> options_;
};

}  // namespace HWR
