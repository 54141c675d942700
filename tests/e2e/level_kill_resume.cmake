# Runs killed (SIGKILL) while the level flow changes scenes resume with nothing torn. Each run goes
# from the start-up scene through the menu into a level, and on to the end screen and the next level
# when its goal is reached; the runs are killed at spread-out moments, each resuming the last one's
# saved game, so kills land in and around those scene changes. After every kill the store must be
# whole: every saved record is JSON, the level records agree with each other (a win is never kept
# without the next level picked, nor a level's sites unsaved after it was won), and the last run
# plays on without an error.
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
find_program(SQLITE3 sqlite3 REQUIRED)
set(data ${WORK_DIR}/data)
include(${CMAKE_CURRENT_LIST_DIR}/checked_run.cmake)

function(value out_var key default)
  execute_process(COMMAND ${SQLITE3} ${data}/preferences.sqlite "select value from preferences where key = '${key}'"
    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sqlite3 could not read the store")
  endif()
  string(STRIP "${out}" out)
  if(out STREQUAL "")
    set(out ${default})
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# The levels the game lists.
file(READ ${CMAKE_CURRENT_LIST_DIR}/../../content/assets/Levels.json collection)
string(JSON level_count LENGTH "${collection}" fields levels)
math(EXPR last_level "${level_count} - 1")

# The sites of the first two levels and their costs in the scenes.
set(sites_0 "Fridge=400;Smithy=2000;Market=1000;Igloo=1800;Beacon=400")
set(sites_1 "Glacier Fridge=950;Glacier Smithy=4050;Glacier Market=2300;Glacier Igloo=2850;Glacier Igloo 2=2200;Glacier Beacon=650")

function(check_store after)
  # A run killed before its first commit leaves no store, or one without its table yet: nothing to tear.
  if(NOT EXISTS ${data}/preferences.sqlite)
    return()
  endif()
  execute_process(COMMAND ${SQLITE3} ${data}/preferences.sqlite
    "select count(*) from sqlite_master where name = 'preferences'" OUTPUT_VARIABLE tables)
  string(STRIP "${tables}" tables)
  if(NOT tables EQUAL 1)
    return()
  endif()
  execute_process(COMMAND ${SQLITE3} ${data}/preferences.sqlite "pragma integrity_check"
    OUTPUT_VARIABLE integrity)
  string(STRIP "${integrity}" integrity)
  if(NOT integrity STREQUAL "ok")
    message(FATAL_ERROR "after ${after}: the store is damaged: ${integrity}")
  endif()
  execute_process(COMMAND ${SQLITE3} ${data}/preferences.sqlite
    "select key || '	' || value from preferences where key like 'SerializedState-%'" OUTPUT_VARIABLE records)
  string(REPLACE "\n" ";" records "${records}")
  foreach(r IN LISTS records)
    if(r STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "^[^	]*	" "" json "${r}")
    string(JSON ignored ERROR_VARIABLE bad TYPE "${json}")
    if(bad)
      message(FATAL_ERROR "after ${after}: a torn record: ${r}")
    endif()
  endforeach()
  # The built-in player never leaves a level for the menu, so every level ended here was won: the next
  # level to play is picked (the first won the fewest times), and the level won last has its sites
  # saved at their full cost, its price raised by half for each earlier win.
  set(fewest -1)
  set(first_fewest 0)
  value(last Release_LastFinishedLevel -1)
  value(next last-loaded-level-index 0)
  foreach(level RANGE 0 ${last_level})
    value(starts Release_LevelStartsAmount_${level} 0)
    value(wins Release_LevelFinishesAmount_${level} 0)
    if(wins GREATER starts)
      message(FATAL_ERROR "after ${after}: level ${level} won ${wins} times but started ${starts}")
    endif()
    if(fewest EQUAL -1 OR wins LESS fewest)
      set(fewest ${wins})
      set(first_fewest ${level})
    endif()
    if(level EQUAL last AND wins GREATER 0 AND DEFINED sites_${level})
      math(EXPR tenths "10 + 5 * (${wins} - 1)")
      foreach(site IN LISTS sites_${level})
        string(REGEX REPLACE "=.*" "" name "${site}")
        string(REGEX REPLACE ".*=" "" cost "${site}")
        math(EXPR priced "(${cost} * ${tenths} + 50) / 100 * 10")
        value(record "SerializedState-${name}" "{}")
        string(JSON added ERROR_VARIABLE none GET "${record}" resourcesAdded)
        if(NOT added EQUAL priced)
          message(FATAL_ERROR "after ${after}: level ${level} was won, but ${name} is saved with ${added} of ${priced}")
        endif()
      endforeach()
    endif()
  endforeach()
  if(last GREATER -1 AND NOT next EQUAL first_fewest)
    message(FATAL_ERROR "after ${after}: level ${last} was won last, but the level picked is ${next}, not ${first_fewest}")
  endif()
endfunction()

set(first --reset-progress)
set(kills 0)
foreach(after 0.15 0.3 0.45 0.6 0.9 1.2 0.2 0.35 0.5 0.75)
  execute_process(COMMAND ${FROSTPICK} --headless --autoplay --seconds 100000 --fixed-dt ${first} --data-dir ${data}
    TIMEOUT ${after} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE log)
  set(first "")
  if(rc EQUAL 0)
    message(FATAL_ERROR "a run ended by itself before its kill: ${out}")
  endif()
  math(EXPR kills "${kills} + 1")
  check_store("kill ${kills} (${after} s)")
endforeach()

frostpick_checked_run(out log --headless --autoplay --seconds 30 --fixed-dt --data-dir ${data})
frostpick_summary_get("${out}" state)
if(NOT state STREQUAL "GAME__PLAYING")
  message(FATAL_ERROR "the run after the kills did not get back into play: ${out}")
endif()
check_store("the last run")
value(starts0 Release_LevelStartsAmount_0 0)
value(wins0 Release_LevelFinishesAmount_0 0)
message("after ${kills} kills: level 1 started ${starts0} times, won ${wins0}")
