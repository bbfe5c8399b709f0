# The ledger check: a simulated run balances, and a trace with one dollar
# changed, one event dropped or no version line fails at the right place.
set(trace ${WORK}/check_trace.jsonl)
execute_process(COMMAND ${SIM} --games 3 --players hard,normal,easy --seed 3 --no-progress
                        --no-timing --check --trace ${trace}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "3 games, [0-9]+ events, [0-9]+ balances compared, 0 balances held at the ceiling, 0 games unbalanced")
  message(FATAL_ERROR "a simulated run does not balance (${rc}):\n${out}\n${err}")
endif()
# Rich players hit the money ceiling: every forfeit follows the money that
# caused it, so the books still balance.
execute_process(COMMAND ${SIM} --games 2 --players hard,normal,easy,easy --seed 4 --no-progress
                        --no-timing --check --cash 1000000000000 --turn-cap 400
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "2 games, [0-9]+ events, [0-9]+ balances compared, [1-9][0-9]* balances held at the ceiling, 0 games unbalanced")
  message(FATAL_ERROR "a run at the money ceiling does not balance (${rc}):\n${out}\n${err}")
endif()

file(STRINGS ${trace} lines)
list(GET lines 0 first)
if(NOT first STREQUAL "{\"trace\":\"quorbis-sim\",\"version\":3}")
  message(FATAL_ERROR "the trace does not open with its version: ${first}")
endif()
# The computer players' choices are in it, each before what it caused.
if(NOT lines MATCHES "\"type\":\"command\",\"player\":[0-9],\"command\":\"robot_landing [0-3]\"")
  message(FATAL_ERROR "the trace carries no computer player's choice")
endif()

# Damages the first line matching `pattern` in a copy and expects the check of
# the copy to fail naming `expected`.
function(expect_failure name pattern replacement expected)
  set(out_lines "")
  set(done FALSE)
  foreach(line IN LISTS lines)
    if(NOT done AND line MATCHES "${pattern}")
      string(REGEX REPLACE "${pattern}" "${replacement}" line "${line}")
      set(done TRUE)
    endif()
    string(APPEND out_lines "${line}\n")
  endforeach()
  if(NOT done)
    message(FATAL_ERROR "${name}: nothing to damage")
  endif()
  file(WRITE ${WORK}/check_${name}.jsonl "${out_lines}")
  execute_process(COMMAND ${SIM} --check-file ${WORK}/check_${name}.jsonl
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "${expected}")
    message(FATAL_ERROR "${name}: the check did not fail as expected (${rc}):\n${out}\n${err}")
  endif()
endfunction()

# A salary a dollar too large: the next throw of that player shows it.
expect_failure(salary "(\"type\":\"salary\",\"player\":[0-9],\"amount\":)200" "\\1201"
               "ledger check failed: game 1, event [0-9]+ \\((throw|game_ended|bankruptcy)\\)")
# A purchase left out.
expect_failure(purchase "^\\{\"game\":1,[^}]*\"type\":\"purchase\".*$" "{\"game\":1,\"turn\":0,\"type\":\"land\",\"player\":0,\"square\":0}"
               "ledger check failed: game 1, event [0-9]+")
# Interest that is not the bank's rate.
expect_failure(interest "(\"type\":\"interest\",\"player\":[0-9],\"deposit_interest\":)([0-9]+)" "\\1999999"
               "deposit interest of 999999")
# No version line.
expect_failure(version "^\\{\"trace\":\"quorbis-sim\",\"version\":3\\}$" "{\"trace\":\"quorbis-sim\",\"version\":2}"
               "another version")
