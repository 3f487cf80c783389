# The libraries the browser build compiles from source (tools/fetch-debian-source.sh puts them in
# HH_WEB_SOURCES): pugixml, libpng and zlib, as the targets the native build gets from find_package.
# stb is header-only and comes from the machine's libstb-dev, seen through a folder of its own so
# the rest of /usr/include stays out of the browser's sysroot.
set(HH_WEB_SOURCES "${CMAKE_SOURCE_DIR}/build/debian-sources" CACHE PATH
  "Folder of the browser build's library sources (tools/fetch-debian-source.sh)")
foreach(folder pugixml libpng zlib)
  if(NOT EXISTS "${HH_WEB_SOURCES}/${folder}/.unpacked")
    message(FATAL_ERROR "No ${folder} sources in ${HH_WEB_SOURCES}: run tools/fetch-debian-source.sh ${HH_WEB_SOURCES} pugixml libpng zlib")
  endif()
endforeach()

set(HH_ZLIB_DIR "${HH_WEB_SOURCES}/zlib")
add_library(hh_web_zlib STATIC
  ${HH_ZLIB_DIR}/adler32.c ${HH_ZLIB_DIR}/compress.c ${HH_ZLIB_DIR}/crc32.c ${HH_ZLIB_DIR}/deflate.c
  ${HH_ZLIB_DIR}/infback.c ${HH_ZLIB_DIR}/inffast.c ${HH_ZLIB_DIR}/inflate.c ${HH_ZLIB_DIR}/inftrees.c
  ${HH_ZLIB_DIR}/trees.c ${HH_ZLIB_DIR}/uncompr.c ${HH_ZLIB_DIR}/zutil.c)
target_include_directories(hh_web_zlib SYSTEM PUBLIC ${HH_ZLIB_DIR})
target_compile_definitions(hh_web_zlib PRIVATE HAVE_UNISTD_H)

include(${CMAKE_SOURCE_DIR}/cmake/LibpngFromSource.cmake)
hh_libpng_from_source(hh_web_png "${HH_WEB_SOURCES}/libpng" hh_web_zlib)
add_library(PNG::PNG ALIAS hh_web_png)

add_library(hh_web_pugixml STATIC ${HH_WEB_SOURCES}/pugixml/src/pugixml.cpp)
target_include_directories(hh_web_pugixml SYSTEM PUBLIC ${HH_WEB_SOURCES}/pugixml/src)
add_library(pugixml::pugixml ALIAS hh_web_pugixml)

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-include)
file(CREATE_LINK /usr/include/stb ${CMAKE_BINARY_DIR}/web-include/stb SYMBOLIC)
add_library(hh_web_stb INTERFACE)
target_include_directories(hh_web_stb SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/web-include)
