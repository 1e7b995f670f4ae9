# Turns the GIF files of the map pictures into one C++ source of byte arrays.
#   cmake -DOUTPUT=<file.cpp> -DINPUTS="a.gif;b.gif;..." -P EmbedPictures.cmake
# The arrays are named kPicture_<file stem>.
set(body "// Generated from src/maps/pictures by EmbedPictures.cmake; do not edit.\n#include <cstddef>\n\nnamespace maps::embedded {\n")
foreach(input IN LISTS INPUTS)
  get_filename_component(stem "${input}" NAME_WE)
  file(READ "${input}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
  string(APPEND body "extern const unsigned char kPicture_${stem}[${size}] = {\n${bytes}};\nextern const std::size_t kPictureSize_${stem} = ${size};\n")
endforeach()
string(APPEND body "}  // namespace maps::embedded\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
