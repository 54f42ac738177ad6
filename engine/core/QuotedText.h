#pragma once
// Text from a file or a player, as an error message shows it: in double
// quotes, at most `maxChars` characters (then "..." after the closing quote),
// with quotes, backslashes and control characters escaped as JSON writes them
// and every byte that is not UTF-8 as \xNN. A message stays one short line of
// sound UTF-8 whatever the text holds.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::string quotedText(std::string_view text, std::size_t maxChars = 80);

}  // namespace engine
