# How a folder becomes a target. Every .cpp file below the folder is part of it.

set(HOPLARK_PRECOMPILED
    <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <mutex>
    <optional> <set> <span> <string> <string_view> <thread> <unordered_map> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${CMAKE_BINARY_DIR}/precompiled.cpp)
target_precompile_headers(precompiled PRIVATE ${HOPLARK_PRECOMPILED})

# hoplark_configure(target [PRECOMPILED precompiled-target])
function(hoplark_configure target)
    cmake_parse_arguments(ARG "" "PRECOMPILED" "" ${ARGN})
    if(NOT ARG_PRECOMPILED)
        set(ARG_PRECOMPILED precompiled)
    endif()
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_precompile_headers(${target} REUSE_FROM ${ARG_PRECOMPILED})
endfunction()

# hoplark_library(name USES our-libraries... WRAPS third-party-libraries...)
# A folder's main.cpp is left for hoplark_program, and a subfolder with a CMakeLists.txt for its own target.
function(hoplark_library name)
    cmake_parse_arguments(ARG "" "" "USES;WRAPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    file(GLOB nested CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS nested)
        cmake_path(GET list PARENT_PATH folder)
        file(GLOB_RECURSE theirs ${folder}/*.cpp)
        list(REMOVE_ITEM sources ${theirs})
    endforeach()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_WRAPS})
    hoplark_configure(${name})
endfunction()

# hoplark_program(name libraries...) builds the folder's main.cpp into build/bin.
function(hoplark_program name)
    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    hoplark_configure(${name})
endfunction()
