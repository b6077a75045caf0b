// Files hold UTF-8 and the engine speaks UTF-16.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orla::tools {

// Nothing when the text is not well formed.
std::optional<std::u16string> DecodeUtf8(std::string_view text);

// Half a surrogate pair becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

}  // namespace orla::tools
