/*
 * Splits marked-up text into coloured runs in two passes. FindTags first lists the tags it can
 * read and pairs them, because an opening tag only counts once its closing tag is found. Parse
 * then walks the paired tags with a stack of colours, and Append gathers the text between them.
 * PlainText and Cache both get their runs from Parse.
 */
#include "engine/ui/TextMarkup.h"

#include <cctype>

#include "engine/core/Codec.h"

namespace eng {

namespace {

struct Named {
    const char* name;
    unsigned rgb;
};
constexpr Named kNamed[] = {
    {"red", 0xff0000},     {"green", 0x008000},     {"blue", 0x0000ff},     {"yellow", 0xffff00},
    {"white", 0xffffff},   {"black", 0x000000},     {"orange", 0xffa500},   {"grey", 0x808080},
    {"gray", 0x808080},    {"cyan", 0x00ffff},      {"aqua", 0x00ffff},     {"magenta", 0xff00ff},
    {"fuchsia", 0xff00ff}, {"purple", 0x800080},    {"brown", 0xa52a2a},    {"lime", 0x00ff00},
    {"navy", 0x000080},    {"teal", 0x008080},      {"silver", 0xc0c0c0},   {"maroon", 0x800000},
    {"olive", 0x808000},   {"lightblue", 0xadd8e6}, {"darkblue", 0x00008b},
};

// The casts matter: std::tolower is undefined for negative values, which a plain char can hold in
// non-ASCII text.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The caller must keep at within s, or the unsigned subtraction wraps round.
bool StartsWithNoCase(std::string_view s, size_t at, std::string_view prefix) {
    return s.size() - at >= prefix.size() && EqualNoCase(s.substr(at, prefix.size()), prefix);
}

// A tag's place in the source, brackets included. Parse skips a tag whose matched stays false,
// which leaves its characters in the text.
struct Tag {
    size_t pos;
    size_t len;
    bool open;
    Color color;
    bool matched = false;
};

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
constexpr size_t kMaxValue = 32;  // longer than any colour we read; stops runaway scans

// Quotes are dropped only as an equal pair, so "red" in quotes reads as red, while the length test
// keeps a lone quote from counting as both ends.
bool ReadColor(std::string_view value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#')
        return detail::ParseColorString(std::string(value), out);
    return TextMarkup::NamedColor(value, out);
}

// For <color=red>hi</color> this gives an opening tag at 0, 11 long, and a closing tag at 13, 8
// long.
std::vector<Tag> FindTags(std::string_view s) {
    std::vector<Tag> tags;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '<') continue;
        if (StartsWithNoCase(s, i, kClose)) {
            tags.push_back({i, kClose.size(), false, {}});
            // Stops on the tag's last character, as the loop's own step moves past it.
            i += kClose.size() - 1;
            continue;
        }
        if (!StartsWithNoCase(s, i, kOpen)) continue;
        size_t start = i + kOpen.size();
        size_t end = start;
        while (end < s.size() && end - start <= kMaxValue && s[end] != '>' && s[end] != '<') ++end;
        // Giving up here skips only the '<', so in <color=<color=red> the inner tag is still
        // found.
        if (end >= s.size() || s[end] != '>') continue;
        Color c;
        if (!ReadColor(s.substr(start, end - start), c)) continue;
        tags.push_back({i, end + 1 - i, true, c});
        i = end;
    }
    // Pair each closing tag with the innermost open one; whatever is left
    // over on either side stays as plain characters.
    std::vector<size_t> open;
    for (size_t k = 0; k < tags.size(); ++k) {
        if (tags[k].open) {
            open.push_back(k);
        } else if (!open.empty()) {
            tags[open.back()].matched = true;
            tags[k].matched = true;
            open.pop_back();
        }
    }
    return tags;
}

// Neighbours of equal colour are merged and empty pieces dropped, so tags that change nothing
// don't split a run.
void Append(std::vector<TextMarkup::Run>& runs, std::string_view text, Color c) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == c)
        runs.back().text.append(text);
    else
        runs.push_back({std::string(text), c});
}

}  // namespace

bool TextMarkup::NamedColor(std::string_view name, Color& out) {
    for (const Named& n : kNamed)
        if (EqualNoCase(name, n.name)) {
            // Each byte becomes a fraction of 255: orange, 0xffa500, gives about 1, 0.647 and 0,
            // with full alpha.
            out = {static_cast<float>((n.rgb >> 16) & 0xff) / 255.0f,
                   static_cast<float>((n.rgb >> 8) & 0xff) / 255.0f,
                   static_cast<float>(n.rgb & 0xff) / 255.0f, 1};
            return true;
        }
    return false;
}

// With a<color=red>b</color>c the runs are a in the base colour, b in red and c in the base colour
// again. The base stays at the bottom of the stack, since each matched closing tag pops only what
// its own opening tag pushed.
std::vector<TextMarkup::Run> TextMarkup::Parse(std::string_view s, Color base, bool markup) {
    std::vector<Run> runs;
    if (!markup) {
        Append(runs, s, base);
        return runs;
    }
    std::vector<Tag> tags = FindTags(s);
    std::vector<Color> stack{base};
    size_t at = 0;
    for (const Tag& t : tags) {
        if (!t.matched) continue;
        Append(runs, s.substr(at, t.pos - at), stack.back());
        if (t.open) {
            Color c = t.color;
            // Scaled by the base alpha, not the enclosing colour's, so nested tags don't fade
            // further with depth.
            c.a *= base.a;
            stack.push_back(c);
        } else {
            stack.pop_back();
        }
        at = t.pos + t.len;
    }
    Append(runs, s.substr(at), stack.back());
    return runs;
}

// The returned reference holds these runs until a call with a different text, base colour or
// markup setting replaces them. valid_ forces the first parse even when the arguments equal the
// cache's initial fields.
const std::vector<TextMarkup::Run>& TextMarkup::Cache::Get(const std::string& source, Color base,
                                                           bool markup) {
    if (!valid_ || markup_ != markup || !(base_ == base) || source_ != source) {
        runs_ = Parse(source, base, markup);
        source_ = source;
        base_ = base;
        markup_ = markup;
        valid_ = true;
    }
    return runs_;
}

std::string TextMarkup::PlainText(std::string_view source, bool markup) {
    std::string out;
    for (const Run& r : Parse(source, Color::White(), markup)) out += r.text;
    return out;
}

}  // namespace eng
