# One static library per folder of the game, named after the folder. None of them sees a window, GL or
# audio library: only platform. Which of the others it links and includes is the layers' (Layers.cmake).
function(zubo_game_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC platform zubo_options PRIVATE ${ARGN})
endfunction()
