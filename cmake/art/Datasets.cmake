# Makes the image targets' data sets into generated/datasets, from the targets' rendered pictures. Each target is
# NAME=PICTURE:WIDTH, the picture under generated/pictures and its printed width in metres.

set(HOPLARK_DATASETS HoplarkTargets)
set(HoplarkTargets_TARGETS ParkPoster=ar/ParkPoster.png:0.21 StickerSheet=ar/StickerSheet.png:0.297)

set(datasets "")
foreach(set IN LISTS HOPLARK_DATASETS)
    set(arguments "")
    set(sources "")
    foreach(target IN LISTS ${set}_TARGETS)
        string(REGEX MATCH "^([^=]+)=([^:]+):(.+)$" parts ${target})
        list(APPEND arguments ${CMAKE_MATCH_1}=${GENERATED}/pictures/${CMAKE_MATCH_2}:${CMAKE_MATCH_3})
        list(APPEND sources ${GENERATED}/pictures/${CMAKE_MATCH_2})
    endforeach()
    set(xml ${GENERATED}/datasets/${set}.xml)
    add_custom_command(OUTPUT ${xml} ${GENERATED}/datasets/${set}.dat
        COMMAND ${CMAKE_COMMAND} -E make_directory ${GENERATED}/datasets
        COMMAND hoplark-dataset ${xml} ${arguments}
        DEPENDS hoplark-dataset ${sources}
        COMMENT "Making the data set ${set}"
        VERBATIM)
    list(APPEND datasets ${xml})
endforeach()

add_custom_target(datasets DEPENDS ${datasets})
add_dependencies(datasets pictures)
add_dependencies(art datasets)
