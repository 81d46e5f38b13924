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
