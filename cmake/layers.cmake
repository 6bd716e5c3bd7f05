# The layers of the game, lowest first. Each is two libraries: <layer>_core
# (standard C++ only, the sources directly in the folder) and <layer>_ui (Qt,
# the sources in <layer>/ui/). A layer uses only itself and the layers below
# it, and a core never uses a ui.
#
# The linker would not stop an upward use (static libraries resolve at the
# final link), so the compiler does: no library sees the source root. Each
# gets an include folder of its own in the build tree, holding a link to
# every header it may use and, in place of every header it may not, one that
# stops the build and says why. A header added later is picked up on the next
# build (the globs are CONFIGURE_DEPENDS); one in a folder the globs do not
# know is simply not found.
set(PEBBLE_LAYERS config engine render scores solver control)
set(PEBBLE_LAYER_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/layer_include)

# Every header of the layers, relative to the source root: config/x.h,
# config/ui/y.h, ...
function(pebble_layer_headers out)
  set(headers)
  foreach(layer IN LISTS PEBBLE_LAYERS)
    file(GLOB found RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${layer}/*.h ${PROJECT_SOURCE_DIR}/${layer}/ui/*.h)
    list(APPEND headers ${found})
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# Why `library` (of layer index `rank`, a ui when `ui`) may not include
# `header`; empty when it may.
function(pebble_wall_reason out library rank ui header)
  string(REGEX MATCH "^[^/]+" header_layer ${header})
  list(FIND PEBBLE_LAYERS ${header_layer} header_rank)
  list(GET PEBBLE_LAYERS ${rank} layer)
  set(reason "")
  if(header IN_LIST PEBBLE_EXCEPTED_HEADERS)
    # A known upward use, still to be turned round.
  elseif(header_rank GREATER rank)
    set(reason "${header_layer} is a layer above ${layer}")
  elseif(header MATCHES "^[^/]+/ui/" AND NOT ui)
    set(reason "${library} is Qt-free and uses no window code")
  endif()
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

# The headers `library` sees by exception: those PEBBLE_LAYER_EXCEPTIONS
# names for it ("library:header") and every project header they include.
function(pebble_excepted_headers out library)
  set(pending)
  foreach(exception IN LISTS PEBBLE_LAYER_EXCEPTIONS)
    if(exception MATCHES "^${library}:(.+)$")
      list(APPEND pending ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(seen)
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST seen OR NOT EXISTS ${PROJECT_SOURCE_DIR}/${header})
      continue()
    endif()
    list(APPEND seen ${header})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} lines REGEX "^#include \"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      list(APPEND pending ${included})
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fills the include folder of `library` and puts it on its include path.
function(pebble_include_wall library rank ui)
  set(dir ${PEBBLE_LAYER_INCLUDE_ROOT}/${library})
  pebble_layer_headers(headers)
  pebble_excepted_headers(PEBBLE_EXCEPTED_HEADERS ${library})
  string(JOIN " < " order ${PEBBLE_LAYERS})
  foreach(header IN LISTS headers)
    pebble_wall_reason(reason ${library} ${rank} ${ui} ${header})
    set(entry ${dir}/${header})
    set(source ${PROJECT_SOURCE_DIR}/${header})
    if(reason STREQUAL "")
      if(IS_SYMLINK ${entry})
        file(READ_SYMLINK ${entry} target)
        if(target STREQUAL source)
          continue()
        endif()
      endif()
      file(REMOVE ${entry})
      get_filename_component(parent ${entry} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${source} ${entry} SYMBOLIC COPY_ON_ERROR)
    else()
      # Never write through a link into the source tree.
      if(IS_SYMLINK ${entry})
        file(REMOVE ${entry})
      endif()
      file(CONFIGURE OUTPUT ${entry} CONTENT
           "#error \"${library} may not include ${header}: ${reason} (layers, lowest first: ${order}; a layer uses only itself and those below it)\"\n")
    endif()
  endforeach()
  # Headers moved or removed since the last run leave nothing behind.
  file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*)
  list(REMOVE_ITEM entries ${headers})
  foreach(entry IN LISTS entries)
    file(REMOVE ${dir}/${entry})
  endforeach()
  target_include_directories(${library} PRIVATE ${dir})
endfunction()

# <layer>_core and <layer>_ui for every layer, each linked to the one below.
# A part without sources (a layer with no window code) is an interface
# library that only passes the layers below on.
function(pebble_add_layer_library library rank ui sources below)
  if(sources)
    add_library(${library} STATIC ${sources})
    pebble_include_wall(${library} ${rank} ${ui})
    target_link_libraries(${library} PUBLIC ${below})
  else()
    add_library(${library} INTERFACE)
    target_link_libraries(${library} INTERFACE ${below})
  endif()
endfunction()

function(pebble_add_core_layers)
  set(below "")
  set(rank 0)
  foreach(layer IN LISTS PEBBLE_LAYERS)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${layer}/*.cpp)
    pebble_add_layer_library(${layer}_core ${rank} OFF "${sources}" "${below}")
    if(sources AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
      target_compile_options(${layer}_core PRIVATE -Wall -Wextra -Wpedantic)
    endif()
    set(below ${layer}_core)
    math(EXPR rank "${rank} + 1")
  endforeach()
endfunction()

# `base` holds what every ui library links (Qt).
function(pebble_add_ui_layers base)
  set(below ${base})
  set(rank 0)
  foreach(layer IN LISTS PEBBLE_LAYERS)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${layer}/ui/*.cpp ${PROJECT_SOURCE_DIR}/${layer}/ui/*.h)
    pebble_add_layer_library(${layer}_ui ${rank} ON "${sources}" "${layer}_core;${below}")
    set(below ${layer}_ui)
    math(EXPR rank "${rank} + 1")
  endforeach()
endfunction()

# An upward use by exception needs its library on the link line after the
# user's (static libraries resolve in order). Only the user's link interface
# names it: a build dependency would make a cycle through Qt's code generation.
function(pebble_link_exceptions)
  foreach(exception IN LISTS PEBBLE_LAYER_EXCEPTIONS)
    if(exception MATCHES "^([^:]+):([^/]+)/(ui/)?")
      set(used ${CMAKE_MATCH_2}_core)
      if(CMAKE_MATCH_3)
        set(used ${CMAKE_MATCH_2}_ui)
      endif()
      target_link_libraries(${CMAKE_MATCH_1} INTERFACE ${used})
    endif()
  endforeach()
endfunction()

# A test that an upward include stops the build: `header` compiled with the
# include path of `library` must fail with the wall's message.
function(pebble_add_wall_test library header)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR CMAKE_CROSSCOMPILING)
    return()
  endif()
  string(MAKE_C_IDENTIFIER "${library}_${header}" name)
  set(probe ${CMAKE_BINARY_DIR}/layer_probes/${name}.cpp)
  file(CONFIGURE OUTPUT ${probe} CONTENT "#include \"${header}\"\n")
  add_test(NAME layers_${name}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${PEBBLE_LAYER_INCLUDE_ROOT}/${library} ${probe})
  set_tests_properties(layers_${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "${library} may not include ${header}" LABELS layers)
endfunction()
