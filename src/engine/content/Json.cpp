#include "engine/content/Json.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Assets.h"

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
    size_t errorPos = 0;

private:
    struct Frame {
        Value v;
        std::string key;  // the key this container goes under in its parent
    };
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
    bool Open(Value v) {
        if (static_cast<int>(stack_.size()) >= maxDepth_) {
            error = "nesting deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        stack_.push_back({std::move(v), std::move(key_)});
        return true;
    }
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

bool ParseJson(std::string_view text, Value& out, std::string& err, const JsonLimits& lim) {
    if (text.size() > lim.maxBytes) {
        err = "larger than " + std::to_string(lim.maxBytes) + " bytes";
        return false;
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
        err = b.errorPos ? "bad JSON at " + LineCol(text, b.errorPos - 1) + ": " + b.error
                         : "bad JSON: " + (b.error.empty() ? std::string("cannot parse") : b.error);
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
