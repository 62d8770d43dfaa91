# The game's layers, bottom to top. A folder includes and calls only its own files and the folders below it.
# Each layer's library links only the library below it, and compiles with an include root of its own in the
# build tree that holds links to its folder and the folders below, so an include that points up finds no file.
# Tests, benchmarks and the build's tools see the whole tree.
set(ZUBO_LAYERS platform resources services board shapes session screens app)

# The includes that still point up, one line per edge (cmake -P cmake/UpwardIncludes.cmake lists them).
# Each line links the higher library to the lower one and puts the higher folder, with all it may see,
# into the lower one's include root. Delete a line once the last of its includes is gone.
set(ZUBO_UPWARD_EXCEPTIONS)
macro(zubo_allow_upward from to)
  list(APPEND ZUBO_UPWARD_EXCEPTIONS "${from}:${to}")
endmacro()

# The folders a layer's files may include: its own, those below, and through each exception what the
# higher folder may include.
function(zubo_layer_reach folder out)
  set(reach)
  set(todo ${folder})
  while(todo)
    list(POP_FRONT todo current)
    if(current IN_LIST reach)
      continue()
    endif()
    list(APPEND reach ${current})
    list(FIND ZUBO_LAYERS ${current} level)
    if(level GREATER 0)
      math(EXPR below "${level} - 1")
      list(GET ZUBO_LAYERS ${below} next)
      list(APPEND todo ${next})
    endif()
    foreach(edge IN LISTS ZUBO_UPWARD_EXCEPTIONS)
      string(REPLACE ":" ";" ends ${edge})
      list(GET ends 0 from)
      list(GET ends 1 to)
      if(from STREQUAL current)
        list(APPEND todo ${to})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# The library built from a layer's folder.
function(zubo_layer_target folder out)
  if(folder STREQUAL "app")
    set(${out} zubo_app PARENT_SCOPE)
  else()
    set(${out} ${folder} PARENT_SCOPE)
  endif()
endfunction()

# Makes dir hold exactly the given links (name -> target), leaving what already matches.
function(zubo_link_folder dir)
  file(MAKE_DIRECTORY ${dir})
  set(wanted)
  foreach(pair IN LISTS ARGN)
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 name)
    list(GET pair 1 target)
    list(APPEND wanted ${name})
    set(current "")
    if(IS_SYMLINK ${dir}/${name})
      file(READ_SYMLINK ${dir}/${name} current)
    endif()
    if(NOT current STREQUAL target)
      file(CREATE_LINK ${target} ${dir}/${name} SYMBOLIC)
    endif()
  endforeach()
  # Only links are removed, never what they point at.
  file(GLOB present LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  foreach(name IN LISTS present)
    if(NOT name IN_LIST wanted AND IS_SYMLINK ${dir}/${name})
      file(REMOVE ${dir}/${name})
    endif()
  endforeach()
endfunction()

# Gives target the include root of folder's layer (made by zubo_apply_layers), for programs built beside a
# layer's library from the same folder.
function(zubo_use_layer_root target folder)
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/layers/${folder})
endfunction()

# Links each layer's library to the one below it and to its exceptions, and makes the include roots. The
# game's layers see platform/ without the backends only the app links: the window's, platform/native/, and
# the desktop's network and browser, platform/desktop/.
function(zubo_apply_layers)
  set(roots ${CMAKE_BINARY_DIR}/layers)
  file(GLOB platform_entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/platform
       ${PROJECT_SOURCE_DIR}/platform/*)
  list(REMOVE_ITEM platform_entries native desktop)
  set(links)
  foreach(entry IN LISTS platform_entries)
    list(APPEND links "${entry}=${PROJECT_SOURCE_DIR}/platform/${entry}")
  endforeach()
  zubo_link_folder(${roots}/platform-without-native ${links})

  set(below "")
  foreach(folder IN LISTS ZUBO_LAYERS)
    zubo_layer_target(${folder} lib)
    if(below)
      target_link_libraries(${lib} PUBLIC ${below})
    endif()
    set(below ${lib})
    zubo_layer_reach(${folder} reach)
    set(links)
    foreach(seen IN LISTS reach)
      if(seen STREQUAL "platform" AND NOT folder STREQUAL "app")
        list(APPEND links "platform=${roots}/platform-without-native")
      else()
        list(APPEND links "${seen}=${PROJECT_SOURCE_DIR}/${seen}")
      endif()
    endforeach()
    zubo_link_folder(${roots}/${folder} ${links})
    zubo_use_layer_root(${lib} ${folder})
  endforeach()
  foreach(edge IN LISTS ZUBO_UPWARD_EXCEPTIONS)
    string(REPLACE ":" ";" ends ${edge})
    list(GET ends 0 from)
    list(GET ends 1 to)
    zubo_layer_target(${from} from_lib)
    zubo_layer_target(${to} to_lib)
    target_link_libraries(${from_lib} PUBLIC ${to_lib})
  endforeach()

  zubo_link_folder(${roots}/platform-native "platform=${PROJECT_SOURCE_DIR}/platform")
  if(TARGET platform_native)
    zubo_use_layer_root(platform_native platform-native)
  endif()
  zubo_use_layer_root(platform_desktop platform-native)
endfunction()
