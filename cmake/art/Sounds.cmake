# Renders each "sound Name" of content/sounds/<kind>/*.sounds into generated/sounds/<kind>/Name.ogg.

find_file(HOPLARK_SOUND_FONT FluidR3_GM.sf2 PATHS /usr/share/sounds/sf2 /usr/share/soundfonts REQUIRED)

# Each recipe is copied to a file of its own, which changes only when the recipe does: an edit renders one sound again.
function(hoplark_sound sheet recipe outputs)
    set(renderer ${PROJECT_SOURCE_DIR}/cmake/art/render-sound.sh)
    set(sounds ${CMAKE_CURRENT_SOURCE_DIR}/sounds)
    cmake_path(GET sheet PARENT_PATH folder)
    string(REGEX MATCH "^\nsound +([A-Za-z0-9_]+)" heading "${recipe}")
    cmake_path(APPEND folder ${CMAKE_MATCH_1} OUTPUT_VARIABLE name)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/recipes/${name})
    file(CONFIGURE OUTPUT ${copy} CONTENT "@recipe@\n" @ONLY)

    string(REGEX MATCHALL "[A-Za-z0-9_/]+\\.abc" scores "${recipe}")
    list(TRANSFORM scores PREPEND ${sounds}/)
    set(output ${GENERATED}/sounds/${name}.ogg)
    add_custom_command(OUTPUT ${output}
        COMMAND bash ${renderer} ${copy} ${sounds} ${HOPLARK_SOUND_FONT} ${output}
        DEPENDS ${renderer} ${copy} ${scores}
        COMMENT "Rendering sound ${name}" VERBATIM)
    set(${outputs} ${${outputs}} ${output} PARENT_SCOPE)
endfunction()

function(hoplark_sounds)
    file(GLOB_RECURSE sheets CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/sounds sounds/*.sounds)
    foreach(sheet IN LISTS sheets)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS sounds/${sheet})
        file(READ sounds/${sheet} text)
        string(REGEX REPLACE "\n *#[^\n]*" "" text "\n${text}")
        string(REGEX MATCHALL "\nsound [^\n]+(\n +[^\n]+)*" recipes "${text}")
        foreach(recipe IN LISTS recipes)
            hoplark_sound(${sheet} "${recipe}" rendered)
        endforeach()
    endforeach()
    add_custom_target(sounds DEPENDS ${rendered})
    add_dependencies(art sounds)
endfunction()

hoplark_sounds()
