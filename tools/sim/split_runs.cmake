# A run split over threads, over shards merged back, or over shards merged in
# two steps prints exactly the summary of the run played on one thread, and
# its summary file holds exactly the same tally, every level's figures
# included. The
# games rotate their seats by the random draw and some stop at the turn cap,
# so that every count of the summary is exercised.
set(run --games 150 --players hard,normal,easy --rotate --turn-cap 600 --seed 7
        --no-timing --no-progress)
set(dir ${CMAKE_CURRENT_BINARY_DIR}/split_runs)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})

function(sim out)
  execute_process(COMMAND ${SIM} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE text
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "quorbis-sim ${ARGN} failed (${rc}): ${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

sim(one ${run} --jobs 1 --summary-json ${dir}/one.json)
if(NOT one MATCHES "Finished: [1-9]" OR NOT one MATCHES "turn cap: [1-9]")
  message(FATAL_ERROR "the run should hold finished and capped games:\n${one}")
endif()

sim(threads ${run} --jobs 3 --summary-json ${dir}/threads.json)
# The ledger check plays the games in order on one thread, its events passing
# through the figures on their way.
sim(checked ${run} --check --summary-json ${dir}/checked.json)
foreach(k 1 2 3 4)
  sim(ignored ${run} --jobs 2 --shard ${k}/4 --summary-json ${dir}/shard${k}.json)
endforeach()
sim(merged merge --no-timing ${dir}/shard3.json ${dir}/shard1.json ${dir}/shard4.json
    ${dir}/shard2.json)
sim(ignored merge --no-timing --summary-json ${dir}/first_half.json ${dir}/shard2.json
    ${dir}/shard1.json)
sim(in_steps merge --no-timing --summary-json ${dir}/in_steps.json ${dir}/shard4.json
    ${dir}/first_half.json ${dir}/shard3.json)

foreach(way threads merged in_steps)
  if(NOT "${${way}}" STREQUAL "${one}")
    file(WRITE ${dir}/one.txt "${one}")
    file(WRITE ${dir}/${way}.txt "${${way}}")
    message(FATAL_ERROR "the run played as '${way}' printed another summary: see ${dir}")
  endif()
endforeach()

file(READ ${dir}/one.json one_json)
string(JSON one_tally GET "${one_json}" tally)
string(JSON one_figures GET "${one_tally}" figures_by_level)
string(JSON level_count LENGTH "${one_figures}")
if(NOT level_count EQUAL 3)
  message(FATAL_ERROR "figures of 3 levels expected in ${dir}/one.json")
endif()
foreach(way threads checked in_steps)
  file(READ ${dir}/${way}.json json)
  string(JSON tally GET "${json}" tally)
  string(JSON same EQUAL "${tally}" "${one_tally}")
  if(NOT same)
    message(FATAL_ERROR "the run played as '${way}' wrote another tally: compare "
                        "${dir}/${way}.json with ${dir}/one.json")
  endif()
endforeach()

# The figures follow each player's level through the random seating: a
# level's winners and bankruptcies are its seat's in the printed summary.
foreach(seat_level 1:Hard:hard 2:Normal:normal 3:Easy:easy)
  string(REPLACE ":" ";" fields ${seat_level})
  list(GET fields 0 seat)
  list(GET fields 1 name)
  list(GET fields 2 level)
  if(NOT one MATCHES "\n +${seat}  ${name} +([0-9]+) +[0-9.]+ +([0-9]+)\n")
    message(FATAL_ERROR "no line for seat ${seat} in:\n${one}")
  endif()
  set(wins ${CMAKE_MATCH_1})
  set(bankrupt ${CMAKE_MATCH_2})
  string(JSON fig_wins GET "${one_figures}" ${level} went_out winner)
  string(JSON fig_bankrupt GET "${one_figures}" ${level} went_out bankrupt)
  if(NOT wins EQUAL fig_wins OR NOT bankrupt EQUAL fig_bankrupt)
    message(FATAL_ERROR "seat ${seat} (${name}) won ${wins} and went bankrupt ${bankrupt} "
                        "times, its figures say ${fig_wins} and ${fig_bankrupt}")
  endif()
endforeach()
