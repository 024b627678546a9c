# cvn_add_layer(NAME [FOLDER dir] [LINKS lower layers...])
#
# One static library of every .cpp directly in a folder (the calling folder
# unless FOLDER names a subfolder of it). The programs' mains live in app/.
# The library links only the layers it names, so an include of a layer above
# it fails to link. calvorna_core gains every layer, so the tests, benches and
# tools that link it see the whole program.
function(cvn_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "LINKS")
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(arg_FOLDER)
    set(folder ${folder}/${arg_FOLDER})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
  target_link_libraries(calvorna_core INTERFACE ${name})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${folder})
  string(JOIN "," links ${arg_LINKS})
  set_property(GLOBAL APPEND PROPERTY CVN_LAYER_LINES "${name}|${rel}|${links}")
endfunction()

# Writes the layers as cvn_add_layer saw them, one "name|folder|link,link" a line,
# for the include check (CheckLayerIncludes.cmake) that runs as a test.
function(cvn_write_layer_table file)
  get_property(lines GLOBAL PROPERTY CVN_LAYER_LINES)
  list(JOIN lines "\n" text)
  file(GENERATE OUTPUT ${file} CONTENT "${text}\n")
endfunction()
