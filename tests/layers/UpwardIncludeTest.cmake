# Compiles one-line files with the flags a layer's library really builds with (compile_commands.json) and
# checks that a header of a layer above is not found, while one of its own layer or below compiles.
#   cmake -DBUILD_DIR=... -DSOURCE_ROOT=... -P UpwardIncludeTest.cmake
cmake_minimum_required(VERSION 3.25)

# folder whose flags compile | included header | whether it must compile
set(cases
  "platform|board/BoardGrid.h|no"
  "platform|platform/native/NativeWindow.h|no"
  "services|platform/desktop/CurlDownloader.h|no"
  "platform|platform/Engine.h|yes"
  "services|app/Bot.h|no"
  "screens|app/Bot.h|no"
  "screens|board/BoardGrid.h|yes"
  "app|platform/native/NativeWindow.h|yes"
  "app|platform/desktop/CurlDownloader.h|yes")

file(STRINGS ${BUILD_DIR}/compile_commands.json command_lines REGEX "^[ \t]*\"command\": ")

# The compile command of one of folder's own sources, without its source and output.
function(compile_command_of folder out)
  foreach(line IN LISTS command_lines)
    string(REGEX MATCH " -c ([^ ]+)\",?$" source_flag "${line}")
    set(source "${CMAKE_MATCH_1}")
    cmake_path(GET source PARENT_PATH source_folder)
    if(source MATCHES "\\.cpp$" AND source_folder STREQUAL "${SOURCE_ROOT}/${folder}")
      string(REGEX REPLACE ",$" "" line "${line}")
      string(JSON command GET "{${line}}" command)
      separate_arguments(args UNIX_COMMAND "${command}")
      set(kept)
      set(skip_next FALSE)
      foreach(arg IN LISTS args)
        if(skip_next)
          set(skip_next FALSE)
        elseif(arg STREQUAL "-o" OR arg STREQUAL "-c")
          set(skip_next TRUE)
        else()
          list(APPEND kept "${arg}")
        endif()
      endforeach()
      set(${out} "${kept}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no compile command for a source of ${folder}/ in ${BUILD_DIR}/compile_commands.json")
endfunction()

set(work ${BUILD_DIR}/tests/layers)
file(MAKE_DIRECTORY ${work})
set(failures 0)
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 folder)
  list(GET case 1 header)
  list(GET case 2 must_compile)
  math(EXPR n "${n} + 1")
  set(probe ${work}/probe_${n}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  compile_command_of(${folder} command)
  execute_process(COMMAND ${command} -fsyntax-only ${probe}
                  WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(FIND "${output}" "${header}" names_header)
  set(not_found FALSE)
  if(names_header GREATER -1 AND output MATCHES "No such file or directory|file not found")
    set(not_found TRUE)
  endif()
  if(must_compile STREQUAL "yes" AND NOT result EQUAL 0)
    message(SEND_ERROR "${folder}/ should include ${header}, but the compile failed:\n${output}")
    math(EXPR failures "${failures} + 1")
  elseif(must_compile STREQUAL "no" AND (result EQUAL 0 OR NOT not_found))
    message(SEND_ERROR "${folder}/ should not find ${header} (result ${result}):\n${output}")
    math(EXPR failures "${failures} + 1")
  else()
    message(STATUS "${folder}/ -> ${header}: as it should (compiles: ${must_compile})")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${n} include checks failed")
endif()
