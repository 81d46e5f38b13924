# The sample script set, built at build time into script packages in
# <build>/content/scripts (one package per script folder, and their manifest).
if(EXISTS ${PROJECT_SOURCE_DIR}/content/scripts/packages.json)
  gc_build_packages(script_packages SOURCE ${PROJECT_SOURCE_DIR}/content/scripts/packages.json
                    OUT ${PROJECT_BINARY_DIR}/content/scripts
                    OPTIONS --script-folders Qorlu/temp/)
endif()
