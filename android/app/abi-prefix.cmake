# Included by the phone build right after project() (Gradle passes it as CMAKE_PROJECT_INCLUDE): each
# ABI finds pugixml, SQLite and libpng in its own folder of HH_ANDROID_PREFIX, for example
# $HH_ANDROID_PREFIX/arm64-v8a/lib/libpugixml.a.
if(HH_ANDROID_PREFIX AND ANDROID_ABI AND NOT HH_ANDROID_ABI_PREFIX)
  set(HH_ANDROID_ABI_PREFIX "${HH_ANDROID_PREFIX}/${ANDROID_ABI}")
  list(PREPEND CMAKE_PREFIX_PATH "${HH_ANDROID_ABI_PREFIX}")
  # The NDK's toolchain searches only below its sysroot; the prefix is a root of its own.
  list(PREPEND CMAKE_FIND_ROOT_PATH "${HH_ANDROID_ABI_PREFIX}")
endif()
