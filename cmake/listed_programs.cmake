# The folders of one-file programs (bench/, fuzz/):
#
#   hx_listed_programs(PREFIX LIST_NAME [CHECK_ONLY] [LINK lib ...] [OPTIONS flag ...])
#
# LIST_NAME names the folder's list of NAME:LIBRARY entries, which must hold
# one for every .cpp of the folder (checked here, so that none is left out).
# Each entry makes the program PREFIX_NAME of NAME.cpp, linked with LIBRARY
# and the LINK libraries, compiled and linked with the OPTIONS; CHECK_ONLY
# makes none.
function(hx_listed_programs prefix list_name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "CHECK_ONLY" "" "LINK;OPTIONS")
  file(GLOB listed_check CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file ${listed_check})
    string(REGEX REPLACE "\\.cpp$" "" name ${file})
    if(NOT "${${list_name}}" MATCHES "(^|;)${name}:")
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${file}: give it its line in ${list_name}")
    endif()
  endforeach()
  if(arg_CHECK_ONLY)
    return()
  endif()
  foreach(entry ${${list_name}})
    string(REPLACE ":" ";" entry ${entry})
    list(GET entry 0 name)
    list(GET entry 1 library)
    add_executable(${prefix}_${name} ${name}.cpp)
    if(arg_OPTIONS)
      target_compile_options(${prefix}_${name} PRIVATE ${arg_OPTIONS})
      target_link_options(${prefix}_${name} PRIVATE ${arg_OPTIONS})
    endif()
    target_link_libraries(${prefix}_${name} PRIVATE ${library} ${arg_LINK})
  endforeach()
endfunction()
