# Included by the phone build right after project() (Gradle and tools/build-apk.sh pass it as
# CMAKE_PROJECT_INCLUDE): each ABI finds pugixml, SQLite and libpng in its own folder of
# HH_ANDROID_PREFIX, for example $HH_ANDROID_PREFIX/arm64-v8a/lib/libpugixml.a, and the stb headers
# (and zlib's, where the NDK has none) in its include folder, as tools/build-android-prefix.sh lays
# them out.
if(HH_ANDROID_PREFIX AND ANDROID_ABI AND NOT HH_ANDROID_ABI_PREFIX)
  set(HH_ANDROID_ABI_PREFIX "${HH_ANDROID_PREFIX}/${ANDROID_ABI}")
  if(NOT EXISTS "${HH_ANDROID_ABI_PREFIX}/include/stb/stb_image.h")
    message(FATAL_ERROR "No third-party libraries for ${ANDROID_ABI} in ${HH_ANDROID_PREFIX}: build them with "
      "tools/build-android-prefix.sh (see the README)")
  endif()
  list(PREPEND CMAKE_PREFIX_PATH "${HH_ANDROID_ABI_PREFIX}")
  # The NDK's toolchain searches only below its sysroot; the prefix is a root of its own.
  list(PREPEND CMAKE_FIND_ROOT_PATH "${HH_ANDROID_ABI_PREFIX}")
  include_directories(SYSTEM "${HH_ANDROID_ABI_PREFIX}/include")
endif()
