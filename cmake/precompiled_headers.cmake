# Only third-party headers are precompiled, so no change to the project invalidates them.
#
# A precompiled header holds absolute paths. Left alone, ccache would hash those and no two checkouts could share an
# object; it is told to hash a file beside the header instead, which names what went into it.
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)

function(add_precompiled_headers name)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
    target_link_libraries(${name} PRIVATE libraries)
    target_compile_options(${name} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    target_precompile_headers(${name} PRIVATE ${ARGN})
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum
         CONTENT "${ARGN} ${CMAKE_CXX_COMPILER_VERSION} ${fmt_VERSION}")
endfunction()

function(use_precompiled_headers target name)
    target_precompile_headers(${target} REUSE_FROM ${name})
endfunction()

set(common_headers
    <algorithm> <array> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory> <optional> <set>
    <span> <string> <unordered_map> <utility> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
add_precompiled_headers(game_headers ${common_headers})
