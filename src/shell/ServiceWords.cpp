#include "shell/ServiceWords.h"

#include "shell/Language.h"
#include "shell/Words.h"

namespace shell {

// The services' words are the table's "service." entries; "%s" stands where
// the seconds go.
std::string ServiceWord(std::string_view english) {
    for (const auto& [id, entry] : Words::Game().entries())
        if (id.starts_with("service.") && entry.texts[0] == english)
            return Word(id).value_or(std::string(english));
    return std::string(english);
}

}  // namespace shell
