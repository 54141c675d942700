# Ten minutes of game time played by the built-in player (fixed 1/60 s frames, so the run is the same
# every time and takes a second or two): every construction site of the play scene gets finished. A
# second run on the same saved game starts with every building complete and the rucksack as it was saved
# at the first run's quit. Both runs start in the play scene itself (the level flow has its own test).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(data ${WORK_DIR}/data)

include(${CMAKE_CURRENT_LIST_DIR}/checked_run.cmake)
function(frostpick_run out_var)
  frostpick_checked_run(line log ${ARGN} --data-dir ${data})
  set(${out_var} "${line}" PARENT_SCOPE)
endfunction()

frostpick_run(first --headless --scene Game --autoplay --seconds 600 --fixed-dt --reset-progress)
message("first run: ${first}")
frostpick_summary_get("${first}" frames game_seconds ice_mined ice_picked_up ice gold buildings_completed
                      buildings_total saves frame_us_median frame_us_p99 frame_us_max hitches)
frostpick_require(frames EQUAL 36000 BECAUSE "ten minutes at 60 frames a second are 36000 frames, got ${frames}")
frostpick_require(buildings_total GREATER_EQUAL 3 BECAUSE "the play scene should have at least three construction sites, has ${buildings_total}")
frostpick_require(buildings_completed EQUAL buildings_total BECAUSE "the autoplayer finished ${buildings_completed} of ${buildings_total} buildings in ten minutes")
frostpick_require(NOT (ice_mined LESS 1 OR ice_picked_up LESS 10) BECAUSE "nothing was mined or picked up: ${first}")
# 20 s autosaves over ten minutes, and the quit save.
frostpick_require(saves GREATER_EQUAL 30 BECAUSE "expected at least 30 saves, got ${saves}")
set(saved_ice ${ice})
set(saved_gold ${gold})
set(total ${buildings_total})

frostpick_run(second --headless --scene Game --frames 10 --fixed-dt)
message("second run: ${second}")
frostpick_summary_get("${second}" buildings_completed buildings_total ice gold)
frostpick_require(buildings_total EQUAL total BECAUSE "the second run did not reach the play scene: ${second}")
frostpick_require(buildings_completed EQUAL total BECAUSE "the second run starts with ${buildings_completed} of ${total} buildings complete")
frostpick_require(NOT (NOT ice EQUAL saved_ice OR NOT gold EQUAL saved_gold) BECAUSE "the rucksack was saved with ${saved_ice} ice and ${saved_gold} gold, loaded with ${ice} and ${gold}")
