#pragma once
// Writing a document's values into its labels: the Chinese twin of a value
// is shown instead of the English one while the device language is Chinese.
// A value that is a word rather than a name (a purpose, an occupation) is the
// table's "doc.value." entry of that English text, in the chosen language.

#include <string>

#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace desk {
void ShowValue(const eng::Ref<eng::Text>& label, const std::string& value);
void ShowValue(const eng::Ref<eng::Text>& label, const std::string& value,
               const std::string& chinese);
// The chosen language's word for `value`; the device's text before a
// language is chosen, or for a value the table does not know.
void ShowWord(const eng::Ref<eng::Text>& label, const std::string& value,
              const std::string& chinese);
}  // namespace desk
