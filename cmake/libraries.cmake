# Everything third-party, as the one target `libraries`. Which folder may include which is in tools/check_includes.py.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
pkg_check_modules(packaged REQUIRED IMPORTED_TARGET
    sdl2 SDL2_ttf SDL2_image glesv2 egl bullet libenet libcurl openal sqlite3 libcrypto zlib liblz4)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(SQLITECPP_LIBRARY SQLiteCpp REQUIRED)

# Asio, Boost, GLM, the JSON library, MessagePack and UTF8-CPP are headers on the default path.
add_library(libraries INTERFACE)
target_include_directories(libraries SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_compile_definitions(libraries INTERFACE
    GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED ASIO_HAS_CO_AWAIT ASIO_HAS_STD_COROUTINE)
target_link_libraries(libraries INTERFACE
    ${RECAST_LIBRARY} ${DETOUR_LIBRARY} ${SQLITECPP_LIBRARY} PkgConfig::packaged spdlog::spdlog fmt::fmt Threads::Threads)
