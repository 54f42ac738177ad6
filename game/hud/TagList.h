#pragma once
// A list of tags written as one field, separated by commas: "Enemy, StandingEnemy".

#include <string>
#include <string_view>
#include <vector>

namespace hud {

// The tags in order, blanks around each trimmed, empty entries dropped.
inline std::vector<std::string> splitTags(std::string_view list) {
    std::vector<std::string> tags;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view tag = list.substr(start, end - start);
        while (!tag.empty() && tag.front() == ' ') tag.remove_prefix(1);
        while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
        if (!tag.empty()) tags.emplace_back(tag);
        start = end + 1;
    }
    return tags;
}

}  // namespace hud
