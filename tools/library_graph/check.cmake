# Checks the graph of the library targets, one per src/ folder, against the fixed order of
# docs/libraries.md: a library may link only libraries to its left, so the graph has no
# cycle. Run by tools/check-library-graph (CI) and by CTest; it reads
#   DOT        the graph that `cmake --graphviz` wrote for the whole project
#   LIBRARIES  the list of gc_add_library targets the configure step wrote (optional)
# and exits non-zero naming every edge against the order and every cycle it finds. Edges
# count whether they are public, private or interface, and an edge through a target that is
# not a folder library (an interface helper, an imported target) counts as a direct edge.
#
#   cmake -DDOT=graph.dot [-DLIBRARIES=gc_libraries.txt] -P tools/library_graph/check.cmake

cmake_minimum_required(VERSION 3.25)

# The order, lowest first. A new src/ folder takes its place here and in docs/libraries.md.
set(ORDER engine toolkit foundation net res data fx ui scene actor combat control script boot
    app)

if(NOT DOT OR NOT EXISTS "${DOT}")
  message(FATAL_ERROR "library graph: no graph file (pass -DDOT=<file from cmake --graphviz>)")
endif()

file(STRINGS "${DOT}" lines)
set(nodes "")
foreach(line IN LISTS lines)
  if(line MATCHES "^ *\"(node[0-9]+)\" \\[ label = \"([^\"]*)\"")
    set(id "${CMAKE_MATCH_1}")
    set(label_${id} "${CMAKE_MATCH_2}")
    list(APPEND nodes ${id})
  elseif(line MATCHES "^ *\"(node[0-9]+)\" -> \"(node[0-9]+)\"")
    list(APPEND out_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  endif()
endforeach()
if(NOT nodes)
  message(FATAL_ERROR "library graph: ${DOT} names no targets")
endif()

set(errors "")

# Every folder library has its place in the order.
if(LIBRARIES AND EXISTS "${LIBRARIES}")
  file(STRINGS "${LIBRARIES}" libraries)
  foreach(lib IN LISTS libraries)
    if(NOT lib IN_LIST ORDER)
      string(CONCAT e "library '${lib}' has no place in the order: add it to the order in "
             "tools/library_graph/check.cmake and docs/libraries.md")
      list(APPEND errors "${e}")
    endif()
  endforeach()
endif()

# Folder nodes and their position.
set(folders "")
foreach(id IN LISTS nodes)
  list(FIND ORDER "${label_${id}}" rank)
  if(rank GREATER_EQUAL 0)
    set(rank_${id} ${rank})
    list(APPEND folders ${id})
  endif()
endforeach()

# Folder-level edges: the folder libraries each one reaches directly or through targets
# that are not folder libraries.
foreach(from IN LISTS folders)
  set(deps_${from} "")
  set(seen ${from})
  set(queue ${out_${from}})
  while(queue)
    list(POP_FRONT queue to)
    if(to IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${to})
    if(DEFINED rank_${to})
      list(APPEND deps_${from} ${to})
    else()
      list(APPEND queue ${out_${to}})
    endif()
  endwhile()
  foreach(to IN LISTS deps_${from})
    if(NOT rank_${to} LESS rank_${from})
      string(CONCAT e "${label_${from}} -> ${label_${to}} goes against the order: "
             "${label_${from}} may list only libraries to its left (an upward call goes "
             "through a front, docs/libraries.md)")
      list(APPEND errors "${e}")
    endif()
  endforeach()
endforeach()

# Cycles: take away the libraries whose dependencies are all taken, until none is left; what
# stays holds a cycle, which we walk to name it, take away, and look again.
macro(prune)
  set(progress TRUE)
  while(progress)
    set(progress FALSE)
    set(still "")
    foreach(id IN LISTS left)
      set(open FALSE)
      foreach(to IN LISTS deps_${id})
        if(to IN_LIST left)
          set(open TRUE)
          break()
        endif()
      endforeach()
      if(open)
        list(APPEND still ${id})
      else()
        set(progress TRUE)
      endif()
    endforeach()
    set(left ${still})
  endwhile()
endmacro()
set(left ${folders})
prune()
while(left)
  # Every library left has a dependency left, so the walk comes back to one it has seen.
  list(GET left 0 at)
  set(path "")
  while(NOT at IN_LIST path)
    list(APPEND path ${at})
    foreach(to IN LISTS deps_${at})
      if(to IN_LIST left)
        set(at ${to})
        break()
      endif()
    endforeach()
  endwhile()
  list(FIND path ${at} start)
  list(SUBLIST path ${start} -1 cycle)
  set(names "")
  foreach(id IN LISTS cycle)
    list(APPEND names "${label_${id}}")
  endforeach()
  list(APPEND names "${label_${at}}")
  list(JOIN names " -> " text)
  list(APPEND errors "cycle: ${text}")
  list(REMOVE_ITEM left ${cycle})
  prune()
endwhile()

if(errors)
  foreach(e IN LISTS errors)
    message("library graph: ${e}")
  endforeach()
  message(FATAL_ERROR "library graph: the libraries break the order of docs/libraries.md")
endif()
list(LENGTH folders count)
message(STATUS "library graph: ${count} libraries, no edge against the order, no cycle")
