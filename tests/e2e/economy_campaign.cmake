# Thirty minutes of game time from an empty save, played by the built-in player with fixed frames: it
# builds, sells at the market and buys upgrades, all through the pointer.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/checked_run.cmake)
frostpick_checked_run(line log --headless --scene Game --autoplay --seconds 1800 --fixed-dt --reset-progress
                      --data-dir ${WORK_DIR}/data)
message("summary: ${line}")
frostpick_summary_get("${line}" gold_earned sales pickaxe_level fridge_level buildings_completed buildings_total)
frostpick_require(gold_earned GREATER_EQUAL 1 BECAUSE "no gold was earned in thirty minutes: ${line}")
frostpick_require(sales GREATER_EQUAL 3 BECAUSE "expected at least 3 sales at the market, got ${sales}")
frostpick_require(pickaxe_level GREATER_EQUAL 2 BECAUSE "expected the pickaxe at level 2 or more, got ${pickaxe_level}")
# The fridge is upgraded when a level's goal asks for it (from the second level on) or when gold is
# spare beside the beacon; the first level asks for neither, so only the pickaxe is required here.
frostpick_require(buildings_completed EQUAL buildings_total BECAUSE "${buildings_completed} of ${buildings_total} buildings finished in thirty minutes")
