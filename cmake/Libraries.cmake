# Third-party libraries, all from the packages in packages.txt. Imported targets are included as system headers.

find_package(PkgConfig REQUIRED)
foreach(package IN ITEMS bullet cpp-httplib fmt freetype2 glesv2 gmock imgui libavcodec libavdevice libavformat libavutil
        libcurl libgif libswresample libswscale openal openssl pugixml sdl2 sqlite3 stb yaml-cpp zxing)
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

# Of the picture-analysis library only the four parts that the image-target tracker needs.
find_path(OPENCV_HEADERS opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
add_library(lib::opencv INTERFACE IMPORTED)
target_include_directories(lib::opencv INTERFACE ${OPENCV_HEADERS})
foreach(module IN ITEMS core imgproc features2d calib3d)
    find_library(OPENCV_${module}_LIBRARY opencv_${module} REQUIRED)
    target_link_libraries(lib::opencv INTERFACE ${OPENCV_${module}_LIBRARY})
endforeach()
