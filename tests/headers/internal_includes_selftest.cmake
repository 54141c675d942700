# The internal-include check must refuse the probes that reach engine internals (naming each internal
# header, and the chain of includes when a header passes one on) and accept the one that includes API
# headers only.
#   cmake -DCHECK=<scripts/check-internal-includes> -DPROBES=<probe folder, from the repository> -P internal_includes_selftest.cmake
execute_process(COMMAND ${CHECK} ${PROBES}/rejected
                RESULT_VARIABLE rejected_result OUTPUT_VARIABLE rejected_out ERROR_VARIABLE rejected_out)
if(rejected_result EQUAL 0)
  message(FATAL_ERROR "the check accepted a file that includes engine internals:\n${rejected_out}")
endif()
foreach(expected "reaches_inside.cpp: reaches engine/physics/internal/bullet_heap.h"
                 "reaches_inside.cpp: reaches engine/gl/internal/font_atlas.h"
                 "reaches_inside.cpp: reaches engine/data/internal/scene_file.h"
                 "through_a_header.cpp: reaches engine/tween/internal/tween_manager.h"
                 "through ${PROBES}/rejected/passes_internals_on.h -> engine/tween/internal/tween_manager.h")
  string(FIND "${rejected_out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not say \"${expected}\":\n${rejected_out}")
  endif()
endforeach()
execute_process(COMMAND ${CHECK} ${PROBES}/accepted
                RESULT_VARIABLE accepted_result OUTPUT_VARIABLE accepted_out ERROR_VARIABLE accepted_out)
if(NOT accepted_result EQUAL 0)
  message(FATAL_ERROR "the check refused a file that includes API headers only:\n${accepted_out}")
endif()
