# Cross-compiles for Windows with MinGW-w64. MAVEK_ARCH is x86 or x64.
set(CMAKE_SYSTEM_NAME Windows)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MAVEK_ARCH)

if(MAVEK_ARCH STREQUAL "x86")
    set(triple i686-w64-mingw32)
    # Without SSE arithmetic the two builds would round differently.
    set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
else()
    set(triple x86_64-w64-mingw32)
endif()

set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
