#pragma once
/// Reading one field of a stored JSON object without trusting it: the value must be there and
/// of the right kind and range, or the read says no (and the caller keeps its last good data).
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace ff {

/// `object[key]` as an int: false when it is missing, not a whole number or outside int.
inline bool IntField(const nlohmann::ordered_json& object, const char* key, int& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return false;
    const int64_t v = it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = int(v);
    return true;
}

}  // namespace ff
