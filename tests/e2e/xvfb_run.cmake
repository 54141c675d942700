# Shared by the window tests: a run of a program in a window on a virtual X display (xvfb-run).
#
# xvfb_skip_if_unavailable()
#   Ends the test with "SKIPPED: <why>", which ctest reports as skipped, where xvfb-run is not installed
#   or cannot start an X server. A macro, so that its return() ends the calling test script.
# xvfb_window_run(<out_var> PROGRAM <file> SCREENSHOT <png> [SCREEN <WxH>] ARGS <arg>...)
#   Runs `<file> <arg>... --screenshot <png>` on a virtual screen of WxH (default 1280x720) and sets
#   <out_var> to the summary line it prints. Fails the test when the run fails, falls back to headless
#   or writes no screenshot.

macro(xvfb_skip_if_unavailable)
  _xvfb_find()
  if(XVFB_SKIP_REASON)
    message("SKIPPED: ${XVFB_SKIP_REASON}")
    return()
  endif()
endmacro()

function(_xvfb_find)
  set(reason "")
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    set(reason "xvfb-run is not installed, so no virtual X display can be started")
  else()
    execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" true
      RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      set(reason "no X server could be started (${err})")
    endif()
  endif()
  set(XVFB_SKIP_REASON "${reason}" PARENT_SCOPE)
endfunction()

function(xvfb_window_run out_var)
  cmake_parse_arguments(PARSE_ARGV 1 run "" "PROGRAM;SCREENSHOT;SCREEN" "ARGS")
  if(NOT run_SCREEN)
    set(run_SCREEN 1280x720)
  endif()
  find_program(XVFB_RUN xvfb-run REQUIRED)
  # An authority file of the run's own, beside its screenshot: xvfb-run then makes no temporary folder,
  # whose clean-up can fail on a loaded machine and replace the program's exit code with its own 5.
  execute_process(COMMAND ${XVFB_RUN} -a -f ${run_SCREENSHOT}.Xauthority -s "-screen 0 ${run_SCREEN}x24"
                          ${run_PROGRAM} ${run_ARGS}
                          --screenshot ${run_SCREENSHOT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  get_filename_component(program ${run_PROGRAM} NAME)
  list(JOIN run_ARGS " " args)
  set(run "${program} ${args}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "window run ${run} failed (${rc}): ${err}")
  endif()
  if(err MATCHES "running headless")
    message(FATAL_ERROR "an X server was there but ${program} fell back to headless: ${err}")
  endif()
  if(NOT EXISTS ${run_SCREENSHOT})
    message(FATAL_ERROR "window run ${run} wrote no screenshot at ${run_SCREENSHOT}: ${err}")
  endif()
  string(STRIP "${out}" line)
  set(${out_var} "${line}" PARENT_SCOPE)
endfunction()
