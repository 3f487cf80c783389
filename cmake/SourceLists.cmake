# Every target lists its sources by name, in the CMakeLists.txt of its folder. hh_listed_sources
# stops the configure when a folder holds a .cpp that none of its lists names, so that a new file
# cannot silently stay out of the build: add it to the list of the target it belongs to.
function(hh_listed_sources)
  file(GLOB present RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file ${present})
    if(NOT file IN_LIST ARGN)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${file} is in no target's source list: add it to "
        "the list of its target in ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt")
    endif()
  endforeach()
endfunction()
