# Game and app code reach the engine through each module's API headers only; a module's internal/
# folder is the engine's own business and may change shape without notice. Fails, naming every file and
# include, when a source under one of ROOTS includes an engine internal header.
#
#   cmake -DROOTS="<dir>;<dir>" [-DSTAMP=<file>] -P internal_includes.cmake
#
# STAMP is touched on success, so the build runs the check again only when a source changes.
if(NOT ROOTS)
  message(FATAL_ERROR "internal_includes.cmake: ROOTS is not set")
endif()
set(found "")
foreach(root ${ROOTS})
  if(NOT IS_DIRECTORY "${root}")
    message(FATAL_ERROR "internal_includes.cmake: ${root} is not a folder")
  endif()
  file(GLOB_RECURSE sources "${root}/*.h" "${root}/*.hpp" "${root}/*.cpp" "${root}/*.cc" "${root}/*.inl")
  list(SORT sources)
  foreach(source ${sources})
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      if(line MATCHES "include[ \t]*[<\"]([^\">]*engine/[^\">]*internal/[^\">]*)[\">]")
        string(APPEND found "  ${source}: includes ${CMAKE_MATCH_1}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Engine internal headers included outside the engine (use the module's API "
                      "header instead, or move the name it needs into one):\n${found}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
