# Cross-compiles Windows programs with mingw-w64 (posix thread model):
# 32-bit (NOVEL_ARCH i686, the default) or 64-bit (x86_64).
if(NOT NOVEL_ARCH)
    set(NOVEL_ARCH i686)
endif()
set(NOVEL_ARCH ${NOVEL_ARCH} CACHE STRING "i686 or x86_64")
set(NOVEL_TRIPLET ${NOVEL_ARCH}-w64-mingw32)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${NOVEL_ARCH})

set(CMAKE_C_COMPILER ${NOVEL_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NOVEL_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${NOVEL_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${NOVEL_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# ctest runs the test programs under Wine, in the project's own prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/in-wine)
