# Shared by the e2e scripts that run the game and read its summary line.
#
#   frostpick_checked_run(<out_var> <err_var> <arg>...)
# Runs ${FROSTPICK} with the arguments; fails the test, naming them, on a non-zero exit or an "[error]"
# line; sets <out_var> to the stripped standard output (the summary line) and <err_var> to the log.
function(frostpick_checked_run out_var err_var)
  execute_process(COMMAND ${FROSTPICK} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "frostpick ${ARGN} failed (${rc}): ${err}")
  endif()
  if(err MATCHES "\\[error\\]")
    string(REGEX MATCH "\\[error\\][^\n]*" first "${err}")
    message(FATAL_ERROR "frostpick ${ARGN} logged an error: ${first}")
  endif()
  string(STRIP "${out}" line)
  set(${out_var} "${line}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

#   frostpick_summary_get(<summary> <key>...)
# Sets a variable named after each key to that member of the summary line; fails the test naming the
# first member the summary lacks.
function(frostpick_summary_get summary)
  foreach(key ${ARGN})
    string(JSON value ERROR_VARIABLE missing GET "${summary}" ${key})
    if(missing)
      message(FATAL_ERROR "the summary has no \"${key}\": ${summary}")
    endif()
    set(${key} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()

#   frostpick_summary_without_timings(<out_var> <summary>)
# The summary without its frame timings, the members two runs of the same game may differ in.
function(frostpick_summary_without_timings out_var summary)
  string(REGEX REPLACE ",?\"(frame_us_(median|p99|max)|hitches)\":[^,}]*" "" line "${summary}")
  if(line MATCHES "frame_us|hitches")
    message(FATAL_ERROR "the frame timings could not be left out: ${line}")
  endif()
  set(${out_var} "${line}" PARENT_SCOPE)
endfunction()

#   frostpick_require(<condition>... BECAUSE <message>)
# Fails the test with the message unless the if() condition holds (variables by name, as in if()).
function(frostpick_require)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "BECAUSE" "")
  if(NOT (${arg_UNPARSED_ARGUMENTS}))
    message(FATAL_ERROR "${arg_BECAUSE}")
  endif()
endfunction()
