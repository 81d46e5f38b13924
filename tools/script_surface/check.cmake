# MODE=check: fails when docs/script_surface.txt or docs/component_kinds.txt differs from what
# gc_script_surface prints now, naming the lines added and gone. MODE=write: writes both anew.
cmake_minimum_required(VERSION 3.25)

function(listing file)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE printed
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gc_script_surface ${ARGN} failed (${rc}): ${err}")
  endif()
  if(MODE STREQUAL "write")
    file(WRITE ${file} "${printed}")
    return()
  endif()
  set(committed "")
  if(EXISTS ${file})
    file(READ ${file} committed)
  endif()
  if(committed STREQUAL printed)
    return()
  endif()
  string(REPLACE "\n" ";" now "${printed}")
  string(REPLACE "\n" ";" was "${committed}")
  set(added ${now})
  set(gone ${was})
  if(was)
    list(REMOVE_ITEM added ${was})
  endif()
  if(now)
    list(REMOVE_ITEM gone ${now})
  endif()
  list(JOIN added "\n  + " added)
  list(JOIN gone "\n  - " gone)
  get_filename_component(name ${file} NAME)
  message(FATAL_ERROR
          "docs/${name} is not what gc_script_surface ${ARGN} prints now:\n"
          "  + ${added}\n  - ${gone}\n"
          "Regenerate both listings with\n"
          "  cmake --build --preset dev --target script_surface\n"
          "and commit them (docs/scripts.md).")
endfunction()

listing(${SURFACE})
listing(${KINDS} --kinds)
