# A run split over threads, over shards merged back, or over shards merged in
# two steps prints exactly the summary of the run played on one thread. The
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

sim(one ${run} --jobs 1)
if(NOT one MATCHES "Finished: [1-9]" OR NOT one MATCHES "turn cap: [1-9]")
  message(FATAL_ERROR "the run should hold finished and capped games:\n${one}")
endif()

sim(threads ${run} --jobs 3)
foreach(k 1 2 3 4)
  sim(ignored ${run} --jobs 2 --shard ${k}/4 --summary-json ${dir}/shard${k}.json)
endforeach()
sim(merged merge --no-timing ${dir}/shard3.json ${dir}/shard1.json ${dir}/shard4.json
    ${dir}/shard2.json)
sim(ignored merge --no-timing --summary-json ${dir}/first_half.json ${dir}/shard2.json
    ${dir}/shard1.json)
sim(in_steps merge --no-timing ${dir}/shard4.json ${dir}/first_half.json ${dir}/shard3.json)

foreach(way threads merged in_steps)
  if(NOT "${${way}}" STREQUAL "${one}")
    file(WRITE ${dir}/one.txt "${one}")
    file(WRITE ${dir}/${way}.txt "${${way}}")
    message(FATAL_ERROR "the run played as '${way}' printed another summary: see ${dir}")
  endif()
endforeach()
