#pragma once
/// What an older standard library (the web toolchain's libc++) lacks of C++20, given the standard
/// names so the game's code reads the same everywhere. The web build includes this header in
/// every file; elsewhere it adds nothing.
#include <bit>
#include <cstring>
#include <type_traits>

#include "platform/core/FloatCharConv.h"

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
}  // namespace std
#endif
