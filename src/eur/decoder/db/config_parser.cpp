/*
 * Turns configuration text into the values of registered variables, and prints those values back.
 * The text is cut into lines, a KeyTable keeps the trimmed entries, and ParseConfigFile then walks
 * the registered options and assigns those whose key is present. Options must therefore be
 * registered before anything is parsed, and a variable without an entry keeps the value it had.
 * Numbers are read digit by digit here, which keeps the process locale out of it.
 */
#include "eur/decoder/db/config_parser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>

#include "core/point_file.h"
#include "core/text.h"

namespace HWR {

namespace {

constexpr int kMaxKeys = 256;
constexpr size_t kMaxKeyLength = 32;
constexpr size_t kMaxValueLength = 256;
constexpr size_t kMaxFileLine = 1023;
constexpr size_t kDumpedValueWidth = 20;

// Each Take function removes what it finds from the front of the text.
bool TakeOneOf(std::string_view& text, std::string_view characters) {
  if (text.empty() || characters.find(text.front()) == std::string_view::npos) return false;
  text.remove_prefix(1);
  return true;
}

int TakeSign(std::string_view& text) {
  if (TakeOneOf(text, "-")) return -1;
  TakeOneOf(text, "+");
  return 1;
}

// Appends the digits to `number` and returns how many there were. A value's 256 cannot overflow it.
int TakeDigits(std::string_view& text, double& number) {
  // The caller's number is continued, not restarted, which lets LeadingFloat run the digits on
  // both sides of the point together.
  int count = 0;
  for (; !text.empty() && IsAsciiDigit(text.front()); text.remove_prefix(1), ++count) {
    number = number * 10 + (text.front() - '0');
  }
  return count;
}

// The number that the text begins with, else 0.
double LeadingInteger(std::string_view text) {
  const int sign = TakeSign(text);
  double number = 0;
  TakeDigits(text, number);
  return sign * number;
}

bool StartsWithWord(std::string_view text, std::string_view lowerCase) {
  return std::ranges::equal(text.substr(0, lowerCase.size()), lowerCase,
                            [](char a, char b) { return ToAsciiLower(a) == b; });
}

float LeadingFloat(std::string_view text) {
  using Limits = std::numeric_limits<float>;
  const auto sign = static_cast<float>(TakeSign(text));
  // The sign is already gone, so "-inf" gives negative infinity. Only the beginning has to match,
  // and such values do reach the variable; Options::AreUsable is what turns them down.
  if (StartsWithWord(text, "inf")) return sign * Limits::infinity();
  if (StartsWithWord(text, "nan")) return Limits::quiet_NaN();

  double digits = 0;
  const int wholeDigits = TakeDigits(text, digits);
  const int decimals = TakeOneOf(text, ".") ? TakeDigits(text, digits) : 0;
  // Leaving here keeps a zero with a huge exponent from becoming 0 times infinity, which is not a
  // number. "-0" keeps its sign, while text without digits gives plain 0.
  if (digits == 0) return wholeDigits + decimals > 0 ? sign * 0 : 0;

  // The digits were read as one whole number, so each decimal lowers the exponent by one: "1.5e3"
  // has digits 15 and exponent 3 - 1 = 2, which makes 1500.
  const double exponent = (TakeOneOf(text, "eE") ? LeadingInteger(text) : 0) - decimals;
  const double power = std::pow(10.0, std::abs(exponent));
  // Dividing by a positive power is more exact than multiplying by a negative one, since 0.1 has
  // no exact binary form: "0.5" is 5 / 10.
  const double value = exponent < 0 ? digits / power : digits * power;
  return sign * static_cast<float>(value);
}

// Reading stops at the first character that is not a digit, so "12.7" gives 12 and "3e2" gives 3.
template <std::integral T>
void Assign(T* variable, std::string_view value) {
  *variable = SaturatingCast<T>(LeadingInteger(value));
}
template <std::floating_point T>
void Assign(T* variable, std::string_view value) {
  *variable = LeadingFloat(value);
}
// Only the first letter counts: "True" and "t" set it, and everything else, "1" included, clears
// it.
void Assign(bool* variable, std::string_view value) { *variable = TakeOneOf(value, "Tt"); }
void Assign(decoder::TextVariable variable, std::string_view value) {
  if (variable.buffer.empty()) return;
  // One place is held back for the terminating zero, and an empty buffer has returned already, so
  // the subtraction cannot wrap.
  const size_t room = variable.buffer.size() - 1;
  const std::string text = variable.isDirectory ? Utils::MakeupDir(value) : std::string(value);
  variable.buffer[text.copy(variable.buffer.data(), room)] = '\0';
}

template <typename T>
std::string Show(T* variable) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  // The plus sign promotes an int8_t to int, which would otherwise be printed as a character.
  text << +*variable;
  return text.str();
}
std::string Show(bool* variable) { return *variable ? "T" : "F"; }
std::string Show(decoder::TextVariable variable) {
  return {variable.buffer.begin(), std::ranges::find(variable.buffer, '\0')};
}

std::string PaddedTo(size_t width, std::string text) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

}  // namespace

std::string_view Utils::Trim(std::string_view text) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 letters
  // would be trimmed as blanks.
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Utils::MakeupDir(std::string_view path) {
  std::string directory(path);
  std::ranges::replace(directory, '\\', '/');
  if (!directory.ends_with('/')) directory += '/';
  return directory;
}

void Utils::SavePlt(const char* path, InkView points, bool newFile, std::string_view label) {
  if (!WritePointFile(path, points, newFile, label))
    std::fprintf(stderr, "open %s failed!\n", path);
}

void decoder::KeyTable::AddLine(std::string_view line) {
  // The comment goes first, so an equals sign behind "#" does not count and a value cannot contain
  // "#". The first equals sign left splits the line; later ones belong to the value.
  line = line.substr(0, line.find('#'));
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = Utils::Trim(line.substr(0, equals));
  const std::string_view value = Utils::Trim(line.substr(equals + 1)).substr(0, kMaxValueLength);
  if (key.empty() || value.empty()) return;

  // A known key is looked up before the limit is checked, so it can still be given a new value
  // when the table is full.
  if (const auto known = values_.find(key); known != values_.end()) {
    known->second = value;
  } else if (placesUsed_ < kMaxKeys) {
    ++placesUsed_;  // even by a key that is too long to keep
    if (key.size() <= kMaxKeyLength) values_.emplace(key, value);
  }
}

const std::string* decoder::KeyTable::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

void ConfigParser::Register(std::string_view name, Variable variable,
                            std::string_view description) {
  // A name may be registered more than once; every variable under it then receives the value.
  options_.emplace(name, Option{variable, description});
}

void ConfigParser::RegCfgInt32(std::string_view name, int32_t& variable, int32_t defaultValue,
                               std::string_view description) {
  variable = defaultValue;
  Register(name, &variable, description);
}

void ConfigParser::RegCfgFloat(std::string_view name, float& variable, float defaultValue,
                               std::string_view description) {
  variable = defaultValue;
  Register(name, &variable, description);
}

void ConfigParser::ParseConfigString(std::string_view text) const {
  decoder::KeyTable table;
  while (!text.empty()) {
    // A semicolon ends a comment as well: in "# x; A = 1" the second part is an entry.
    const std::string_view line = text.substr(0, text.find_first_of(";\n"));
    table.AddLine(line);
    // The last line may have no separator after it, and the minimum keeps the removal within the
    // text.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
  }
  ParseConfigFile(table);
}

int ConfigParser::OpenParseConfigFile(const char* path) const {
  const auto close = [](std::FILE* file) { std::fclose(file); };
  const std::unique_ptr<std::FILE, decltype(close)> file(path ? std::fopen(path, "r") : nullptr);
  // Nothing has been assigned at this point, so after a failure the variables still hold their
  // defaults.
  if (!file) return -1;

  decoder::KeyTable table;
  std::array<char, kMaxFileLine + 1> line;
  while (std::fgets(line.data(), line.size(), file.get())) table.AddLine(line.data());
  ParseConfigFile(table);
  return 0;
}

void ConfigParser::ParseConfigFile(const decoder::KeyTable& table) const {
  for (const auto& [name, option] : options_) {
    if (const std::string* value = table.Find(name)) {
      // The type held by the variant selects the Assign overload, so a new type in Variable needs
      // both an Assign and a Show.
      std::visit([value](auto variable) { Assign(variable, *value); }, option.variable);
    }
  }
}

void ConfigParser::DumpConfig(std::FILE* stream, bool withDescriptions) const {
  // The longest name is found first, so that the equals signs line up in the output.
  size_t nameWidth = 0;
  for (const auto& [name, option] : options_) nameWidth = std::max(nameWidth, name.size());

  for (const auto& [name, option] : options_) {
    std::string value = std::visit([](auto variable) { return Show(variable); }, option.variable);
    if (withDescriptions) {
      value = PaddedTo(kDumpedValueWidth, value) + " #" + std::string(option.description);
    }
    std::fprintf(stream ? stream : stderr, "%s = %s\n",
                 PaddedTo(nameWidth, std::string(name)).c_str(), value.c_str());
  }
}

}  // namespace HWR
