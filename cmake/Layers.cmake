# The include rules between the layers (docs/ARCHITECTURE.md, tools/check-layers), checked as
# part of every build: a file that includes across them fails the build where it is written.
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  message(STATUS "No Python: the layer rules are not checked in this build")
  return()
endif()

set(mx_layer_globs)
foreach(folder catalogue tables state resources platform ui app)
  foreach(suffix h hpp cpp cc inc)
    list(APPEND mx_layer_globs ${PROJECT_SOURCE_DIR}/${folder}/*.${suffix})
  endforeach()
endforeach()
file(GLOB_RECURSE mx_layer_sources CONFIGURE_DEPENDS ${mx_layer_globs})

set(mx_layers_stamp ${CMAKE_BINARY_DIR}/layers.checked)
add_custom_command(OUTPUT ${mx_layers_stamp}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/check-layers ${PROJECT_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${mx_layers_stamp}
  DEPENDS ${mx_layer_sources} ${PROJECT_SOURCE_DIR}/tools/check-layers
  COMMENT "Checking the includes against the layer rules"
  VERBATIM)
add_custom_target(mx_layers ALL DEPENDS ${mx_layers_stamp})

if(MX_TESTS)
  # The rules themselves, against their table of cases.
  add_test(NAME layers.rules
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/check-layers --self-test)
  add_test(NAME layers.tree
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/check-layers
                   ${PROJECT_SOURCE_DIR})
  set_tests_properties(layers.rules layers.tree PROPERTIES LABELS layers)
endif()
