# The parts of the build that differ for the web (included by the top-level CMakeLists when the
# toolchain is emscripten's). Tests, benchmarks and build tools are native programs: scripts/web
# takes the generated pictures and sounds from a native build.
set(CHESS_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(CHESS_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(CHESS_FUZZ OFF CACHE BOOL "" FORCE)
set(CHESS_BUILD_TOOLS OFF)

# libc++ 13: <coroutine> and float to_chars/from_chars from our own header, seen by every file.
add_compile_options(-isystem ${CMAKE_SOURCE_DIR}/src/platform/base/libcxx13
                    "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/base/LibcxxCompat.h")

# Link flags of the game's page (the .js, .wasm and .worker.js that web/index.html loads; the
# resources come as a separate data package). The pool of workers loads beside main(), not before.
# WebGL's extensions are not all turned on at the start: SDL's renderer needs none beyond WebGL 2,
# and turning each on is a wait for the GPU process (about 35 ms before the first frame).
set(CHESS_WEB_LINK_OPTIONS
    -sUSE_PTHREADS=1 -sPTHREAD_POOL_SIZE=4 -sPTHREAD_POOL_DELAY_LOAD=1
    -sINITIAL_MEMORY=268435456 -sFETCH=1
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','ccall']
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
    -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0)
# What the static SDL2 libraries need below them (their CMake files do not say).
set(CHESS_WEB_LIBRARIES ${CHESS_WEB_PREFIX}/lib/libfreetype.a ${CHESS_WEB_PREFIX}/lib/libpng16.a
    ${CHESS_WEB_PREFIX}/lib/libz.a)

# SDL2_image reads JPEG with the stb_image inside it, yet its CMake file asks for libjpeg.
add_library(JPEG::JPEG INTERFACE IMPORTED GLOBAL)
# The static SDL2 libraries name their targets with -static; the build links the plain names.
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
    find_package(${lib} CONFIG REQUIRED GLOBAL)
    if(NOT TARGET ${lib}::${lib})
        add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
    endif()
endforeach()
