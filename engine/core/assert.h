#pragma once
// Our own invariants. Outside data (records, scene files, the store) never asserts: it is refused with a
// message instead. Active in every build but NDEBUG-only release builds without debug info.
#include <cstdio>
#include <cstdlib>

#if !defined(NDEBUG) || defined(ENGINE_ASSERTS)
#define ENGINE_ASSERT(cond, message)                                                             \
  do {                                                                                           \
    if (!(cond)) {                                                                               \
      std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, message); \
      std::abort();                                                                              \
    }                                                                                            \
  } while (0)
#else
#define ENGINE_ASSERT(cond, message) \
  do {                               \
    (void)sizeof(cond);              \
  } while (0)
#endif
