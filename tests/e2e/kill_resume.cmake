# A game killed (SIGKILL, no chance to save) in the middle of play resumes from its last autosave with
# nothing torn: every record the next run loads comes from one and the same save.
#
# Each save logs "Auto Save" and then every record it writes, so the killed run's log lists the saves
# it made. The records commit together at the end of the frame of the save, so the state the next run
# finds is the last complete save in that log, or the one before it when the kill came inside that
# very frame. The next run plays nothing (a few frames, no autoplayer) and its quit save logs exactly
# the state it loaded, which must equal one of those two saves record for record.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(data ${WORK_DIR}/data)

# Far more game time than the kill leaves it; execute_process ends it with SIGKILL at the timeout.
execute_process(COMMAND ${FROSTPICK} --headless --scene Game --autoplay --seconds 100000 --fixed-dt
                        --reset-progress --data-dir ${data} --log-level debug
  TIMEOUT ${KILL_AFTER} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE killed_log)
if(rc EQUAL 0)
  message(FATAL_ERROR "the run ended by itself before it could be killed: ${out}")
endif()
if(out MATCHES "frames")
  message(FATAL_ERROR "the killed run got as far as its summary: ${out}")
endif()

# The saves of a log: groups of record lines, each after an "Auto Save" line.
function(saves_of log prefix)
  string(REPLACE ";" "<semicolon>" log "${log}")
  string(REPLACE "\n" ";" lines "${log}")
  set(count 0)
  set(current "")
  set(in_save FALSE)
  foreach(l IN LISTS lines)
    if(l STREQUAL "[info] Auto Save")
      if(in_save)
        math(EXPR count "${count} + 1")
        set(${prefix}_${count} "${current}" PARENT_SCOPE)
      endif()
      set(current "")
      set(in_save TRUE)
    elseif(in_save AND l MATCHES "^\\[debug\\] {")
      string(APPEND current "${l}\n")
    elseif(in_save)
      math(EXPR count "${count} + 1")
      set(${prefix}_${count} "${current}" PARENT_SCOPE)
      set(current "")
      set(in_save FALSE)
    endif()
  endforeach()
  if(in_save)
    # The log's last save: it may have been cut short by the kill; the caller checks its length.
    math(EXPR count "${count} + 1")
    set(${prefix}_${count} "${current}" PARENT_SCOPE)
  endif()
  set(${prefix}_count ${count} PARENT_SCOPE)
endfunction()

saves_of("${killed_log}" killed)
if(killed_count LESS 3)
  message(FATAL_ERROR "the killed run made only ${killed_count} saves before the kill; give it longer (KILL_AFTER)")
endif()

execute_process(COMMAND ${FROSTPICK} --headless --scene Game --frames 3 --fixed-dt --data-dir ${data} --log-level debug
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE resumed_log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the resumed run failed (${rc}): ${resumed_log}")
endif()
if(resumed_log MATCHES "\\[(warning|error)\\]")
  string(REGEX MATCH "\\[(warning|error)\\][^\n]*" first "${resumed_log}")
  message(FATAL_ERROR "the resumed run complained: ${first}")
endif()
saves_of("${resumed_log}" resumed)
if(NOT resumed_count EQUAL 1)
  message(FATAL_ERROR "the resumed run should save once, at its quit; saved ${resumed_count} times")
endif()
set(state "${resumed_1}")
string(REGEX MATCHALL "\n" record_lines "${state}")
list(LENGTH record_lines records)

# The last complete save of the killed run, and the one before it.
set(last ${killed_count})
string(REGEX MATCHALL "\n" last_lines "${killed_${last}}")
list(LENGTH last_lines last_records)
if(NOT last_records EQUAL records)
  math(EXPR last "${last} - 1")  # the kill cut the last save's log short
endif()
math(EXPR before "${last} - 1")
if(state STREQUAL "${killed_${last}}")
  message("resumed from the last save (${last} of ${killed_count}), ${records} records")
elseif(state STREQUAL "${killed_${before}}")
  message("resumed from the save before the last (${before} of ${killed_count}), ${records} records")
else()
  message(FATAL_ERROR "the resumed state is none of the last saves.\nresumed:\n${state}\nlast save:\n${killed_${last}}\nthe one before:\n${killed_${before}}")
endif()
message("resumed run: ${out}")
