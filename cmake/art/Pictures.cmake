# Renders content/pictures/X.svg to generated/pictures/X.png, at the size in pixels that the drawing gives itself.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE drawings CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} pictures/*.svg)

# A drawing, and all those that it takes pieces from with href="other.svg".
function(sources_of drawing result)
    get_filename_component(folder ${drawing} DIRECTORY)
    file(READ ${drawing} text)
    string(REGEX MATCHALL "href=\"[^\"#]+\\.svg" links "${text}")
    list(REMOVE_DUPLICATES links)
    list(TRANSFORM links REPLACE "href=\"" ${folder}/)
    set(sources ${drawing})
    foreach(link IN LISTS links)
        sources_of(${link} linked)
        list(APPEND sources ${linked})
    endforeach()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

set(pictures "")
foreach(drawing IN LISTS drawings)
    string(REGEX REPLACE "\\.svg$" ".png" picture ${GENERATED}/${drawing})
    get_filename_component(folder ${picture} DIRECTORY)
    sources_of(${CMAKE_CURRENT_SOURCE_DIR}/${drawing} sources)
    add_custom_command(OUTPUT ${picture}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${RSVG_CONVERT} --output ${picture} ${CMAKE_CURRENT_SOURCE_DIR}/${drawing}
        DEPENDS ${sources}
        COMMENT "Drawing ${drawing}"
        VERBATIM)
    list(APPEND pictures ${picture})
endforeach()

add_custom_target(pictures DEPENDS ${pictures})
add_dependencies(art pictures)
