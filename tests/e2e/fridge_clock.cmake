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
function(field out_var line key)
  string(JSON value ERROR_VARIABLE missing GET "${line}" ${key})
  if(missing)
    message(FATAL_ERROR "the summary has no \"${key}\": ${line}")
  endif()
  set(${out_var} ${value} PARENT_SCOPE)
endfunction()

# The autoplayer's first minutes: the fridge is built early. Stopped by frames, so the fridge's stock
# at the quit is whatever production left.
frostpick_run(played --autoplay --seconds 200 --reset-progress)
message("played: ${played}")
field(stock "${played}" fridge_stock)
field(capacity "${played}" fridge_capacity)
field(level "${played}" fridge_level)
if(capacity EQUAL 0)
  message(FATAL_ERROR "no fridge in the play scene: ${played}")
endif()
if(level GREATER 5)
  message(FATAL_ERROR "the check below needs 6000 ice to pass the capacity; level ${level} holds more")
endif()

frostpick_run(later --frames 1 --clock-offset 600)
message("ten minutes later: ${later}")
field(stock_later "${later}" fridge_stock)
# stock + 10 × (600 + a few seconds) passes every capacity up to level 5.
if(NOT stock_later EQUAL capacity)
  message(FATAL_ERROR "after ten minutes away the fridge should be full (${capacity}), holds ${stock_later}")
endif()

# Saved a day ahead...
frostpick_run(ahead --frames 1 --clock-offset 86400)
field(stock_ahead "${ahead}" fridge_stock)
# ...and restarted at the right time: the clock went back a day, nothing is taken.
frostpick_run(back --frames 1)
message("clock set back: ${back}")
field(stock_back "${back}" fridge_stock)
if(NOT stock_back EQUAL stock_ahead)
  message(FATAL_ERROR "the fridge held ${stock_ahead} when saved a day ahead and ${stock_back} after the clock went back")
endif()
if(NOT back_log MATCHES "the clock was set back")
  message(FATAL_ERROR "no warning about the clock set back: ${back_log}")
endif()
