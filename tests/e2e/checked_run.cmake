# Shared by the headless e2e scripts: one run of the game that must succeed and log no error.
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
