/*
 * Turns JSON text and files into Value trees, under a cap on size and on nesting. A file is
 * measured, read whole and handed to ParseJson, which first tries a hand-written reader that only
 * says yes or no. When that reader refuses, the same text goes through the nlohmann parser, whose
 * events fill a Value by way of a stack of open containers and which supplies the error message.
 * The two paths share their rules for depth, repeated keys, comments and numbers, so a change to
 * one needs the matching change in the other.
 */
#include "engine/content/Json.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Builds Values straight from the parser's events, so nesting depth is
// counted as it grows and no second tree is made.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Builder(int maxDepth) : maxDepth_(maxDepth) {}
    Value root;
    std::string error;

    bool null() override { return Put(Value()); }
    bool boolean(bool b) override { return Put(Value(b)); }
    bool number_integer(number_integer_t v) override { return Put(Value(static_cast<double>(v))); }
    bool number_unsigned(number_unsigned_t v) override {
        return Put(Value(static_cast<double>(v)));
    }
    bool number_float(number_float_t v, const string_t&) override { return Put(Value(v)); }
    bool string(string_t& s) override { return Put(Value(std::move(s))); }
    bool binary(binary_t&) override {
        error = "binary values are not JSON content";
        return false;
    }
    bool start_object(std::size_t) override { return Open(Value::MakeObject()); }
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Value::MakeArray()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t pos, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        errorPos = pos;
        // Keep the parser's reason, not its own prefix and position: we give
        // the line and column ourselves.
        error = ex.what();
        if (size_t col = error.find("column "); col != std::string::npos)
            if (size_t colon = error.find(": ", col); colon != std::string::npos)
                error = error.substr(colon + 2);
        return false;
    }
    // Counted from 1 by the parser; 0 means no position is known, as when this class itself
    // refuses a value.
    size_t errorPos = 0;

private:
    struct Frame {
        Value v;
        std::string key;  // the key this container goes under in its parent
    };
    // Gives a finished value its place: the root when no container is open, the end of the
    // innermost array, or the innermost object under the key last read. False stops the parse.
    bool Put(Value v) {
        if (stack_.empty()) {
            root = std::move(v);
            return true;
        }
        Value& top = stack_.back().v;
        if (top.IsArray()) {
            top.Push(std::move(v));
            return true;
        }
        // A key written twice would silently lose one of its values.
        if (top.Find(key_)) {
            error = "the key \"" + key_ + "\" appears twice in one object";
            return false;
        }
        top.AsObject().emplace_back(std::move(key_), std::move(v));
        return true;
    }
    // The depth is the number of containers already open, so with a limit of 64 the 65th nested
    // one is refused. FastReader counts the same way.
    bool Open(Value v) {
        if (static_cast<int>(stack_.size()) >= maxDepth_) {
            error = "nesting deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        // The container waits on the stack with its own key, since the keys read inside it
        // overwrite key_.
        stack_.push_back({std::move(v), std::move(key_)});
        return true;
    }
    // Restores the container's key and puts it in its parent like any other value. For {"a":[1]}
    // the array opens with "a" saved, takes 1, and on closing goes under "a" in the outer object.
    // A repeated key whose second value is a container is noticed only here.
    bool Close() {
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        key_ = std::move(f.key);
        return Put(std::move(f.v));
    }
    int maxDepth_;
    std::vector<Frame> stack_;
    std::string key_;
};

// The reader content loads go through: straight from the text into Values,
// strings copied in runs rather than a character at a time. It accepts
// exactly what the general parser above accepts, and gives up on anything
// else (bad syntax, a repeated key, too deep, a comment it can't skip): the
// general parser then reads the text again to say what is wrong and where.
class FastReader {
public:
    // Keeps pointers into the text, which has to outlive the reader.
    FastReader(std::string_view text, int maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    // One value with blanks and comments around it and nothing after: "1 2" stops at the 2 and is
    // refused.
    bool Read(Value& out) {
        if (!Skip() || !ReadValue(out, 0) || !Skip()) return false;
        return p_ == end_;
    }

private:
    // Whitespace and comments, as the general parser skips them.
    bool Skip() {
        if (p_<end_&& static_cast<unsigned char>(*p_)> ' ' && *p_ != '/') return true;
        for (;;) {
            while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
            if (p_ == end_ || *p_ != '/') return true;
            if (end_ - p_ < 2) return false;
            if (p_[1] == '/') {
                p_ += 2;
                while (p_ < end_ && *p_ != '\n' && *p_ != '\r') ++p_;
            } else if (p_[1] == '*') {
                p_ += 2;
                for (;;) {
                    if (end_ - p_ < 2) return false;
                    if (p_[0] == '*' && p_[1] == '/') break;
                    ++p_;
                }
                p_ += 2;
            } else {
                return false;
            }
        }
    }

    // Expects p_ on the value's first character, blanks already skipped; depth is the number of
    // containers around it.
    bool ReadValue(Value& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return ReadObject(out, depth);
            case '[':
                return ReadArray(out, depth);
            case '"': {
                std::string str;
                if (!ReadString(str)) return false;
                out = Value(std::move(str));
                return true;
            }
            case 't':
                // Only the letters are matched; in "truex" the x is left for the caller, which
                // finds no comma, bracket or end there and refuses.
                return Word("true", 4) && (out = Value(true), true);
            case 'f':
                return Word("false", 5) && (out = Value(false), true);
            case 'n':
                return Word("null", 4) && (out = Value(), true);
            default:
                // Whatever starts no other value ends up here, so a stray character, or the ']'
                // after a trailing comma, is refused as a number without digits.
                return ReadNumber(out);
        }
    }

    bool Word(const char* w, size_t n) {
        if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, w, n) != 0) return false;
        p_ += n;
        return true;
    }

    // Members and items are gathered on one stack each, shared by every
    // level, and moved into a vector of the exact size when their container
    // closes: no vector grows by doubling, value after value.
    bool ReadObject(Value& out, int depth) {
        // Depths 0 to maxDepth_ - 1 pass, the same limit as in Builder::Open; it also bounds the
        // recursion.
        if (depth >= maxDepth_) return false;
        ++p_;
        if (!Skip()) return false;
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            out = Value::MakeObject();
            return true;
        }
        // This object's members start here; those below belong to objects still open around it. A
        // nested object cuts the stack back to where it found it before it returns true, so from
        // base on there are only this object's own members.
        const size_t base = members_.size();
        for (;;) {
            // Reached after a comma as well, so {"a":1,} is refused: a '}' starts no key.
            if (p_ == end_ || *p_ != '"') return false;
            std::string key;
            if (!ReadString(key) || !Skip() || p_ == end_ || *p_ != ':') return false;
            ++p_;
            // Starting at base lets a nested object use a key its parent also has.
            for (size_t i = base; i < members_.size(); ++i)
                if (members_[i].first == key) return false;  // said by the general parser
            // Read into a local, not into a slot on the stack, because nested objects grow
            // members_ and may move its elements.
            Value v;
            if (!Skip() || !ReadValue(v, depth + 1) || !Skip() || p_ == end_) return false;
            members_.emplace_back(std::move(key), std::move(v));
            if (*p_ == '}') {
                ++p_;
                Value::Object o;
                o.reserve(members_.size() - base);
                for (size_t i = base; i < members_.size(); ++i) o.push_back(std::move(members_[i]));
                members_.resize(base);
                out = Value(std::move(o));
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            if (!Skip()) return false;
        }
    }

    bool ReadArray(Value& out, int depth) {
        if (depth >= maxDepth_) return false;
        ++p_;
        if (!Skip()) return false;
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            out = Value::MakeArray();
            return true;
        }
        // Works as in ReadObject: for [1,[2,3]] the outer base is 0 and the inner one 1, so
        // closing the inner array takes 2 and 3 and leaves the 1.
        const size_t base = items_.size();
        for (;;) {
            Value v;
            if (!ReadValue(v, depth + 1) || !Skip() || p_ == end_) return false;
            items_.push_back(std::move(v));
            if (*p_ == ']') {
                ++p_;
                Value::Array a(
                    std::make_move_iterator(items_.begin() + static_cast<ptrdiff_t>(base)),
                    std::make_move_iterator(items_.end()));
                items_.resize(base);
                out = Value(std::move(a));
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            if (!Skip()) return false;
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Reads four hex digits, "00e9" giving 233, and moves p_ only when all four are good.
    bool Hex4(unsigned& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(p_[i]);
            if (h < 0) return false;
            out = out * 16 + static_cast<unsigned>(h);
        }
        p_ += 4;
        return true;
    }
    // Expects a code point that is no surrogate, which ReadString sees to. 0xE9 takes two bytes:
    // 0xC0 | 3 is 0xC3, and 0x80 | 0x29 is 0xA9.
    static void PutUtf8(std::string& s, unsigned cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // One well-formed UTF-8 sequence of two to four bytes (no overlong forms,
    // no surrogates, nothing past U+10FFFF); false for anything else.
    bool SkipUtf8() {
        // b(0) needs p_ before the end; cont checks the bounds for the later bytes, so a sequence
        // cut off by the end of the text is refused.
        const auto b = [this](ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
        const auto cont = [&](ptrdiff_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
            return i < end_ - p_ && b(i) >= lo && b(i) <= hi;
        };
        const unsigned c = b(0);
        int n;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 2;
            if (!cont(1)) return false;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            // The second byte carries the extra limits: after 0xE0 a byte below 0xA0 would be
            // overlong, and after 0xED one above 0x9F would be a surrogate.
            const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            if (!cont(1, lo, hi) || !cont(2)) return false;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
            if (!cont(1, lo, hi) || !cont(2) || !cont(3)) return false;
        } else {
            return false;
        }
        p_ += n;
        return true;
    }

    // Expects p_ on the opening quote and leaves it after the closing one. Plain text is appended
    // a run at a time, each run ending at a quote, an escape, a raw control character or the end
    // of the text; the last two are refused.
    bool ReadString(std::string& out) {
        ++p_;  // the opening quote
        for (;;) {
            const char* run = p_;
            while (p_ < end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20) break;
                if (c < 0x80) {
                    ++p_;
                } else if (!SkipUtf8()) {
                    return false;
                }
            }
            out.append(run, static_cast<size_t>(p_ - run));
            if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x20) return false;
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            ++p_;  // the backslash
            if (p_ == end_) return false;
            const char e = *p_++;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned cp;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        unsigned lo;
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!Hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return false;
                    }
                    PutUtf8(out, cp);
                    break;
                }
                default:
                    return false;
            }
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }
    // Checks the form of the number while gathering its digits as an integer and a power of ten:
    // 12.5e3 becomes mantissa 125 and scale -1 + 3 = 2, so 125 * 100 = 12500. What can't be done
    // exactly that way is converted from the text again.
    bool ReadNumber(Value& out) {
        const char* start = p_;
        const bool negative = p_ < end_ && *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !Digit(*p_)) return false;
        // The digits as one integer while they fit in a double exactly, and
        // the power of ten they are scaled by.
        constexpr uint64_t kRoom = (uint64_t{1} << 53) / 10 - 1;  // one more digit stays below 2^53
        uint64_t mantissa = 0;
        int scale = 0;
        // Once a digit is turned down the mantissa stays above kRoom, so every later digit is
        // turned down too and none is taken out of place.
        auto take = [&](char c) {
            if (mantissa > kRoom) return false;
            mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
            return true;
        };
        bool exact = true;
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < end_ && Digit(*p_)) {
                if (!take(*p_)) {
                    // A digit without room still counts as a place, hence the higher scale, but
                    // the value is no longer exact.
                    exact = false;
                    ++scale;
                }
                ++p_;
            }
        }
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ < end_ && Digit(*p_)) {
                // A fraction digit with no room left changes the value only if it isn't zero.
                if (take(*p_))
                    --scale;
                else
                    exact = exact && *p_ == '0';
                ++p_;
            }
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            bool down = false;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) down = *p_++ == '-';
            if (p_ == end_ || !Digit(*p_)) return false;
            int e = 0;
            while (p_ < end_ && Digit(*p_)) {
                // Stops growing once past 99999, which keeps e within an int however many digits
                // follow.
                if (e < 100000) e = e * 10 + (*p_ - '0');
                ++p_;
            }
            scale += down ? -e : e;
        }
        double d = 0;
        // An integer below 2^53 scaled by at most 10^22 is one correctly
        // rounded operation on exact doubles: the same value a full
        // conversion gives. Anything else takes the full conversion.
        static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (exact && scale >= -22 && scale <= 22) {
            d = static_cast<double>(mantissa);
            // Negative powers of ten aren't exact in binary, so 0.1 is 1 / 10 and not 1 times a
            // rounded tenth.
            d = scale < 0 ? d / kPow10[-scale] : d * kPow10[scale];
            if (negative) d = -d;
        } else {
            // Starts from the sign again, so no negation is needed here. A result outside a
            // double's range, as for 1e400, is refused and left to the general parser.
            const auto r = std::from_chars(start, p_, d);
            if (r.ec != std::errc() || r.ptr != p_) return false;
        }
        // A whole number is read as an integer first: "-0" is plain zero.
        if (whole && d == 0) d = 0;
        out = Value(d);
        return true;
    }

    const char* p_;
    const char* end_;
    int maxDepth_;
    std::vector<Value::Member> members_;
    std::vector<Value> items_;
};

std::string LineCol(std::string_view text, size_t pos) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < pos && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

// The size is checked before anything is read. out is written only on success, so a caller keeps
// its old value when the text is bad.
bool ParseJson(std::string_view text, Value& out, std::string& err, const JsonLimits& lim) {
    if (text.size() > lim.maxBytes) {
        err = "larger than " + std::to_string(lim.maxBytes) + " bytes";
        return false;
    }
    {
        // Fills its own Value, so a half-read tree is thrown away when the reader gives up. That
        // is not yet an error: the parser below has the last word.
        FastReader fast(text, lim.maxDepth);
        Value v;
        if (fast.Read(v)) {
            out = std::move(v);
            return true;
        }
    }
    Builder b(lim.maxDepth);
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &b,
                                       nlohmann::json::input_format_t::json, true, true);
    } catch (const std::exception& e) {
        b.error = e.what();
    }
    if (!ok) {
        // The parser quotes what it read last, which may be a whole long string.
        const std::string why = Bounded(b.error, 600);
        // errorPos counts from 1 and LineCol from 0, hence the - 1.
        err = b.errorPos ? "bad JSON at " + LineCol(text, b.errorPos - 1) + ": " + why
                         : "bad JSON: " + (why.empty() ? std::string("cannot parse") : why);
        return false;
    }
    out = std::move(b.root);
    return true;
}

bool ReadContentJson(const std::string& relPath, Value& out, std::string& err,
                     const JsonLimits& lim) {
    std::string full = Assets::FullPath(relPath, err);
    if (full.empty()) return false;
    return ReadJsonFile(full, relPath, out, err, lim);
}

bool ReadJsonFile(const std::string& full, const std::string& relPath, Value& out, std::string& err,
                  const JsonLimits& lim) {
    // A folder opens like a file and tells a huge size; only plain files are content.
    std::error_code ec;
    std::ifstream f;
    // The overload with an error code doesn't throw; a missing file just leaves f closed and is
    // reported below.
    if (std::filesystem::is_regular_file(full, ec)) f.open(full, std::ios::binary);
    if (!f.is_open()) {
        err = relPath + ": cannot be read";
        return false;
    }
    f.seekg(0, std::ios::end);
    const std::streamoff end = f.tellg();
    if (end < 0) {
        err = relPath + ": cannot be read";
        return false;
    }
    const auto size = static_cast<size_t>(end);
    // Checked before the buffer is made, so a huge file costs no memory.
    if (size > lim.maxBytes) {
        err = relPath + ": larger than " + std::to_string(lim.maxBytes) + " bytes";
        return false;
    }
    f.seekg(0);
    std::string text(size, '\0');
    f.read(text.data(), static_cast<std::streamsize>(size));
    if (!f) {
        err = relPath + ": cannot be read";
        return false;
    }
    if (!ParseJson(text, out, err, lim)) {
        err = relPath + ": " + err;
        return false;
    }
    return true;
}

std::string DescribeValue(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return "null";
        case Value::Kind::Bool:
            return v.AsBool() ? "true" : "false";
        case Value::Kind::Number:
            return "the number " + v.Dump();
        case Value::Kind::String: {
            std::string s = v.AsString();
            // A string of up to 40 bytes is shown whole; a longer one keeps 37 and gets three
            // dots, 40 in all.
            if (s.size() > 40) s = s.substr(0, 37) + "...";
            return "the string \"" + s + "\"";
        }
        case Value::Kind::Array:
            return "an array of " + std::to_string(v.size());
        case Value::Kind::Object:
            return "an object";
    }
    return "?";
}

}  // namespace eng
