#pragma once
// Writing a document's values into its labels: the Chinese twin of a value
// is shown instead of the English one while the device language is Chinese.

#include <string>

#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace desk {
void ShowValue(const eng::Ref<eng::Text>& label, const std::string& value);
void ShowValue(const eng::Ref<eng::Text>& label, const std::string& value,
               const std::string& chinese);
}  // namespace desk
