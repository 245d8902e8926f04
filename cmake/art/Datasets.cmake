# Makes the image targets' data sets into generated/datasets from the targets' drawings, and a page of each target to
# print into generated/printables. Each target is NAME=DRAWING:WIDTH, the drawing under content/pictures and its
# printed width in millimetres: both of ours fill a sheet of A4, the poster upright and the sticker sheet across.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(HOPLARK_DATASETS HoplarkTargets)
set(HoplarkTargets_TARGETS HoplarkPoster=ar/HoplarkPoster:210 HoplarkStickers=ar/HoplarkStickers:297)

set(outputs "")
foreach(set IN LISTS HOPLARK_DATASETS)
    set(arguments "")
    set(pictures "")
    foreach(target IN LISTS ${set}_TARGETS)
        string(REGEX MATCH "^([^=]+)=([^:]+):([0-9]+)$" parts ${target})
        set(name ${CMAKE_MATCH_1})
        set(picture ${GENERATED}/pictures/${CMAKE_MATCH_2}.png)
        set(drawing ${CMAKE_CURRENT_SOURCE_DIR}/pictures/${CMAKE_MATCH_2}.svg)
        set(printable ${GENERATED}/printables/${name}.pdf)
        list(APPEND arguments ${name}=${picture}:${CMAKE_MATCH_3})
        list(APPEND pictures ${picture})
        add_custom_command(OUTPUT ${printable}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${GENERATED}/printables
            COMMAND ${RSVG_CONVERT} --format pdf --keep-aspect-ratio --width ${CMAKE_MATCH_3}mm --output ${printable}
                    ${drawing}
            DEPENDS ${drawing}
            COMMENT "Making the page to print of ${name}"
            VERBATIM)
        list(APPEND outputs ${printable})
    endforeach()
    set(xml ${GENERATED}/datasets/${set}.xml)
    add_custom_command(OUTPUT ${xml} ${GENERATED}/datasets/${set}.dat
        COMMAND ${CMAKE_COMMAND} -E make_directory ${GENERATED}/datasets
        COMMAND hoplark-dataset ${xml} ${arguments}
        DEPENDS hoplark-dataset ${pictures}
        COMMENT "Making the data set ${set}"
        VERBATIM)
    list(APPEND outputs ${xml})
endforeach()

add_custom_target(datasets DEPENDS ${outputs})
add_dependencies(datasets pictures)
add_dependencies(art datasets)
