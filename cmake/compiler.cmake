if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR "g++ 12 frees a temporary twice when it stands inside a co_await expression. Use clang 19.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# The release game under ASan and UBSan, with the cheap half of the fuzzer's coverage so that one build serves both.
set(CMAKE_CXX_FLAGS_SANITIZE
    "-O1 -gline-tables-only -DNDEBUG -D_GLIBCXX_ASSERTIONS -fno-omit-frame-pointer \
     -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all \
     -fsanitize-coverage=inline-8bit-counters,pc-table")
# Threads under TSan: KOVAR_PRESET=tsan ./test -R Chat. Run with TSAN_OPTIONS=ignore_noninstrumented_modules=1.
set(CMAKE_CXX_FLAGS_TSAN "-O1 -gline-tables-only -DNDEBUG -fno-omit-frame-pointer -fsanitize=thread")
set(CMAKE_EXE_LINKER_FLAGS_TSAN "-fsanitize=thread")
set(CMAKE_SHARED_LINKER_FLAGS_TSAN "-fsanitize=thread")

add_compile_options(
    -Wall -Wextra -Werror
    -Wno-missing-field-initializers # records are made by naming just the fields that matter
    -Wno-deprecated-declarations    # libstdc++ 12 trips over its own std::stable_sort
    -Wno-range-loop-construct       # vectors that start as zero are not trivial, but cheap to copy
    -ffp-contract=off               # peers must get the same floats
    -fno-math-errno
    -ffunction-sections)
add_link_options(-fuse-ld=mold -Wl,--as-needed -Wl,--gc-sections)

# Relative paths let every checkout share one cache. See precompiled_headers.cmake for the checksum.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Thin archives only point at their objects, which makes relinking after a small change instant.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")
