# Third-party libraries, all from the packages in packages.txt. Imported targets are included as system headers.

find_package(PkgConfig REQUIRED)
foreach(package IN ITEMS bullet cpp-httplib fmt freetype2 glesv2 gmock imgui libcurl openal openssl pugixml sdl2
        sqlite3 stb yaml-cpp zxing)
    pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
    add_library(lib::${package} ALIAS PkgConfig::${package})
endforeach()
# Its text calls take and give UTF-8.
set_property(TARGET PkgConfig::zxing APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS ZX_USE_UTF8)

find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_path(RECAST_HEADERS Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(lib::recast INTERFACE IMPORTED)
target_include_directories(lib::recast INTERFACE ${RECAST_HEADERS})
target_link_libraries(lib::recast INTERFACE ${RECAST_LIBRARY} ${DETOUR_LIBRARY})
