# What quorbis-sim refuses, each with one line on stderr naming the problem
# and a non-zero exit: bad values, summaries that are not slices of one run,
# and output that cannot be written.
set(dir ${CMAKE_CURRENT_BINARY_DIR}/refusals)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
set(small --games 6 --players hard,easy --no-progress --no-timing)
foreach(k 1 2 3)
  execute_process(COMMAND ${SIM} ${small} --shard ${k}/3 --summary-json ${dir}/s${k}.json
                  OUTPUT_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "shard ${k}/3 failed")
  endif()
endforeach()
execute_process(COMMAND ${SIM} ${small} --seed 2 --shard 3/3 --summary-json ${dir}/other_seed.json
                OUTPUT_QUIET)
file(WRITE ${dir}/bad.json "{\"kind\": \"quorbis-sim summary\", \"format\": 2}")
file(WRITE ${dir}/old.json "{\"kind\": \"quorbis-sim summary\", \"format\": 1}")
file(READ ${dir}/s1.json s1)
string(REGEX REPLACE "\"finished\": [0-9]+" "\"finished\": 99" tampered "${s1}")
file(WRITE ${dir}/tampered.json "${tampered}")
string(JSON no_easy REMOVE "${s1}" tally figures_by_level easy)
file(WRITE ${dir}/figures_missing.json "${no_easy}")
string(REGEX REPLACE "\"still_in\": [0-9]+" "\"still_in\": 9" out_twice "${s1}")
file(WRITE ${dir}/figures_out_twice.json "${out_twice}")

# name | exit code | what stderr must say | arguments
set(cases
  "cash that would overflow|2|bad value '9223372036854775807' for --cash|--cash 9223372036854775807"
  "negative cash|2|bad value '-1' for --cash|--cash -1"
  "cash past the ceiling|2|for --cash|--cash 1000000000001"
  "games not a number|2|bad value 'abc' for --games|--games abc"
  "no games|2|for --games|--games 0"
  "one player|2|for --players|--players hard"
  "unknown level|2|for --players|--players hard,expert"
  "shard past the count|2|for --shard|--shard 4/3"
  "shard zero|2|for --shard|--shard 0/3"
  "no threads|2|for --jobs|--jobs 0"
  "missing value|2|--seed needs a value|--seed"
  "unknown option|2|unknown option '--fast'|--fast"
  "trace to a full disk|1|cannot write /dev/full: No space left on device|--games 3 --trace /dev/full"
  "summary to a full disk|1|cannot write /dev/full: No space left on device|--games 3 --summary-json /dev/full"
  "trace in a missing folder|1|cannot write ${dir}/none/t.json|--games 3 --trace ${dir}/none/t.json"
  "a shard missing|1|games 3 to 4 are in no summary|merge ${dir}/s1.json ${dir}/s3.json"
  "a shard twice|1|games 1 to 2 are in two summaries|merge ${dir}/s1.json ${dir}/s1.json ${dir}/s2.json"
  "shards of two runs|1|different runs|merge ${dir}/s1.json ${dir}/s2.json ${dir}/other_seed.json"
  "not a whole summary|1|bad.json|merge ${dir}/bad.json"
  "counts that do not add up|1|do not add up|merge ${dir}/tampered.json"
  "an older summary format|1|summary format 1, this program reads 2|merge ${dir}/old.json"
  "figures of a level missing|1|easy players count another number of games|merge ${dir}/figures_missing.json"
  "players out twice|1|went out does not add up|merge ${dir}/figures_out_twice.json"
  "no such summary|1|No such file|merge ${dir}/missing.json"
  "nothing to merge|2|merge needs the summary files|merge")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 want_rc)
  list(GET fields 2 want_err)
  list(GET fields 3 argstr)
  separate_arguments(args UNIX_COMMAND "${argstr}")
  execute_process(COMMAND ${SIM} ${args} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  string(STRIP "${err}" err)
  string(FIND "${err}" "${want_err}" at)
  string(REGEX MATCHALL "\n" newlines "${err}")
  if(NOT rc EQUAL want_rc OR at LESS 0 OR newlines)
    message(SEND_ERROR "${name}: exit ${rc} (want ${want_rc}), stderr '${err}' "
                       "(want one line with '${want_err}')")
  endif()
endforeach()

# The summary on stdout to a full disk is an error too.
list(JOIN small " " small_args)
execute_process(COMMAND sh -c "'${SIM}' ${small_args} > /dev/full" RESULT_VARIABLE rc
                ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "cannot write the summary: No space left on device")
  message(SEND_ERROR "summary to a full stdout: exit ${rc}, stderr '${err}'")
endif()
