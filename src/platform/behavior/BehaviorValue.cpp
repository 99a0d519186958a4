/*
 * Turns literal text into typed values, and names types for messages. ParseLiteral picks a reader
 * by the wanted kind; the number readers trim blanks, accept a leading plus and demand that the
 * whole text be used. Nothing here keeps state between calls, and a refused literal comes back as
 * nullopt with the reason in the caller's error string.
 */
#include "platform/behavior/BehaviorValue.h"

#include <charconv>
#include <cstdlib>
#include <cxxabi.h>

namespace ff {

namespace {

std::string Demangled(const std::type_index& t) {
    int status = 0;
    char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && name) ? name : t.name();
    // The demangler hands over a malloc'd buffer, so it is freed here once its text is copied;
    // free accepts the null of a failed call.
    std::free(name);
    // "ff::Entity" reads better as "Entity" in a log line.
    if (out.rfind("ff::", 0) == 0) out.erase(0, 4);
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    // from_chars takes a minus sign but no plus, so "+2.5" loses its plus first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Stopping early counts as failure: "2.5" reads 2, leaves ".5" and is refused. A number too
    // large for int is refused through ec.
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string ValueType::Name() const {
    switch (kind) {
        case ValueKind::None: return "untyped";
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::String: return "string";
        case ValueKind::Vec2: return "Vec2";
        case ValueKind::Handle: return "Ref<" + Demangled(handle) + ">";
    }
    return "?";
}

BehaviorValue ValueType::Default() const {
    switch (kind) {
        case ValueKind::None: return std::monostate{};
        case ValueKind::Bool: return false;
        case ValueKind::Int: return 0;
        case ValueKind::Float: return 0.f;
        case ValueKind::String: return std::string();
        case ValueKind::Vec2: return Vec2{};
        // The empty handle still carries its object type, so TypeOfValue on this default gives
        // back the same ValueType.
        case ValueKind::Handle: return ObjectHandle{handle, {}};
    }
    return std::monostate{};
}

ValueType TypeOfValue(const BehaviorValue& v) {
    // The case numbers follow the order of alternatives in BehaviorValue, so reordering the
    // variant means renumbering them; index 0, the monostate, comes out untyped.
    switch (v.index()) {
        case 1: return {ValueKind::Bool, typeid(void)};
        case 2: return {ValueKind::Int, typeid(void)};
        case 3: return {ValueKind::Float, typeid(void)};
        case 4: return {ValueKind::String, typeid(void)};
        case 5: return {ValueKind::Vec2, typeid(void)};
        case 6: return {ValueKind::Handle, std::get<ObjectHandle>(v).type};
        default: return {};
    }
}

std::optional<BehaviorValue> ParseLiteral(std::string_view text, const ValueType& type, std::string& error) {
    switch (type.kind) {
        case ValueKind::Bool: {
            std::string_view t = Trim(text);
            if (t == "true" || t == "True" || t == "1") return BehaviorValue(true);
            if (t == "false" || t == "False" || t == "0") return BehaviorValue(false);
            error = "\"" + std::string(text) + "\" is not a bool (true or false)";
            return std::nullopt;
        }
        case ValueKind::Int: {
            int v = 0;
            if (ParseInt(text, v)) return BehaviorValue(v);
            error = "\"" + std::string(text) + "\" is not an int";
            return std::nullopt;
        }
        case ValueKind::Float: {
            float v = 0;
            if (ParseFloat(text, v)) return BehaviorValue(v);
            error = "\"" + std::string(text) + "\" is not a float";
            return std::nullopt;
        }
        // Text is kept exactly as given, blanks included, and cannot fail.
        case ValueKind::String: return BehaviorValue(std::string(text));
        case ValueKind::Vec2: {
            // "x;y" as the tree editors write it; "x,y" is accepted too.
            size_t cut = text.find_first_of(";,");
            // The first separator splits the text and y must use up the rest: "1;2" gives x 1 and
            // y 2, while "1;2;3" fails on the leftover ";3".
            Vec2 v;
            if (cut != std::string_view::npos && ParseFloat(text.substr(0, cut), v.x) &&
                ParseFloat(text.substr(cut + 1), v.y))
                return BehaviorValue(v);
            error = "\"" + std::string(text) + "\" is not a Vec2 (x;y)";
            return std::nullopt;
        }
        case ValueKind::Handle:
            error = "a " + type.Name() + " has no literal form; bind it to a {variable}";
            return std::nullopt;
        case ValueKind::None: break;
    }
    error = "untyped value";
    return std::nullopt;
}

}  // namespace ff
