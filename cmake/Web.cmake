# The browser build, configured through emcmake (Emscripten): the game's libraries as they are, the
# page's program and its files in build/web. Nothing of the desktop (curl, the window, the tests) is
# built; the pictures are drawn by a native bake tool (ZUBO_HOST_BAKE), as the page cannot run one.
set(ZUBO_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(ZUBO_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(ZUBO_BUILD_NATIVE OFF CACHE BOOL "" FORCE)
set(ZUBO_SANITIZE OFF CACHE BOOL "" FORCE)
# A browser never had the old XML save file.
set(ZUBO_LEGACY_XML OFF CACHE BOOL "" FORCE)
set(ZUBO_HOST_BAKE "" CACHE FILEPATH "The native zubo_bake_assets that draws the page's pictures")
set(ZUBO_WEB_OUTPUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page's files go")
set(ZUBO_HOST_INCLUDE /usr/include CACHE PATH "Where the header-only libraries (nlohmann, stb) are installed")

# Only the folders of the header-only libraries are made visible, never the machine's own system
# headers, which would shadow Emscripten's.
set(zubo_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${zubo_host_headers})
foreach(lib nlohmann stb)
  if(NOT EXISTS ${ZUBO_HOST_INCLUDE}/${lib})
    message(FATAL_ERROR "the browser build needs ${ZUBO_HOST_INCLUDE}/${lib} (cmake/deps.sh installs it)")
  endif()
  file(CREATE_LINK ${ZUBO_HOST_INCLUDE}/${lib} ${zubo_host_headers}/${lib} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${zubo_host_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

# Every object is built for the smallest page: the wasm is most of what a phone downloads.
add_compile_options(-Oz -flto)
add_link_options(-Oz -flto)
