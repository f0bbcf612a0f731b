#pragma once
// What the distribution channel says about itself: texts under the keys of
// ChannelInfoKey (ServiceCommands.h). A missing key reads as off or empty.

#include <map>
#include <string>
#include <string_view>

namespace eng {

struct ChannelInfo {
    std::map<std::string, std::string, std::less<>> values;

    [[nodiscard]] bool Flag(std::string_view key) const {
        const std::string& v = Text(key);
        return v == "1" || v == "true" || v == "yes";
    }
    [[nodiscard]] const std::string& Text(std::string_view key) const {
        static const std::string none;
        auto it = values.find(key);
        return it == values.end() ? none : it->second;
    }
};

}  // namespace eng
