#pragma once
/// C++20 coroutines, whatever the standard library: <coroutine>, or, where the library is older
/// (the web build's), its <experimental/coroutine>, whose names are brought into std so the
/// game's code reads the same everywhere.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
