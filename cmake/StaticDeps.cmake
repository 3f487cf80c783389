# HH_STATIC_DEPS: pugixml, SQLite, libpng and zlib come from static archives, so that
# libhidden-home.so needs nothing but the platform's own libraries (GLES2, EGL, the C and C++
# runtimes). The phone builds with it; on the host it makes the same library to check.
#
# Each archive must be able to go into a shared object (position-independent code). Debian's
# libpugixml.a, libsqlite3.a and libz.a can; its libpng16.a cannot (pngerror.o reaches stderr with a
# PC-relative relocation), so where the libpng archive found cannot, libpng is compiled here from
# Debian's source package (tools/fetch-debian-source.sh, pinned in deps/debian-sources.txt) as
# position-independent code.
# What this file defines: the targets pugixml::pugixml, SQLite::SQLite3 and PNG::PNG as the engine
# links them.

set(HH_FIND_LIBRARY_SUFFIXES ${CMAKE_FIND_LIBRARY_SUFFIXES})
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(pugixml REQUIRED)
if(TARGET pugixml::static)
  # Debian's package config points pugixml::pugixml at the shared library.
  set_target_properties(pugixml::pugixml PROPERTIES INTERFACE_LINK_LIBRARIES pugixml::static)
endif()

# True in `result` when `library` (with `extra` after it) links into a shared object the way
# libhidden-home.so is linked, with a call into it from `source`.
function(hh_links_into_shared_object result library extra source)
  set(dir ${CMAKE_BINARY_DIR}/static-deps-check)
  file(WRITE ${dir}/check.c "${source}\n")
  try_compile(linked ${dir}/build SOURCES ${dir}/check.c
    LINK_LIBRARIES ${library} ${extra}
    COMPILE_DEFINITIONS -fPIC
    LINK_OPTIONS -shared -Wl,--exclude-libs,ALL
    OUTPUT_VARIABLE output)
  set(${result} ${linked} PARENT_SCOPE)
  if(NOT linked)
    string(REGEX MATCH "[^\n]*recompile with -fPIC[^\n]*" why "${output}")
    set(${result}_WHY "${why}" PARENT_SCOPE)
  endif()
endfunction()

find_library(HH_PNG_ARCHIVE NAMES png16 png)
set(HH_PNG_USE_ARCHIVE OFF)
if(HH_PNG_ARCHIVE)
  hh_links_into_shared_object(HH_PNG_ARCHIVE_PIC "${HH_PNG_ARCHIVE}" "${ZLIB_LIBRARIES};m"
    "#include <png.h>\nint hh_check(void) { return png_create_read_struct(PNG_LIBPNG_VER_STRING, 0, 0, 0) != 0; }")
  set(HH_PNG_USE_ARCHIVE ${HH_PNG_ARCHIVE_PIC})
  if(NOT HH_PNG_ARCHIVE_PIC)
    message(STATUS "HH_STATIC_DEPS: ${HH_PNG_ARCHIVE} cannot go into a shared object "
      "(${HH_PNG_ARCHIVE_PIC_WHY}); libpng is compiled from its source instead")
  endif()
endif()

if(HH_PNG_USE_ARCHIVE)
  find_package(PNG REQUIRED)
else()
  set(HH_DEBIAN_SOURCES "${CMAKE_BINARY_DIR}/debian-sources" CACHE PATH
    "Folder of the library sources fetched from Debian for HH_STATIC_DEPS")
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tools/fetch-debian-source.sh ${HH_DEBIAN_SOURCES} libpng
    RESULT_VARIABLE fetched)
  if(NOT fetched EQUAL 0)
    message(FATAL_ERROR "HH_STATIC_DEPS needs libpng as position-independent code: fetching its "
      "source failed (see above); give a PIC libpng archive on CMAKE_PREFIX_PATH instead")
  endif()
  include(${CMAKE_SOURCE_DIR}/cmake/LibpngFromSource.cmake)
  hh_libpng_from_source(hh_static_png ${HH_DEBIAN_SOURCES}/libpng "ZLIB::ZLIB;m")
  if(HH_SANITIZE)
    # Like the system's archives, the library's own code is not instrumented: the checks are for ours.
    target_compile_options(hh_static_png PRIVATE -fno-sanitize=all)
  endif()
  add_library(PNG::PNG ALIAS hh_static_png)
endif()
set(CMAKE_FIND_LIBRARY_SUFFIXES ${HH_FIND_LIBRARY_SUFFIXES})
