# The layers of the build, read from cmake/layers.txt, and the two functions
# each folder's CMakeLists.txt makes its libraries and programs with:
#
#   hx_library(NAME SOURCES a.cpp ... [OTHER_BUILD c.cpp ...] HEADERS a.h ...
#              [PRIVATE_HEADERS b.h ...])
#   hx_program(NAME SOURCES main.cpp ...)
#   hx_elsewhere(NAME ...)
#
# called in the folder the table names for NAME, with the files' names in
# that folder. OTHER_BUILD names the library's files that only the other of
# the two builds compiles (the desktop's or the browser's, scripts/web.sh);
# hx_elsewhere names the rows that this build does not make at all. A library links what the table says it stands on, and its
# include folder holds its HEADERS alone, each under its path from the top of
# the tree ("collection/data_file.h"); its PRIVATE_HEADERS are seen by its own
# files only. So a file sees the headers of its own library and of what that
# stands on, and an include of any other header of the tree fails to compile.
# Every .cpp and .h of a folder of the table belongs to exactly one library
# or program there; hx_layers_finish() checks that and writes the list of
# files and their libraries for scripts/check-layers.sh.

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/layers.txt hx_layer_lines)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/layers.txt)
set(HX_LAYERS)
set(HX_LAYER_FOLDERS)
foreach(line IN LISTS hx_layer_lines)
  string(REGEX REPLACE "#.*$" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(POP_FRONT fields name folder)
  if(fields STREQUAL "-")
    set(fields)
  endif()
  if(name IN_LIST HX_LAYERS)
    message(FATAL_ERROR "cmake/layers.txt: ${name} is named twice")
  endif()
  set(public)
  set(private)
  foreach(used IN LISTS fields)
    if(used MATCHES "^\\((.+)\\)$")
      set(used ${CMAKE_MATCH_1})
      list(APPEND private ${used})
    else()
      list(APPEND public ${used})
    endif()
    if(NOT used IN_LIST HX_LAYERS)
      message(FATAL_ERROR "cmake/layers.txt: ${name} stands on ${used}, which does not come before it")
    endif()
  endforeach()
  list(APPEND HX_LAYERS ${name})
  if(NOT folder IN_LIST HX_LAYER_FOLDERS)
    list(APPEND HX_LAYER_FOLDERS ${folder})
  endif()
  set(HX_LAYER_FOLDER_${name} ${folder})
  set(HX_LAYER_PUBLIC_${name} ${public})
  set(HX_LAYER_PRIVATE_${name} ${private})
endforeach()

# Fails unless NAME is in the table and this is its folder.
function(hx_layer_row name)
  if(NOT name IN_LIST HX_LAYERS)
    message(FATAL_ERROR "${name} is not in cmake/layers.txt: give it its row there")
  endif()
  set(folder ${HX_LAYER_FOLDER_${name}})
  if(NOT CMAKE_CURRENT_SOURCE_DIR STREQUAL "${PROJECT_SOURCE_DIR}/${folder}")
    message(FATAL_ERROR "${name} belongs to ${folder}/ (cmake/layers.txt); make it in ${folder}/CMakeLists.txt")
  endif()
endfunction()

# Records that the files (of NAME's folder) are NAME's, as KIND.
function(hx_layer_claim name kind)
  foreach(file IN LISTS ARGN)
    if(file MATCHES "/")
      message(FATAL_ERROR "${name} lists ${file}: a library takes only files of its own folder, ${HX_LAYER_FOLDER_${name}}/")
    endif()
    set(path ${HX_LAYER_FOLDER_${name}}/${file})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
      message(FATAL_ERROR "${name} lists ${path}, which is not there")
    endif()
    get_property(owner GLOBAL PROPERTY HX_OWNER_${path})
    if(owner)
      message(FATAL_ERROR "${path} is listed by both ${owner} and ${name}")
    endif()
    set_property(GLOBAL PROPERTY HX_OWNER_${path} ${name})
    set_property(GLOBAL APPEND PROPERTY HX_LAYER_FILES "${path} ${name} ${kind}")
  endforeach()
endfunction()

# The include folder of NAME's headers of KIND (public or private): a header
# there includes the one of the tree, so that messages and debuggers name the
# real file. Headers no longer listed are taken out.
function(hx_layer_include_folder out name kind)
  set(dir ${PROJECT_BINARY_DIR}/layers/${name}/${kind})
  file(MAKE_DIRECTORY ${dir})
  set(wanted)
  foreach(header IN LISTS ARGN)
    set(path ${HX_LAYER_FOLDER_${name}}/${header})
    file(CONFIGURE OUTPUT ${dir}/${path} @ONLY CONTENT
      "// ${path} as ${name} shows it (made by cmake/layers.cmake).\n#pragma once\n#include \"${PROJECT_SOURCE_DIR}/${path}\"\n")
    list(APPEND wanted ${dir}/${path})
  endforeach()
  file(GLOB_RECURSE present ${dir}/*)
  foreach(file IN LISTS present)
    if(NOT file IN_LIST wanted)
      file(REMOVE ${file})
    endif()
  endforeach()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# Links NAME with what it stands on.
function(hx_layer_link name public_scope)
  foreach(used IN LISTS HX_LAYER_PUBLIC_${name})
    target_link_libraries(${name} ${public_scope} ${used})
  endforeach()
  foreach(used IN LISTS HX_LAYER_PRIVATE_${name})
    target_link_libraries(${name} PRIVATE ${used})
  endforeach()
endfunction()

function(hx_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;OTHER_BUILD;HEADERS;PRIVATE_HEADERS")
  hx_layer_row(${name})
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "hx_library(${name}): ${arg_UNPARSED_ARGUMENTS}: list files after SOURCES, OTHER_BUILD, HEADERS or PRIVATE_HEADERS")
  endif()
  hx_layer_claim(${name} source ${arg_SOURCES} ${arg_OTHER_BUILD})
  hx_layer_claim(${name} header ${arg_HEADERS})
  hx_layer_claim(${name} private ${arg_PRIVATE_HEADERS})
  add_library(${name} STATIC ${arg_SOURCES} ${arg_HEADERS} ${arg_PRIVATE_HEADERS})
  hx_layer_include_folder(public ${name} public ${arg_HEADERS})
  hx_layer_include_folder(private ${name} private ${arg_PRIVATE_HEADERS})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${public}> PRIVATE ${private})
  hx_layer_link(${name} PUBLIC)
endfunction()

function(hx_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
  hx_layer_row(${name})
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "hx_program(${name}): ${arg_UNPARSED_ARGUMENTS}: list files after SOURCES")
  endif()
  hx_layer_claim(${name} source ${arg_SOURCES})
  add_executable(${name} ${arg_SOURCES})
  # The programs sit at the top of the build directory (build/hoardix).
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  hx_layer_link(${name} PRIVATE)
endfunction()

# Rows of the table that this build does not make (the browser's build has
# no hoardix-csv).
function(hx_elsewhere)
  foreach(name IN LISTS ARGN)
    hx_layer_row(${name})
    set_property(GLOBAL APPEND PROPERTY HX_LAYERS_ELSEWHERE ${name})
  endforeach()
endfunction()

# Makes every folder of the table, in the table's order, each built in
# build/folders/FOLDER (build/arrange is the program).
macro(hx_layers_add_folders)
  foreach(folder IN LISTS HX_LAYER_FOLDERS)
    add_subdirectory(${folder} ${PROJECT_BINARY_DIR}/folders/${folder})
  endforeach()
endmacro()

# Checks that every row was made and links only what it stands on, and that
# every file of the folders has its library, and writes the files with their libraries and the table for the
# layer check.
function(hx_layers_finish)
  get_property(elsewhere GLOBAL PROPERTY HX_LAYERS_ELSEWHERE)
  foreach(name IN LISTS HX_LAYERS)
    if(name IN_LIST elsewhere)
      continue()
    endif()
    if(NOT TARGET ${name})
      message(FATAL_ERROR "${name} of cmake/layers.txt is made nowhere: make it in ${HX_LAYER_FOLDER_${name}}/CMakeLists.txt")
    endif()
    # A link added by hand must be one the table has.
    get_target_property(links ${name} LINK_LIBRARIES)
    foreach(used IN LISTS links)
      if(used IN_LIST HX_LAYERS AND NOT used IN_LIST HX_LAYER_PUBLIC_${name}
         AND NOT used IN_LIST HX_LAYER_PRIVATE_${name})
        message(FATAL_ERROR "${name} links ${used}, which it does not stand on in cmake/layers.txt")
      endif()
    endforeach()
  endforeach()
  # The desktop build, which the tests use, checks the files of both builds.
  if(EMSCRIPTEN)
    return()
  endif()
  foreach(folder IN LISTS HX_LAYER_FOLDERS)
    file(GLOB present CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
      ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    foreach(path IN LISTS present)
      get_property(owner GLOBAL PROPERTY HX_OWNER_${path})
      if(NOT owner)
        message(FATAL_ERROR "${path} belongs to no library: list it in ${folder}/CMakeLists.txt")
      endif()
    endforeach()
  endforeach()
  get_property(files GLOBAL PROPERTY HX_LAYER_FILES)
  list(SORT files)
  list(JOIN files "\n" text)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layers/files.txt @ONLY CONTENT
    "# path library kind (source, header or private), made by cmake/layers.cmake\n${text}\n")
endfunction()
