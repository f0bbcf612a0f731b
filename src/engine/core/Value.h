#pragma once
// A JSON-shaped value. Content files are parsed into it, component fields are
// read from and written to it, and the console prints it. Objects keep the
// order their members were written in, so a dump reads like the file.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class Value {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<Value>;
    using Member = std::pair<std::string, Value>;
    using Object = std::vector<Member>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int v) : data_(static_cast<double>(v)) {}
    Value(int64_t v) : data_(static_cast<double>(v)) {}
    Value(uint32_t v) : data_(static_cast<double>(v)) {}
    Value(float v) : data_(static_cast<double>(v)) {}
    Value(double v) : data_(v) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Object o) : data_(std::move(o)) {}

    static Value MakeArray() { return Value(Array{}); }
    static Value MakeObject() { return Value(Object{}); }

    [[nodiscard]] Kind kind() const { return static_cast<Kind>(data_.index()); }
    [[nodiscard]] bool IsNull() const { return kind() == Kind::Null; }
    [[nodiscard]] bool IsBool() const { return kind() == Kind::Bool; }
    [[nodiscard]] bool IsNumber() const { return kind() == Kind::Number; }
    [[nodiscard]] bool IsString() const { return kind() == Kind::String; }
    [[nodiscard]] bool IsArray() const { return kind() == Kind::Array; }
    [[nodiscard]] bool IsObject() const { return kind() == Kind::Object; }

    [[nodiscard]] bool AsBool() const { return std::get<bool>(data_); }
    [[nodiscard]] double AsNumber() const { return std::get<double>(data_); }
    [[nodiscard]] const std::string& AsString() const { return std::get<std::string>(data_); }
    [[nodiscard]] const Array& AsArray() const { return std::get<Array>(data_); }
    [[nodiscard]] Array& AsArray() { return std::get<Array>(data_); }
    [[nodiscard]] const Object& AsObject() const { return std::get<Object>(data_); }
    [[nodiscard]] Object& AsObject() { return std::get<Object>(data_); }

    // Member lookup on an object; null when absent or when this is not an object.
    [[nodiscard]] const Value* Find(std::string_view key) const;
    Value& Set(std::string key, Value v);  // adds or replaces a member
    void Push(Value v) { AsArray().push_back(std::move(v)); }
    [[nodiscard]] size_t size() const;

    // Compact JSON text.
    [[nodiscard]] std::string Dump() const;
    // What the console prints: strings bare, everything else as JSON.
    [[nodiscard]] std::string ToDisplay() const;

    static const char* KindName(Kind k);

    bool operator==(const Value& o) const { return data_ == o.data_; }

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> data_;
};

}  // namespace eng
