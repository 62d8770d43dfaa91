# One static library per folder of the game, named after the folder. The folders call each other
# (the board reports to the session controller, which drives the board), so they link as one group;
# none of them sees a window, GL or audio library: only platform.
function(zubo_game_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC platform zubo_options PRIVATE ${ARGN})
endfunction()
