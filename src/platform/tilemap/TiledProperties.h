#pragma once
/// Custom properties of a Tiled map, layer, tileset tile or object, kept as text by name with
/// Tiled's type name beside each ("string", "int", "float", "bool", "color", "file", "object").
/// Class-typed properties are flattened: member "speed" of property "move" is "move.speed".
/// The typed getters fall back to `fallback` when the property is missing or does not parse.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace ff {

class TiledProperties {
public:
    struct Value {
        std::string text;
        std::string type = "string";
        bool operator==(const Value&) const = default;
    };

    void Set(std::string name, std::string text, std::string type = "string") {
        values_[std::move(name)] = {std::move(text), std::move(type)};
    }
    bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
    bool Empty() const { return values_.empty(); }
    size_t Size() const { return values_.size(); }

    const std::string& GetString(std::string_view name, const std::string& fallback = Empty_()) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0.f) const;
    bool GetBool(std::string_view name, bool fallback = false) const;
    /// Tiled writes colours as "#AARRGGBB" (or "#RRGGBB").
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    /// Tiled's type name of the property, empty when missing.
    std::string_view TypeOf(std::string_view name) const;

    const std::map<std::string, Value, std::less<>>& values() const { return values_; }
    std::map<std::string, Value, std::less<>>& values() { return values_; }
    bool operator==(const TiledProperties&) const = default;

private:
    static const std::string& Empty_();
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace ff
