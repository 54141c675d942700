# The internal-include check must refuse the probe that includes engine internals (naming each of its
# offending includes) and accept the one that includes API headers only.
#   cmake -DCHECK=<internal_includes.cmake> -DPROBES=<probe folder> -P internal_includes_selftest.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DROOTS=${PROBES}/rejected -P ${CHECK}
                RESULT_VARIABLE rejected_result OUTPUT_VARIABLE rejected_out ERROR_VARIABLE rejected_out)
if(rejected_result EQUAL 0)
  message(FATAL_ERROR "the check accepted a file that includes engine internals:\n${rejected_out}")
endif()
foreach(expected "engine/physics/internal/bullet_heap.h" "engine/gl/internal/font_atlas.h"
                 "engine/data/internal/scene_file.h")
  string(FIND "${rejected_out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not name ${expected}:\n${rejected_out}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -DROOTS=${PROBES}/accepted -P ${CHECK}
                RESULT_VARIABLE accepted_result OUTPUT_VARIABLE accepted_out ERROR_VARIABLE accepted_out)
if(NOT accepted_result EQUAL 0)
  message(FATAL_ERROR "the check refused a file that includes API headers only:\n${accepted_out}")
endif()
