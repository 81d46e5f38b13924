# gc_build_packages(<target> SOURCE <packages.json> OUT <dir>)
# Builds a content source tree into packages at build time with gc_package_builder (the
# target may be defined later in the configure run; it is resolved when generating).
function(gc_build_packages target)
  cmake_parse_arguments(ARG "" "SOURCE;OUT" "" ${ARGN})
  get_filename_component(src_dir ${ARG_SOURCE} DIRECTORY)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${src_dir}/*)
  add_custom_command(OUTPUT ${ARG_OUT}/.built
                     COMMAND ${CMAKE_COMMAND} -E rm -rf ${ARG_OUT}
                     COMMAND gc_package_builder ${ARG_SOURCE} ${ARG_OUT}
                     COMMAND ${CMAKE_COMMAND} -E touch ${ARG_OUT}/.built
                     DEPENDS gc_package_builder ${inputs}
                     COMMENT "Building packages from ${ARG_SOURCE}")
  add_custom_target(${target} ALL DEPENDS ${ARG_OUT}/.built)
endfunction()
