# The browser build's dependencies under the names the desktop build gives them, so the engine's and
# the game's CMake files link them the same way. The compiled libraries come from scripts/web-deps
# (FROSTPICK_WEB_DEPS); OpenAL and WebGL2 are emscripten's own, and the browser window
# (engine/gl/web) needs neither GLFW nor a GL loader.
set(FROSTPICK_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "What scripts/web-deps built")
if(NOT EXISTS "${FROSTPICK_WEB_DEPS}/stamp")
  message(FATAL_ERROR "No web libraries in ${FROSTPICK_WEB_DEPS}: run scripts/web-deps (scripts/web does)")
endif()
set(web_include "${FROSTPICK_WEB_DEPS}/include")
set(web_lib "${FROSTPICK_WEB_DEPS}/lib")

function(frostpick_web_target name)
  cmake_parse_arguments(arg "" "" "INCLUDE;LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${arg_INCLUDE}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDE}")
  if(arg_LIBS)
    set_property(TARGET ${name} PROPERTY INTERFACE_LINK_LIBRARIES ${arg_LIBS})
  endif()
  if(arg_DEFINES)
    set_property(TARGET ${name} PROPERTY INTERFACE_COMPILE_DEFINITIONS ${arg_DEFINES})
  endif()
  if(arg_OPTIONS)
    set_property(TARGET ${name} PROPERTY INTERFACE_LINK_OPTIONS ${arg_OPTIONS})
  endif()
endfunction()

# Header-only here: fmt and spdlog as headers (Debian's spdlog is configured for an external fmt).
frostpick_web_target(fmt::fmt INCLUDE "${web_include}" DEFINES FMT_HEADER_ONLY)
frostpick_web_target(spdlog::spdlog INCLUDE "${web_include}" LIBS fmt::fmt)
frostpick_web_target(glm::glm INCLUDE "${web_include}")
frostpick_web_target(nlohmann_json::nlohmann_json INCLUDE "${web_include}")
frostpick_web_target(Threads::Threads)
frostpick_web_target(SQLite::SQLite3 INCLUDE "${web_include}/sqlite" LIBS "${web_lib}/libsqlite3.a")
frostpick_web_target(PkgConfig::BULLET INCLUDE "${web_include}/bullet"
                     LIBS "${web_lib}/libBulletDynamics.a" "${web_lib}/libBulletCollision.a" "${web_lib}/libLinearMath.a")
frostpick_web_target(PkgConfig::BOX2D INCLUDE "${web_include}/box2d" LIBS "${web_lib}/libbox2d.a")
frostpick_web_target(PkgConfig::IMGUI INCLUDE "${web_include}/imgui" LIBS "${web_lib}/libimgui.a")
frostpick_web_target(PkgConfig::STB INCLUDE "${web_include}/stb" LIBS "${web_lib}/libstb.a")
frostpick_web_target(PkgConfig::OPENAL OPTIONS "-lopenal")
frostpick_web_target(PkgConfig::GLFW)
frostpick_web_target(PkgConfig::EPOXY)
