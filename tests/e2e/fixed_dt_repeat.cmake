# Two fixed-frame runs of the same game play out alike: a minute of autoplay from an empty save, twice,
# gives the same summary (all but the frame timings) and the same log, so every save wrote the same
# records. --seed picks another game that still plays normally; a seed that is not a 32-bit whole
# number is refused with an error naming the option.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# Runs a minute of autoplay in its own data folder; sets <name>_summary (timings removed) and <name>_log
# (the data folder's path written as <data> and the fridge's calendar stamps as <now>, the things that
# differ on purpose).
function(play name)
  set(data ${WORK_DIR}/${name})
  execute_process(COMMAND ${FROSTPICK} --headless --scene Game --autoplay --seconds 60 --fixed-dt --reset-progress
                          --data-dir ${data} --log-level debug ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${name} failed (${rc}): ${err}")
  endif()
  if(err MATCHES "\\[error\\]")
    string(REGEX MATCH "\\[error\\][^\n]*" first "${err}")
    message(FATAL_ERROR "run ${name} logged an error: ${first}")
  endif()
  string(STRIP "${out}" line)
  string(JSON frames ERROR_VARIABLE bad GET "${line}" frames)
  if(bad OR NOT frames EQUAL 3600)
    message(FATAL_ERROR "run ${name} should play 3600 frames: ${line}")
  endif()
  string(REGEX REPLACE ",?\"(frame_us_(median|p99|max)|hitches)\":[^,}]*" "" line "${line}")
  if(line MATCHES "frame_us|hitches")
    message(FATAL_ERROR "run ${name}: the frame timings could not be left out: ${line}")
  endif()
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
if(NOT first_summary STREQUAL second_summary)
  message(FATAL_ERROR "two identical fixed-frame runs differ:\n  ${first_summary}\n  ${second_summary}")
endif()
if(NOT first_log STREQUAL second_log)
  message(FATAL_ERROR "two identical fixed-frame runs logged differently:\n${first_log}\n---\n${second_log}")
endif()
string(JSON mined GET "${first_summary}" ice_mined)
if(mined LESS 1)
  message(FATAL_ERROR "nothing was mined, so nothing random was tried: ${first_summary}")
endif()

play(reseeded --seed 4294967295)
message("--seed 4294967295: ${reseeded_summary}")
string(JSON seed GET "${reseeded_summary}" seed)
if(NOT seed STREQUAL "4294967295")
  message(FATAL_ERROR "the summary should name the seed given: ${reseeded_summary}")
endif()
string(JSON mined GET "${reseeded_summary}" ice_mined)
if(mined LESS 1)
  message(FATAL_ERROR "with another seed nothing was mined: ${reseeded_summary}")
endif()

foreach(bad "-1" "4294967296" "12x" "")
  execute_process(COMMAND ${FROSTPICK} --headless --frames 1 --seed ${bad}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "--seed")
    message(FATAL_ERROR "--seed '${bad}' should be refused naming the option (exit 2), got ${rc}: ${err}")
  endif()
endforeach()
