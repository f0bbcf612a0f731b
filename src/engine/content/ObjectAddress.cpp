/*
 * Reads the text addresses of objects, components and fields, cutting from left to right: the path
 * up to the first ':', the component's type, the member, then the steps inside its value. Each
 * form of address stops where its kind must end and refuses what follows. A failure comes back as
 * false with the reason in words.
 */
#include "engine/content/ObjectAddress.h"

#include <charconv>

namespace eng {

const char* const kObjectNameRule = "a non-empty string without '/', ':' or a NUL";

namespace {

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Component types, fields, methods and record members are named as in code.
bool IsIdentifier(std::string_view s) {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    for (char c : s)
        if (!IsNameChar(c)) return false;
    return true;
}

std::string Quoted(std::string_view s) {
    std::string q(1, '"');
    q.append(s);
    q += '"';
    return q;
}

bool ReadSteps(std::string_view rest, std::vector<AddressStep>& steps, std::string& why) {
    while (!rest.empty()) {
        if (rest[0] == '.') {
            // The search starts at 1 to pass over the step's own dot. In ".label[2]" it finds the
            // '[' at 6, so the name is the 5 characters from 1, and "[2]" is left for the next
            // turn.
            size_t end = rest.find_first_of(".[", 1);
            std::string_view name = rest.substr(1, end == std::string_view::npos ? end : end - 1);
            if (!IsIdentifier(name)) {
                why = name.empty() ? "a '.' with no member after it"
                                   : Quoted(name) + " is not a member's name";
                return false;
            }
            steps.push_back({std::string(name), 0});
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        } else if (rest[0] == '[') {
            size_t close = rest.find(']');
            if (close == std::string_view::npos) {
                why = "a '[' with no ']'";
                return false;
            }
            std::string_view digits = rest.substr(1, close - 1);
            size_t index = 0;
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // from_chars must use up everything between the brackets: "2x" stops early, "-1" is no
            // unsigned number, and one too big for size_t sets ec.
            if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size() ||
                digits[0] == '+') {
                why = Quoted(rest.substr(0, close + 1)) + " is not an index (a whole number)";
                return false;
            }
            // The empty member marks an index step; a named step can't be mistaken for one, as
            // IsIdentifier refuses an empty name.
            steps.push_back({std::string(), index});
            rest = rest.substr(close + 1);
        } else {
            why = "unexpected " + Quoted(rest) + " (parts of a value are .member or [i])";
            return false;
        }
    }
    return true;
}

}  // namespace

std::string AddressStep::Text() const {
    std::string t(1, IsIndex() ? '[' : '.');
    t += IsIndex() ? std::to_string(index) + ']' : member;
    return t;
}

// The length 3 is given so that the NUL counts among the characters searched for.
bool IsObjectName(std::string_view name) {
    return !name.empty() &&
           name.find_first_of(std::string_view("/:\0", 3)) == std::string_view::npos;
}

// For "Queue:Papers.spawnedPapers[0]" the path is "Queue", the component "Papers", the member
// "spawnedPapers", and "[0]" goes to ReadSteps. On failure out may hold the parts read so far, so
// use it only after true.
bool ParseAddress(std::string_view text, AddressForm form, ObjectAddress& out, std::string& why) {
    out = ObjectAddress();
    const size_t colon = text.find(':');
    // With no ':' the whole text is the path; its names aren't checked here.
    out.path = std::string(text.substr(0, colon));
    if (colon == std::string_view::npos) {
        if (form == AddressForm::Target) return true;
        why = "no ':' between the object's path and the component";
        return false;
    }
    std::string_view rest = text.substr(colon + 1);
    const size_t dot = rest.find_first_of(".[");
    std::string_view type = rest.substr(0, dot);
    if (!IsIdentifier(type)) {
        why = type.empty() ? "no component named after ':'"
                           : Quoted(type) + " is not a component type's name";
        return false;
    }
    out.component = std::string(type);
    if (dot == std::string_view::npos) {
        if (form == AddressForm::Target) return true;
        why = "no member named after the component";
        return false;
    }
    if (form == AddressForm::Target) {
        why = "an object or a component is named here, not " + Quoted(rest.substr(dot));
        return false;
    }
    // In "Booth:Desk[0]" an index comes where the member should be; steps are taken only inside a
    // member's value.
    if (rest[dot] != '.') {
        why = "no member named after the component";
        return false;
    }
    rest = rest.substr(dot + 1);
    const size_t cut = rest.find_first_of(".[");
    std::string_view member = rest.substr(0, cut);
    if (!IsIdentifier(member)) {
        why = member.empty() ? "no member named after the component"
                             : Quoted(member) + " is not a field's or method's name";
        return false;
    }
    out.member = std::string(member);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut);
    if (!rest.empty() && form == AddressForm::Member) {
        why = Quoted(rest) + " goes inside a value; name the whole " + out.member;
        return false;
    }
    return ReadSteps(rest, out.steps, why);
}

}  // namespace eng
