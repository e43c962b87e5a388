# Fails the build when a file of a layer includes a header it may not: a layer
# includes only the layers below it (core <- frame <- wizard, results), and the
# core includes no GUI header at all, since it computes and checks while the
# windows show.
#   LAYER_DIR  the layer's source folder
#   FORBIDDEN  a regular expression over the included path
#   STAMP      the file written when the layer is clean
file(GLOB_RECURSE files "${LAYER_DIR}/*.h" "${LAYER_DIR}/*.cpp")
set(bad "")
foreach(f ${files})
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${FORBIDDEN})")
  foreach(l ${lines})
    string(APPEND bad "\n  ${f}: ${l}")
  endforeach()
endforeach()
if(bad)
  get_filename_component(layer "${LAYER_DIR}" NAME)
  message(FATAL_ERROR "src/${layer} includes a header of a layer above it or a GUI header:${bad}")
endif()
file(WRITE "${STAMP}" "ok\n")
