# The demo window (under xvfb-run) for a few frames writes --screenshot: a PNG of the window's size,
# not one flat colour, with the title text drawn inside its panel at the top-left. The picture is the
# "Demo" scene built in code (ordinary components: camera, light, primitives, particles, world and
# screen labels) drawn through the scene extraction, so the test does not depend on the game's content.
include(${CMAKE_CURRENT_LIST_DIR}/xvfb_run.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/png_region.cmake)
xvfb_skip_if_unavailable()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(shot ${WORK_DIR}/window.png)
xvfb_window_run(line PROGRAM ${FROSTPICK_DEMO} SCREENSHOT ${shot} ARGS --frames 20 --fixed-dt --data-dir ${WORK_DIR}/data)
string(JSON width GET "${line}" width)
string(JSON height GET "${line}" height)
string(JSON frames GET "${line}" frames)
if(NOT frames EQUAL 20)
  message(FATAL_ERROR "expected 20 frames, got ${frames}: ${line}")
endif()

# The demo's title panel: 20 px from the left and top, 440 x 96, dark, with white text.
png_region(${shot} 20 20 440 96 probe)
png_expect_window_picture("${probe}" ${width} ${height})
string(JSON bright GET "${probe}" region_bright)
string(JSON dark GET "${probe}" region_dark)
if(bright LESS 1500 OR dark LESS 20000)
  message(FATAL_ERROR "no title text on its panel (bright ${bright}, dark ${dark} of 42240 pixels): ${probe}")
endif()
message("window screenshot ${probe}")
