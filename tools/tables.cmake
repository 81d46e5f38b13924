# The table cipher and the sample tables: every content/tables/<name>.txt is enciphered at
# build time into <build>/content/tpl_data/<name>, the form the table manager reads.
add_executable(gc_table_cipher ${CMAKE_CURRENT_LIST_DIR}/table_cipher/main.cpp)
target_link_libraries(gc_table_cipher PRIVATE data gc_options CLI11::CLI11 fmt::fmt)

file(GLOB gc_plain_tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/tables/*.txt)
set(gc_table_args)
set(gc_table_outputs)
foreach(plain IN LISTS gc_plain_tables)
  get_filename_component(name ${plain} NAME_WE)
  set(out ${PROJECT_BINARY_DIR}/content/tpl_data/${name})
  list(APPEND gc_table_args ${plain} ${out})
  list(APPEND gc_table_outputs ${out})
endforeach()
if(gc_table_outputs)
  add_custom_command(OUTPUT ${gc_table_outputs}
                     COMMAND gc_table_cipher ${gc_table_args}
                     DEPENDS gc_table_cipher ${gc_plain_tables}
                     COMMENT "Enciphering the sample tables")
endif()
add_custom_target(content_tables ALL DEPENDS ${gc_table_outputs})

# The enciphered tables as the package "external_res!tpl_data" with its own manifest in
# <build>/content/table_packages, for loading them through the resource manager.
set(gc_table_assets)
foreach(out IN LISTS gc_table_outputs)
  get_filename_component(name ${out} NAME)
  list(APPEND gc_table_assets "{\"name\": \"${name}\", \"kind\": \"text\", \"file\": \"${name}\"}")
endforeach()
list(JOIN gc_table_assets ",\n    " gc_table_assets)
set(gc_table_json ${PROJECT_BINARY_DIR}/content/tpl_data/packages.json)
file(GENERATE OUTPUT ${gc_table_json} CONTENT
     "{\"packages\": [{\"name\": \"external_res!tpl_data\", \"assets\": [\n    ${gc_table_assets}\n]}]}\n")
set(gc_table_packages ${PROJECT_BINARY_DIR}/content/table_packages)
add_custom_command(OUTPUT ${gc_table_packages}/.built
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${gc_table_packages}
                   COMMAND gc_package_builder ${gc_table_json} ${gc_table_packages}
                   COMMAND ${CMAKE_COMMAND} -E touch ${gc_table_packages}/.built
                   DEPENDS gc_package_builder ${gc_table_outputs} ${gc_table_json}
                   COMMENT "Packing the enciphered tables")
add_custom_target(content_table_packages ALL DEPENDS ${gc_table_packages}/.built)

# The application's package set: the sample game content (with its scripts, effects, sounds
# and characters), the enciphered configuration texts and the tables package, built at build time
# into <build>/content/packages with one manifest listing them all.
if(EXISTS ${PROJECT_SOURCE_DIR}/content/packages.json)
  gc_build_packages(content_packages
                    SOURCE ${PROJECT_SOURCE_DIR}/content/packages.json
                           ${PROJECT_SOURCE_DIR}/content/scripts/packages.json
                           ${PROJECT_SOURCE_DIR}/content/config/packages.json
                           ${PROJECT_SOURCE_DIR}/content/effects/packages.json
                           ${PROJECT_SOURCE_DIR}/content/sounds/packages.json
                           ${PROJECT_SOURCE_DIR}/content/characters/packages.json ${gc_table_json}
                    OUT ${PROJECT_BINARY_DIR}/content/packages
                    DEPENDS ${gc_table_outputs}
                    OPTIONS --file-list 1.0.0.1 --script-folders Qorlu/temp/)
endif()

# The publisher SDK's two configuration documents beside the packages, as the application
# package carries them: the channel's values the SDK answers with and the local
# configuration document of the start-up.
if(TARGET content_packages)
  add_custom_command(TARGET content_packages POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different
                             ${PROJECT_SOURCE_DIR}/content/sdk/sdkConfig.json
                             ${PROJECT_SOURCE_DIR}/content/sdk/sdk_channel.json
                             ${PROJECT_BINARY_DIR}/content/packages)
endif()
