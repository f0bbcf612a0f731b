#pragma once
// The words of the outside services' panels on the desktop (the advert, the
// rewarded video, a message box) in the player's language, by their English
// text. A text the table does not know, a message's own words among them,
// comes back as it is.

#include <string>
#include <string_view>

namespace shell {

[[nodiscard]] std::string ServiceWord(std::string_view english);

}  // namespace shell
