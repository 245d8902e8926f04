# Copies the game's typeface, and the one that fills its gaps, into generated/fonts.

find_file(HOPLARK_FONT Quicksand-Bold.ttf PATHS /usr/share/fonts/truetype/quicksand REQUIRED)
find_file(HOPLARK_FALLBACK_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)
file(COPY ${HOPLARK_FONT} ${HOPLARK_FALLBACK_FONT} DESTINATION ${GENERATED}/fonts FOLLOW_SYMLINK_CHAIN)
