# The sound module: the game's sounds through Qt Multimedia, in a library of
# its own that the game loads on the first sound it plays. Only this target
# links Qt Multimedia, so a game with sounds off never loads an audio library
# (in Debian's Qt 6.4, Qt Multimedia itself links the PulseAudio client).
# The game finds it beside the program: in the build folder, where it is
# installed, and beside the window tests, which play through it too.

add_library(pebbledrome-sound MODULE ${CMAKE_CURRENT_LIST_DIR}/../config/ui/sound_module/effect_sink.cpp)
target_link_libraries(pebbledrome-sound PRIVATE Qt6::Core Qt6::Multimedia)
target_include_directories(pebbledrome-sound PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
# The same file name on every system: pebbledrome-sound.so, pebbledrome-sound.dll.
set_target_properties(pebbledrome-sound PROPERTIES
  PREFIX ""
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(pebbledrome-sound PRIVATE -Wall -Wextra -Wpedantic)
endif()

include(GNUInstallDirs)
install(TARGETS pebbledrome-sound LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR})

if(TARGET pebbledrome)
  # Building the game (tools/play.sh builds only it) builds its sounds.
  add_dependencies(pebbledrome pebbledrome-sound)
endif()
if(BUILD_TESTING)
  add_custom_command(TARGET pebbledrome-sound POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tests
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:pebbledrome-sound> ${CMAKE_BINARY_DIR}/tests)
endif()
