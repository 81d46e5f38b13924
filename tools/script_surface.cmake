# The listing of what start-up offers the scripts (docs/script_surface.txt) and the templates
# (docs/component_kinds.txt), with a check that the committed listings are current and a
# target that writes them anew: cmake --build --preset dev --target script_surface
add_executable(gc_script_surface ${CMAKE_CURRENT_LIST_DIR}/script_surface/main.cpp)
target_link_libraries(gc_script_surface PRIVATE boot script engine gc_options CLI11::CLI11)

set(gc_surface_args -DTOOL=$<TARGET_FILE:gc_script_surface>
    -DSURFACE=${PROJECT_SOURCE_DIR}/docs/script_surface.txt
    -DKINDS=${PROJECT_SOURCE_DIR}/docs/component_kinds.txt)
add_custom_target(script_surface
                  COMMAND ${CMAKE_COMMAND} ${gc_surface_args} -DMODE=write
                          -P ${CMAKE_CURRENT_LIST_DIR}/script_surface/check.cmake
                  DEPENDS gc_script_surface
                  COMMENT "Writing docs/script_surface.txt and docs/component_kinds.txt")
if(GC_BUILD_TESTS)
  add_test(NAME script_surface_listing
           COMMAND ${CMAKE_COMMAND} ${gc_surface_args} -DMODE=check
                   -P ${CMAKE_CURRENT_LIST_DIR}/script_surface/check.cmake)
endif()
