# The check of the library graph (tools/check-library-graph, docs/libraries.md) runs with the
# tests too, so a DEPS line against the order shows before it lands; and the checker itself
# is shown to find what it must, on a small broken graph.
if(GC_BUILD_TESTS AND NOT GC_SANITIZE)
  add_test(NAME library_graph
           COMMAND ${PROJECT_SOURCE_DIR}/tools/check-library-graph
                   --scratch ${CMAKE_CURRENT_BINARY_DIR}/library_graph)
  set(fixture ${CMAKE_CURRENT_SOURCE_DIR}/library_graph/fixtures)
  set(expectations
      cycle "cycle: (data -> net -> data|net -> data -> net)"
      against_order "net -> data goes against the order"
      through_helper "res -> boot goes against the order"
      unplaced "library 'widgets' has no place in the order")
  while(expectations)
    list(POP_FRONT expectations name expected)
    add_test(NAME library_graph_check_finds_${name}
             COMMAND ${CMAKE_COMMAND} -DDOT=${fixture}/broken.dot
                     -DLIBRARIES=${fixture}/broken_libraries.txt
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/library_graph/check.cmake)
    set_tests_properties(library_graph_check_finds_${name}
                         PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  endwhile()
endif()
