# Shared by the window tests: finds xvfb-run and checks that it can start an X server. Leaves
# XVFB_SKIP_REASON empty when it can (then XVFB_RUN and XVFB_SCREEN are set), else says why not.
set(XVFB_SKIP_REASON "")
set(XVFB_SCREEN -s "-screen 0 1280x720x24")
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  set(XVFB_SKIP_REASON "xvfb-run is not installed, so no virtual X display can be started")
else()
  execute_process(COMMAND ${XVFB_RUN} -a ${XVFB_SCREEN} true RESULT_VARIABLE xvfb_rc OUTPUT_QUIET ERROR_VARIABLE xvfb_err)
  if(NOT xvfb_rc EQUAL 0)
    set(XVFB_SKIP_REASON "no X server could be started (${xvfb_err})")
  endif()
endif()
