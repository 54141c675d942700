# Two fixed-frame runs of the same game play out alike: a minute of autoplay from an empty save, twice,
# gives the same summary (all but the frame timings) and the same log, so every save wrote the same
# records. --seed picks another game that still plays normally; a seed that is not a 32-bit whole
# number is refused with an error naming the option.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/checked_run.cmake)

# Runs a minute of autoplay in its own data folder; sets <name>_summary (timings removed) and <name>_log
# (the data folder's path written as <data> and the fridge's calendar stamps as <now>, the things that
# differ on purpose).
function(play name)
  set(data ${WORK_DIR}/${name})
  frostpick_checked_run(line err --headless --scene Game --autoplay --seconds 60 --fixed-dt --reset-progress
                        --data-dir ${data} --log-level debug ${ARGN})
  frostpick_summary_get("${line}" frames)
  if(NOT frames EQUAL 3600)
    message(FATAL_ERROR "run ${name} should play 3600 frames: ${line}")
  endif()
  frostpick_summary_without_timings(line "${line}")
  string(REPLACE "${data}" "<data>" err "${err}")
  # The fridge's stamp is calendar time, which a fixed-frame run starts from the system clock: the one
  # member of a save that may differ between two runs of the same game.
  string(REGEX REPLACE "\"timestamp\":-?[0-9]+" "\"timestamp\":<now>" err "${err}")
  set(${name}_summary "${line}" PARENT_SCOPE)
  set(${name}_log "${err}" PARENT_SCOPE)
endfunction()

play(first)
play(second)
message("fixed-frame run: ${first_summary}")
frostpick_require(first_summary STREQUAL second_summary BECAUSE "two identical fixed-frame runs differ:\n  ${first_summary}\n  ${second_summary}")
frostpick_require(first_log STREQUAL second_log BECAUSE "two identical fixed-frame runs logged differently:\n${first_log}\n---\n${second_log}")
frostpick_summary_get("${first_summary}" ice_mined)
frostpick_require(ice_mined GREATER_EQUAL 1 BECAUSE "nothing was mined, so nothing random was tried: ${first_summary}")

play(reseeded --seed 4294967295)
message("--seed 4294967295: ${reseeded_summary}")
frostpick_summary_get("${reseeded_summary}" seed)
frostpick_require(seed STREQUAL "4294967295" BECAUSE "the summary should name the seed given: ${reseeded_summary}")
frostpick_summary_get("${reseeded_summary}" ice_mined)
frostpick_require(ice_mined GREATER_EQUAL 1 BECAUSE "with another seed nothing was mined: ${reseeded_summary}")

foreach(bad "-1" "4294967296" "12x" "")
  execute_process(COMMAND ${FROSTPICK} --headless --frames 1 --seed ${bad}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "--seed")
    message(FATAL_ERROR "--seed '${bad}' should be refused naming the option (exit 2), got ${rc}: ${err}")
  endif()
endforeach()
