# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The libraries built for Windows beside Qt (scripts/windows: libmseed) lie outside the MinGW root:
# their folder is a root too, or find_library would not look there, not even in the -L folder their
# pkg-config file gives, and the link would ask for a bare -lmseed.
if(SONDAVEL_BIBLIOTHEQUES_MINGW)
  list(APPEND CMAKE_FIND_ROOT_PATH "${SONDAVEL_BIBLIOTHEQUES_MINGW}")
endif()
