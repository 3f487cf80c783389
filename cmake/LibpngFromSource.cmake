# libpng compiled from its unpacked source (tools/fetch-debian-source.sh), for builds that cannot use
# the machine's library: the browser's, and a shared object that needs position-independent code.
#
#   hh_libpng_from_source(TARGET SOURCE_DIR ZLIB_TARGET)
# makes the static library TARGET with libpng's own prebuilt configuration header.
function(hh_libpng_from_source target dir zlib)
  set(config ${CMAKE_BINARY_DIR}/${target}-include)
  configure_file(${dir}/scripts/pnglibconf.h.prebuilt ${config}/pnglibconf.h COPYONLY)
  set(sources png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio
    pngwrite pngwtran pngwutil)
  list(TRANSFORM sources PREPEND ${dir}/)
  list(TRANSFORM sources APPEND .c)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} SYSTEM PUBLIC ${dir} ${config})
  target_link_libraries(${target} PUBLIC ${zlib})
endfunction()
