# The HUD keeps to the top-left corner whatever the window's shape: a tall and a wide window each get
# a few frames of the play scene under xvfb-run, and the corner of each screenshot must show the dark
# panels with the light ice and gold text on them (laid out for 16:9 and left there, they would sit
# off-screen in the tall window and float in from the corner in the wide one).
include(${CMAKE_CURRENT_LIST_DIR}/xvfb_run.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/png_region.cmake)
xvfb_skip_if_unavailable()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# Per window: its size, then two rectangles (left top width height, pixels) worked out from the HUD's
# layout (the ice panel at (20,20) reference units, 250x60, its swatch at (32,32), 36x36) and the
# scale, the shorter side over 720: inside the ice swatch, and a band along the bottom of the ice
# panel under its text. Both lie where the sixteen-to-nine layout would show the world instead.
set(cases "720x900;37;37;26;26;31;73;226;4" "1600x600;31;31;22;22;26;61;188;4")
set(index 0)
list(LENGTH cases count)
while(index LESS count)
  list(GET cases ${index} size)
  math(EXPR index "${index} + 1")
  list(SUBLIST cases ${index} 8 r)
  math(EXPR index "${index} + 8")
  list(GET r 0 sx)
  list(GET r 1 sy)
  list(GET r 2 sw)
  list(GET r 3 sh)
  list(GET r 4 bx)
  list(GET r 5 by)
  list(GET r 6 bw)
  list(GET r 7 bh)
  set(shot ${WORK_DIR}/hud-${size}.png)
  xvfb_window_run(line PROGRAM ${FROSTPICK} SCREENSHOT ${shot} SCREEN 1600x1000
                  ARGS --scene Game --window-size ${size} --frames 20 --fixed-dt --data-dir ${WORK_DIR}/data)
  string(JSON width GET "${line}" width)
  string(JSON height GET "${line}" height)
  if(NOT "${width}x${height}" STREQUAL size)
    message(FATAL_ERROR "asked for a ${size} window, the run reports ${width}x${height}: ${line}")
  endif()
  png_region(${shot} ${sx} ${sy} ${sw} ${sh} swatch)
  png_region(${shot} ${bx} ${by} ${bw} ${bh} band)
  string(JSON ice GET "${swatch}" region_ice)
  string(JSON swatch_px GET "${swatch}" region)
  string(JSON dark GET "${band}" region_dark)
  string(JSON band_px GET "${band}" region)
  math(EXPR ice_pct "100 * ${ice} / ${swatch_px}")
  math(EXPR dark_pct "100 * ${dark} / ${band_px}")
  if(ice_pct LESS 80 OR dark_pct LESS 80)
    message(FATAL_ERROR "the HUD is not in the top-left corner at ${size}: swatch ${ice_pct}% ice colour, "
                        "panel band ${dark_pct}% dark\n  swatch ${swatch}\n  band ${band}")
  endif()
  message("${size}: swatch ${ice_pct}% ice, panel band ${dark_pct}% dark")
endwhile()
