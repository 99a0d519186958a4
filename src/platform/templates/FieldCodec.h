#pragma once
/// How a field type is read from and written to template JSON. `FieldCodec<T>` has
///     static bool Read(const Json& value, T& out, FieldReader& r);   // false after r.Fail(...)
///     static Json Write(const T& value, FieldWriter& w);
/// Built in: bool, integers (int, uint32_t, ... range-checked), float, double, std::string, enums (an integer, or the enumerator's name
/// when the enum is registered with names), Vec2 ([x, y] or {"x", "y"}), Vec2i (the same with
/// integers), Color ("#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] floats 0..1), Rect ([x, y, w, h] or
/// {"x", "y", "w", "h"}), std::vector<T>, std::array<T, N> (exactly N values), registered records
/// (an object of their fields), Ref<Entity> and Ref<SomeComponent> (a path of child names, see
/// FieldReader::ReadRef) and TemplateRef (TemplateRef.h). Another type gets a codec by a
/// specialisation of FieldCodec in its own header.
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/FieldWriter.h"

namespace ff {

/// The fallback: integers of any width (range-checked), enums and registered records. Anything
/// else needs a specialisation.
template <class T>
struct FieldCodec {
    static_assert(std::is_integral_v<T> || std::is_enum_v<T> || std::is_class_v<T>,
                  "no FieldCodec for this type: specialise FieldCodec<T>");

    static bool Read(const Json& j, T& out, FieldReader& r) {
        if constexpr (std::is_integral_v<T>) {
            using L = std::numeric_limits<T>;
            if (j.is_number_float()) {
                // 3.0 is written by some tools for 3.
                double d = j.get<double>();
                if (d != std::floor(d)) return r.Fail("expected an integer");
                if (d < double(L::min()) || d > double(L::max())) return r.Fail("integer out of range");
                out = T(d);
                return true;
            }
            if (!j.is_number_integer()) return r.Fail("expected an integer");
            if (j.is_number_unsigned()) {
                if (j.get<unsigned long long>() > static_cast<unsigned long long>(L::max()))
                    return r.Fail("integer out of range");
            } else {
                long long v = j.get<long long>();
                if (v < 0 && !L::is_signed) return r.Fail("integer out of range");
                if (L::is_signed && (v < static_cast<long long>(L::min()) || v > static_cast<long long>(L::max())))
                    return r.Fail("integer out of range");
                if (!L::is_signed && static_cast<unsigned long long>(v) > static_cast<unsigned long long>(L::max()))
                    return r.Fail("integer out of range");
            }
            out = j.get<T>();
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            long long v = 0;
            if (!r.ReadEnum(j, v, typeid(T))) return false;
            out = static_cast<T>(v);
            return true;
        } else {
            return r.ReadRecord(j, &out, typeid(T));
        }
    }
    static Json Write(const T& v, FieldWriter& w) {
        if constexpr (std::is_integral_v<T>)
            return v;
        else if constexpr (std::is_enum_v<T>)
            return w.WriteEnum(static_cast<long long>(v), typeid(T));
        else
            return w.WriteRecord(&v, typeid(T));
    }
};

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, FieldReader& r) {
        if (!j.is_boolean()) return r.Fail("expected true or false");
        out = j.get<bool>();
        return true;
    }
    static Json Write(bool v, FieldWriter&) { return v; }
};

template <>
struct FieldCodec<float> {
    static bool Read(const Json& j, float& out, FieldReader& r) {
        if (!j.is_number()) return r.Fail("expected a number");
        // A double beyond the float range has no float value (converting it is undefined).
        double d = j.get<double>();
        if (std::fabs(d) > double(std::numeric_limits<float>::max())) return r.Fail("number out of the float range");
        out = float(d);
        return true;
    }
    static Json Write(float v, FieldWriter&) { return v; }
};

template <>
struct FieldCodec<double> {
    static bool Read(const Json& j, double& out, FieldReader& r) {
        if (!j.is_number()) return r.Fail("expected a number");
        out = j.get<double>();
        return true;
    }
    static Json Write(double v, FieldWriter&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, FieldReader& r) {
        if (!j.is_string()) return r.Fail("expected a string");
        out = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, FieldWriter&) { return v; }
};

namespace detail {
/// Reads numbered parts from [a, b, ...] or {"k0": a, "k1": b, ...}; all parts required.
template <class N, size_t K>
bool ReadParts(const Json& j, const std::array<const char*, K>& keys, std::array<N, K>& out, FieldReader& r,
               const char* expected) {
    auto part = [&](const Json& v, N& dst) -> bool {
        if constexpr (std::is_integral_v<N>) {
            if (!v.is_number_integer()) return false;
            if (v.is_number_unsigned() ? v.template get<unsigned long long>() > (unsigned long long)std::numeric_limits<N>::max()
                                       : (v.template get<long long>() < (long long)std::numeric_limits<N>::min() ||
                                          v.template get<long long>() > (long long)std::numeric_limits<N>::max()))
                return false;
        } else {
            if (!v.is_number()) return false;
            if (std::fabs(v.template get<double>()) > double(std::numeric_limits<N>::max())) return false;
        }
        dst = v.template get<N>();
        return true;
    };
    if (j.is_array()) {
        if (j.size() != K) return r.Fail(expected);
        for (size_t i = 0; i < K; ++i) {
            auto s = r.At(i);
            if (!part(j[i], out[i])) return r.Fail(std::is_integral_v<N> ? "expected an integer" : "expected a number");
        }
        return true;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (auto* k : keys) known = known || it.key() == k;
            if (!known) {
                auto s = r.At(it.key());
                return r.Fail("unknown key");
            }
        }
        for (size_t i = 0; i < K; ++i) {
            auto found = j.find(keys[i]);
            if (found == j.end()) return r.Fail(std::string("missing \"") + keys[i] + "\"");
            auto s = r.At(std::string_view(keys[i]));
            if (!part(*found, out[i])) return r.Fail(std::is_integral_v<N> ? "expected an integer" : "expected a number");
        }
        return true;
    }
    return r.Fail(expected);
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static bool Read(const Json& j, Vec2& out, FieldReader& r) {
        std::array<float, 2> p{};
        if (!detail::ReadParts<float, 2>(j, {"x", "y"}, p, r, "expected [x, y]")) return false;
        out = {p[0], p[1]};
        return true;
    }
    static Json Write(Vec2 v, FieldWriter&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec2i> {
    static bool Read(const Json& j, Vec2i& out, FieldReader& r) {
        std::array<int, 2> p{};
        if (!detail::ReadParts<int, 2>(j, {"x", "y"}, p, r, "expected [x, y] integers")) return false;
        out = {p[0], p[1]};
        return true;
    }
    static Json Write(Vec2i v, FieldWriter&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Rect> {
    static bool Read(const Json& j, Rect& out, FieldReader& r) {
        std::array<float, 4> p{};
        if (!detail::ReadParts<float, 4>(j, {"x", "y", "w", "h"}, p, r, "expected [x, y, w, h]")) return false;
        out = {p[0], p[1], p[2], p[3]};
        return true;
    }
    static Json Write(const Rect& v, FieldWriter&) { return Json::array({v.x, v.y, v.w, v.h}); }
};

template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, FieldReader& r);
    /// Floats, so a clone keeps the exact colour.
    static Json Write(const Color& v, FieldWriter&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
    static bool Read(const Json& j, std::vector<T, A>& out, FieldReader& r) {
        if (!j.is_array()) return r.Fail("expected an array");
        std::vector<T, A> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            auto s = r.At(i);
            T item{};
            if (!FieldCodec<T>::Read(j[i], item, r)) return false;
            items[i] = std::move(item);
        }
        out = std::move(items);
        return true;
    }
    static Json Write(const std::vector<T, A>& v, FieldWriter& w) {
        Json a = Json::array();
        for (const auto& item : v) a.push_back(FieldCodec<T>::Write(item, w));
        return a;
    }
};

/// std::vector<bool> hands out proxies, so it gets its own reader.
template <class A>
struct FieldCodec<std::vector<bool, A>> {
    static bool Read(const Json& j, std::vector<bool, A>& out, FieldReader& r) {
        if (!j.is_array()) return r.Fail("expected an array");
        std::vector<bool, A> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            auto s = r.At(i);
            bool b = false;
            if (!FieldCodec<bool>::Read(j[i], b, r)) return false;
            items[i] = b;
        }
        out = std::move(items);
        return true;
    }
    static Json Write(const std::vector<bool, A>& v, FieldWriter&) {
        Json a = Json::array();
        for (bool b : v) a.push_back(b);
        return a;
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static bool Read(const Json& j, std::array<T, N>& out, FieldReader& r) {
        if (!j.is_array() || j.size() != N) return r.Fail("expected an array of " + std::to_string(N));
        for (size_t i = 0; i < N; ++i) {
            auto s = r.At(i);
            if (!FieldCodec<T>::Read(j[i], out[i], r)) return false;
        }
        return true;
    }
    static Json Write(const std::array<T, N>& v, FieldWriter& w) {
        Json a = Json::array();
        for (const auto& item : v) a.push_back(FieldCodec<T>::Write(item, w));
        return a;
    }
};

/// A reference to an entity or a component of the same template (or, in a clone, to anything).
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& out, FieldReader& r) {
        Object* target = nullptr;
        if (!r.ReadRef(j, target)) return false;
        if (!target) {
            out = nullptr;
            return true;
        }
        if constexpr (std::is_same_v<T, Entity>) {
            auto* e = dynamic_cast<Entity*>(target);
            if (!e) return r.Fail("the reference is not an entity");
            out = e;
        } else {
            T* c = nullptr;
            if (auto* e = dynamic_cast<Entity*>(target))
                c = e->GetComponent<T>();
            else
                c = dynamic_cast<T*>(target);
            if (!c) {
                std::string where = j.is_string() ? " on \"" + j.get<std::string>() + "\"" : std::string();
                return r.Fail("no " + r.TypeName(typeid(T)) + where);
            }
            out = c;
        }
        return true;
    }
    static Json Write(const Ref<T>& v, FieldWriter& w) {
        T* t = v.get();
        return w.WriteRef(t ? static_cast<Object*>(t) : nullptr);
    }
};

}  // namespace ff
