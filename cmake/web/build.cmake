# The browser build: the engine, the game and the page. No tests, benchmarks or desktop window here
# (tests/web drives the page in a browser); the C++ library gaps of emscripten 3.1.6 are filled by
# cmake/web/compat.
include(${CMAKE_CURRENT_LIST_DIR}/dependencies.cmake)
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
# The compatibility <coroutine> rests on the experimental one, which this clang calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The engine catches what content and behaviours throw (a bad record, a failing callback), as on the
# desktop: emscripten leaves catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Optimised across the whole program at the link: code no path reaches goes, whichever file holds it
# (a twentieth of the page's program). The libraries from scripts/web-deps are linked as they are.
add_compile_options(-flto)
add_link_options(-flto)
add_subdirectory(engine)
add_subdirectory(game)
add_subdirectory(app/web)
