# The web build: Debian's emscripten, with the libraries scripts/web builds from Debian's sources
# into CHESS_WEB_PREFIX (a folder outside the clone).
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=web/toolchain.cmake -DCHESS_WEB_PREFIX=...
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CHESS_WEB_PREFIX "" CACHE PATH "The wasm libraries built by scripts/web")
# try_compile projects read this file again and need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CHESS_WEB_PREFIX)
if(CHESS_WEB_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${CHESS_WEB_PREFIX})
    list(APPEND CMAKE_PREFIX_PATH ${CHESS_WEB_PREFIX})
endif()

# Threads for the computer's worker; exceptions, or catch blocks silently do nothing; tail calls
# for the coroutines of libc++ 13.
set(CMAKE_C_FLAGS_INIT "-pthread -fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-pthread -fexceptions -mtail-call -Wno-deprecated-experimental-coroutine")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-pthread -fexceptions")
