# gc_build_packages(<target> SOURCE <packages.json>... OUT <dir> [DEPENDS files...]
#                   [OPTIONS builder options...])
# Builds one or more content source trees into one package set with one manifest at build
# time with gc_package_builder (the target may be defined later in the configure run; it is
# resolved when generating). Each source's folder is watched for changes; sources made at
# build time name the files they are made of, or the rules making them, in DEPENDS. OPTIONS
# go to the builder as they are (for instance --scramble KEY --name-map FILE).
function(gc_build_packages target)
  cmake_parse_arguments(ARG "" "OUT" "SOURCE;DEPENDS;OPTIONS" ${ARGN})
  set(inputs)
  foreach(source IN LISTS ARG_SOURCE)
    get_filename_component(src_dir ${source} DIRECTORY)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${src_dir} made_at_build_time)
    if(NOT made_at_build_time OR PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
      file(GLOB_RECURSE src_files CONFIGURE_DEPENDS ${src_dir}/*)
      list(APPEND inputs ${src_files})
    endif()
    list(APPEND inputs ${source})
  endforeach()
  list(REMOVE_DUPLICATES inputs)
  list(JOIN ARG_SOURCE " and " shown)
  add_custom_command(OUTPUT ${ARG_OUT}/.built
                     COMMAND ${CMAKE_COMMAND} -E rm -rf ${ARG_OUT}
                     COMMAND gc_package_builder ${ARG_SOURCE} ${ARG_OUT} ${ARG_OPTIONS}
                     COMMAND ${CMAKE_COMMAND} -E touch ${ARG_OUT}/.built
                     DEPENDS gc_package_builder ${inputs} ${ARG_DEPENDS}
                     COMMENT "Building packages from ${shown}")
  add_custom_target(${target} ALL DEPENDS ${ARG_OUT}/.built)
endfunction()
