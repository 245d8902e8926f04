# Renders content/pictures/X.svg to generated/pictures/X.png, at the size in pixels that the drawing gives itself.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE drawings CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} pictures/*.svg)

set(pictures "")
foreach(drawing IN LISTS drawings)
    string(REGEX REPLACE "\\.svg$" ".png" picture ${GENERATED}/${drawing})
    get_filename_component(folder ${picture} DIRECTORY)
    add_custom_command(OUTPUT ${picture}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${RSVG_CONVERT} --output ${picture} ${CMAKE_CURRENT_SOURCE_DIR}/${drawing}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${drawing}
        COMMENT "Drawing ${drawing}"
        VERBATIM)
    list(APPEND pictures ${picture})
endforeach()

add_custom_target(pictures DEPENDS ${pictures})
add_dependencies(art pictures)
