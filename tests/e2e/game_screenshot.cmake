# The game in a window: eight seconds of autoplay in the play scene (started from "Entry") under
# xvfb-run write --screenshot. Fixed frames make it the same game and the same picture on a fast
# machine and on a loaded one, so what it shows cannot drift with the load. The picture must be the
# window's size and more than one colour, show the ground, the ice and the avatar's colours where the
# follow camera puts them, and the HUD's text on its panel at the top-left.
include(${CMAKE_CURRENT_LIST_DIR}/xvfb_run.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/png_region.cmake)
xvfb_skip_if_unavailable()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(shot ${WORK_DIR}/game.png)
xvfb_window_run(line PROGRAM ${FROSTPICK} SCREENSHOT ${shot}
                ARGS --autoplay --fixed-dt --frames 480 --window-size 1280x720 --data-dir ${WORK_DIR}/data)
string(JSON width GET "${line}" width)
string(JSON height GET "${line}" height)

png_region(${shot} 0 0 ${width} ${height} whole)
png_expect_window_picture("${whole}" ${width} ${height})
string(JSON ground GET "${whole}" region_ground)
string(JSON ice GET "${whole}" region_ice)
math(EXPR fifth "${width} * ${height} / 5")
if(ground LESS fifth)
  message(FATAL_ERROR "too little ground colour (${ground} pixels): ${whole}")
endif()
if(ice LESS 2000)
  message(FATAL_ERROR "too little ice colour (${ice} pixels): ${whole}")
endif()

# The camera follows the avatar, leaning toward the next site when that is what brings it in, so the
# avatar stands in the middle two thirds across and below the top quarter (the sites are up there).
math(EXPR cx "${width} / 6")
math(EXPR cy "${height} / 4")
math(EXPR cw "${width} * 2 / 3")
math(EXPR ch "${height} * 3 / 4 - 1")
png_region(${shot} ${cx} ${cy} ${cw} ${ch} middle)
string(JSON avatar GET "${middle}" region_avatar)
if(avatar LESS 150)
  message(FATAL_ERROR "no avatar colour where the follow camera keeps it (${avatar} pixels): ${middle}")
endif()

# The HUD: two dark panels at the top-left with the ice and gold counts in light text. The panels are
# opaque enough to stay in the dark class over white snow, so what lies behind them cannot fail this.
png_region(${shot} 20 20 250 130 hud)
string(JSON bright GET "${hud}" region_bright)
string(JSON dark GET "${hud}" region_dark)
if(bright LESS 150 OR dark LESS 4000)
  message(FATAL_ERROR "no HUD text on its panels (bright ${bright}, dark ${dark}): ${hud}")
endif()
message("game screenshot: ${line}\n  whole ${whole}\n  middle ${middle}\n  hud ${hud}")
