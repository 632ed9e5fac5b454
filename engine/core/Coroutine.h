#pragma once
// The coroutine library types under their standard names. An older libc++ (the WebAssembly
// toolchain's) has only the coroutines TS header; its types are the same ones under
// std::experimental, which is also where that compiler looks for coroutine_traits.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
