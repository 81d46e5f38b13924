# Runs gc_scene_layout on the layout fixture and compares what it writes with the golden files
# (scene 1001 is the case "empty", 12 "populated", 7 "escaped"); then checks that a file that
# is no package is refused and writes nothing.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${TOOL} ${PACKAGE} --out ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gc_scene_layout failed (${rc}): ${out}${err}")
endif()
foreach(pair IN ITEMS "1001=empty" "12=populated" "7=escaped")
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 id)
  list(GET pair 1 golden)
  file(GLOB expected RELATIVE ${GOLDEN}/${golden} ${GOLDEN}/${golden}/*)
  file(GLOB written RELATIVE ${OUT}/${id} ${OUT}/${id}/*)
  list(SORT expected)
  list(SORT written)
  if(NOT expected STREQUAL written)
    message(FATAL_ERROR "scene ${id}: wrote [${written}], expected [${expected}]")
  endif()
  foreach(name IN LISTS expected)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${id}/${name}
                            ${GOLDEN}/${golden}/${name} RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "scene ${id}: ${name} differs from golden/${golden}/${name}")
    endif()
  endforeach()
endforeach()

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${TOOL} ${GOLDEN}/empty/server.lua --out ${OUT} RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_VARIABLE err)
if(rc EQUAL 0 OR EXISTS ${OUT})
  message(FATAL_ERROR "gc_scene_layout took a file that is no package (${rc}): ${err}")
endif()
