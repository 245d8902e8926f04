# Renders each content/films/Name.film, with the drawing and the score that it names, into generated/films/Name.mp4.

find_program(FFMPEG ffmpeg REQUIRED)
find_file(HOPLARK_SOUND_FONT FluidR3_GM.sf2 PATHS /usr/share/sounds/sf2 /usr/share/soundfonts REQUIRED)
file(GLOB films CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/films/*.film)

set(rendered "")
foreach(film IN LISTS films)
    cmake_path(GET film STEM name)
    file(STRINGS ${film} lines)
    set(sources ${film})
    foreach(line IN LISTS lines)
        if(line MATCHES "^picture +(.+)$")
            list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/films/${CMAKE_MATCH_1})
        endif()
        string(REGEX MATCHALL "[A-Za-z0-9_/]+\\.abc" scores "${line}")
        list(TRANSFORM scores PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/sounds/)
        list(APPEND sources ${scores})
    endforeach()
    set(output ${GENERATED}/films/${name}.mp4)
    add_custom_command(OUTPUT ${output}
        COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/art/render-film.sh ${film} ${CMAKE_CURRENT_SOURCE_DIR}
            ${HOPLARK_SOUND_FONT} ${output}
        DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/art/render-film.sh ${PROJECT_SOURCE_DIR}/cmake/art/render-sound.sh
        COMMENT "Rendering film ${name}" VERBATIM)
    list(APPEND rendered ${output})
endforeach()

add_custom_target(films DEPENDS ${rendered})
add_dependencies(art films)
