# cmake -DPAGE=DIR -DTEMPLATE=sw.js -P WebPage.cmake: writes DIR/sw.js with the list of the page's
# files and a version made from their contents, then a gzip and a brotli copy of each file beside it.
# The asset archive older builds put here is no longer part of the page; left over, the worker would
# keep fetching it.
file(REMOVE ${PAGE}/zubo-assets.bin ${PAGE}/zubo-assets.bin.gz ${PAGE}/zubo-assets.bin.br)
file(GLOB_RECURSE files RELATIVE ${PAGE} ${PAGE}/*)
list(FILTER files EXCLUDE REGEX "\\.(gz|br)$")
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(list "'./'")
foreach(name IN LISTS files)
  file(SHA256 ${PAGE}/${name} digest)
  string(APPEND digests "${name}:${digest}\n")
  string(APPEND list ", '${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 ZUBO_WEB_VERSION)
set(ZUBO_WEB_FILES "${list}")
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
list(APPEND files sw.js)
find_program(brotli brotli REQUIRED)
foreach(name IN LISTS files)
  file(ARCHIVE_CREATE OUTPUT ${PAGE}/${name}.gz PATHS ${PAGE}/${name} FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
  execute_process(COMMAND ${brotli} --quality=11 --force --keep --output=${PAGE}/${name}.br ${PAGE}/${name}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
