#pragma once
// <regex> behind a guard: g++ 12 reports a false "may be used uninitialized" inside libstdc++'s regex
// compiler when it is inlined into sanitizer builds (-O1 -fsanitize=...), which -Werror turns fatal.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#else
#include <regex>
#endif
