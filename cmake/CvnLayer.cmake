# cvn_add_layer(NAME [FOLDER dir] [LINKS lower layers...])
#
# One static library of every .cpp directly in a folder (the calling folder
# unless FOLDER names a subfolder of it), a program's main.cpp left out.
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
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
  target_link_libraries(calvorna_core INTERFACE ${name})
endfunction()
