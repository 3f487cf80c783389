# The libraries the browser build compiles from source (tools/fetch-web-sources.sh puts them in
# HH_WEB_SOURCES): pugixml, libpng and zlib, as the targets the native build gets from find_package.
# stb is header-only and comes from the machine's libstb-dev, seen through a folder of its own so
# the rest of /usr/include stays out of the browser's sysroot.
set(HH_WEB_SOURCES "${CMAKE_SOURCE_DIR}/build/web-sources" CACHE PATH
  "Folder of the browser build's library sources (tools/fetch-web-sources.sh)")
foreach(folder pugixml libpng zlib)
  if(NOT EXISTS "${HH_WEB_SOURCES}/${folder}/.unpacked")
    message(FATAL_ERROR "No ${folder} sources in ${HH_WEB_SOURCES}: run tools/fetch-web-sources.sh ${HH_WEB_SOURCES}")
  endif()
endforeach()

set(HH_ZLIB_DIR "${HH_WEB_SOURCES}/zlib")
add_library(hh_web_zlib STATIC
  ${HH_ZLIB_DIR}/adler32.c ${HH_ZLIB_DIR}/compress.c ${HH_ZLIB_DIR}/crc32.c ${HH_ZLIB_DIR}/deflate.c
  ${HH_ZLIB_DIR}/infback.c ${HH_ZLIB_DIR}/inffast.c ${HH_ZLIB_DIR}/inflate.c ${HH_ZLIB_DIR}/inftrees.c
  ${HH_ZLIB_DIR}/trees.c ${HH_ZLIB_DIR}/uncompr.c ${HH_ZLIB_DIR}/zutil.c)
target_include_directories(hh_web_zlib SYSTEM PUBLIC ${HH_ZLIB_DIR})
target_compile_definitions(hh_web_zlib PRIVATE HAVE_UNISTD_H)

set(HH_PNG_DIR "${HH_WEB_SOURCES}/libpng")
configure_file(${HH_PNG_DIR}/scripts/pnglibconf.h.prebuilt ${CMAKE_BINARY_DIR}/web-include/pnglibconf.h COPYONLY)
add_library(hh_web_png STATIC
  ${HH_PNG_DIR}/png.c ${HH_PNG_DIR}/pngerror.c ${HH_PNG_DIR}/pngget.c ${HH_PNG_DIR}/pngmem.c
  ${HH_PNG_DIR}/pngpread.c ${HH_PNG_DIR}/pngread.c ${HH_PNG_DIR}/pngrio.c ${HH_PNG_DIR}/pngrtran.c
  ${HH_PNG_DIR}/pngrutil.c ${HH_PNG_DIR}/pngset.c ${HH_PNG_DIR}/pngtrans.c ${HH_PNG_DIR}/pngwio.c
  ${HH_PNG_DIR}/pngwrite.c ${HH_PNG_DIR}/pngwtran.c ${HH_PNG_DIR}/pngwutil.c)
target_include_directories(hh_web_png SYSTEM PUBLIC ${HH_PNG_DIR} ${CMAKE_BINARY_DIR}/web-include)
target_link_libraries(hh_web_png PUBLIC hh_web_zlib)
add_library(PNG::PNG ALIAS hh_web_png)

add_library(hh_web_pugixml STATIC ${HH_WEB_SOURCES}/pugixml/src/pugixml.cpp)
target_include_directories(hh_web_pugixml SYSTEM PUBLIC ${HH_WEB_SOURCES}/pugixml/src)
add_library(pugixml::pugixml ALIAS hh_web_pugixml)

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-include)
file(CREATE_LINK /usr/include/stb ${CMAKE_BINARY_DIR}/web-include/stb SYMBOLIC)
add_library(hh_web_stb INTERFACE)
target_include_directories(hh_web_stb SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/web-include)
