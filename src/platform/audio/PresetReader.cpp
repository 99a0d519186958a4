/*
 * Pulls typed values out of preset JSON while tracking the place being read. At pushes a key or
 * index onto the path and the returned Scope cuts it back when destroyed, so Where describes the
 * spot current at the moment of a fault. The getters return the fallback for an absent key and for
 * a bad value alike; only the bad value records an error, so callers need ok() to tell them apart.
 * Warnings are logged at once, while the error is just stored.
 */
#include "platform/audio/PresetReader.h"

#include <cmath>
#include <sstream>

#include "platform/core/Log.h"

namespace ff {

namespace {
std::string FormatNumber(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

std::string PresetReader::Where() const {
    std::string where = file_ + ": ";
    // At the top level the place is a bare "/"; with "layers" and "1" on the path it is
    // "/layers/1".
    if (path_.empty()) return where + "/";
    for (auto& p : path_) where += "/" + p;
    return where;
}

bool PresetReader::Fail(std::string_view message) {
    if (error_.empty()) error_ = Where() + ": " + std::string(message);
    return false;
}

void PresetReader::Warn(std::string_view message) {
    std::string line = Where() + ": " + std::string(message);
    Log::Warning(line);
    warnings_.push_back(std::move(line));
}

PresetReader::Scope PresetReader::At(std::string_view key) {
    // Taken before the push, so the Scope removes this entry and anything deeper. Scopes must end
    // in the reverse order of their creation.
    size_t depth = path_.size();
    path_.emplace_back(key);
    return Scope(*this, depth);
}

PresetReader::Scope PresetReader::At(size_t index) {
    size_t depth = path_.size();
    path_.push_back(std::to_string(index));
    return Scope(*this, depth);
}

double PresetReader::Number(const PresetJson& obj, const char* key, double fallback, double lo, double hi) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    // Named so that it lives until the return; a temporary would drop the key from the path before
    // Fail reads it.
    auto s = At(key);
    if (!it->is_number()) {
        Fail("expected a number");
        return fallback;
    }
    double v = it->get<double>();
    // NaN would slip through both comparisons, hence the separate finite test.
    if (!std::isfinite(v) || v < lo || v > hi) {
        Fail("must be between " + FormatNumber(lo) + " and " + FormatNumber(hi) + ", is " + FormatNumber(v));
        return fallback;
    }
    return v;
}

bool PresetReader::Bool(const PresetJson& obj, const char* key, bool fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) {
        auto s = At(key);
        Fail("expected true or false");
        return fallback;
    }
    return it->get<bool>();
}

std::string PresetReader::String(const PresetJson& obj, const char* key, std::string fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_string()) {
        auto s = At(key);
        Fail("expected a string");
        return fallback;
    }
    return it->get<std::string>();
}

void PresetReader::CheckKeys(const PresetJson& obj, std::initializer_list<std::string_view> known,
                             std::initializer_list<std::string_view> moreKnown) {
    // Passed over silently; reporting a wrong type is left to ExpectObject.
    if (!obj.is_object()) return;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string& k = it.key();
        if (!k.empty() && k[0] == '_') continue;
        bool found = false;
        for (auto name : known) found = found || name == k;
        for (auto name : moreKnown) found = found || name == k;
        if (!found) Warn("unknown key \"" + k + "\" ignored");
    }
}

bool PresetReader::ExpectObject(const PresetJson& value) {
    if (value.is_object()) return true;
    return Fail("expected an object");
}

}  // namespace ff
