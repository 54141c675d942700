# The fridge's credit for time away, through the program's wall clock (--clock-offset):
# 1. a game played until the fridge stands is saved and quit;
# 2. restarted "ten minutes later", the fridge holds min(capacity, stock + 10 a second × 600 s and the
#    few real seconds between the runs) — with every level this scene reaches, its capacity;
# 3. a game saved with the clock a day ahead and restarted at the right time loses no ice (and the
#    restart's save stamps the present again, so a later restart credits as usual).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(data ${WORK_DIR}/data)

include(${CMAKE_CURRENT_LIST_DIR}/checked_run.cmake)
function(frostpick_run out_var)
  frostpick_checked_run(line log --headless --fixed-dt --scene Game ${ARGN} --data-dir ${data})
  set(${out_var} "${line}" PARENT_SCOPE)
  set(${out_var}_log "${log}" PARENT_SCOPE)
endfunction()

# The autoplayer's first minutes: the fridge is built early. Stopped by frames, so the fridge's stock
# at the quit is whatever production left.
frostpick_run(played --autoplay --seconds 200 --reset-progress)
message("played: ${played}")
frostpick_summary_get("${played}" fridge_stock fridge_capacity fridge_level)
set(capacity ${fridge_capacity})
frostpick_require(NOT (capacity EQUAL 0) BECAUSE "no fridge in the play scene: ${played}")
frostpick_require(fridge_level LESS_EQUAL 5 BECAUSE "the check below needs 6000 ice to pass the capacity; level ${fridge_level} holds more")

frostpick_run(later --frames 1 --clock-offset 600)
message("ten minutes later: ${later}")
frostpick_summary_get("${later}" fridge_stock)
# stock + 10 × (600 + a few seconds) passes every capacity up to level 5.
frostpick_require(fridge_stock EQUAL capacity BECAUSE "after ten minutes away the fridge should be full (${capacity}), holds ${fridge_stock}")

# Saved a day ahead...
frostpick_run(ahead --frames 1 --clock-offset 86400)
frostpick_summary_get("${ahead}" fridge_stock)
set(stock_ahead ${fridge_stock})
# ...and restarted at the right time: the clock went back a day, nothing is taken.
frostpick_run(back --frames 1)
message("clock set back: ${back}")
frostpick_summary_get("${back}" fridge_stock)
frostpick_require(fridge_stock EQUAL stock_ahead BECAUSE "the fridge held ${stock_ahead} when saved a day ahead and ${fridge_stock} after the clock went back")
frostpick_require(back_log MATCHES "the clock was set back" BECAUSE "no warning about the clock set back: ${back_log}")
