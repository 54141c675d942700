# Two game hours from an empty save through the main menu, played by the built-in player on fixed
# frames with the seed ${SEED}: a goal (a building finished, an upgrade bought, a level won) at least
# every five game minutes, and seven levels won or more. A player that wedges itself against a fence,
# in water or at a menu fails here long before the two hours are up. (The longest stretches left are
# the last levels' savings for a site of gold, a little over four minutes.)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/checked_run.cmake)

set(seconds 7200)
set(longest_allowed 300)
set(levels_wanted 7)
frostpick_checked_run(line log --headless --autoplay --fixed-dt --seed ${SEED} --seconds ${seconds} --reset-progress
                      --data-dir ${WORK_DIR}/data)
string(JSON levels_won GET "${line}" levels_won)
string(JSON goal_count LENGTH "${line}" goals)
if(goal_count EQUAL 0)
  message(FATAL_ERROR "seed ${SEED}: no goal reached in ${seconds} s: ${line}")
endif()

# The stretches between goals, from the start to the first and from the last to the end included.
set(previous 0)
set(longest 0)
set(longest_from 0)
math(EXPR last "${goal_count} - 1")
foreach(i RANGE ${last})
  string(JSON at GET "${line}" goals ${i})
  # Whole seconds: cmake's arithmetic has no fractions.
  string(REGEX REPLACE "\\..*$" "" at "${at}")
  math(EXPR gap "${at} - ${previous}")
  if(gap GREATER longest)
    set(longest ${gap})
    set(longest_from ${previous})
  endif()
  set(previous ${at})
endforeach()
math(EXPR gap "${seconds} - ${previous}")
if(gap GREATER longest)
  set(longest ${gap})
  set(longest_from ${previous})
endif()
message("seed ${SEED}: ${goal_count} goals, ${levels_won} levels won, longest stretch without one ${longest} s from ${longest_from} s")
if(longest GREATER longest_allowed)
  message(FATAL_ERROR "seed ${SEED}: ${longest} game seconds without a goal from ${longest_from} s (at most ${longest_allowed}): ${line}")
endif()
if(levels_won LESS levels_wanted)
  message(FATAL_ERROR "seed ${SEED}: ${levels_won} levels won in two game hours, expected ${levels_wanted} or more: ${line}")
endif()
