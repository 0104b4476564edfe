# Writes the pixels of INPUT, a binary PGM (grey) or PPM (colour) that djpeg decoded from the
# JPEG file SOURCE, into OUTPUT as an EmbeddedPixels named SYMBOL: one row a line, each row
# padded with zeros to 32 bits as QImage lays out rows of its own, so that an image can use
# them where they lie.
file(READ ${INPUT} header LIMIT 32)
if(NOT header MATCHES "^(P[56])\n([0-9]+) ([0-9]+)\n255\n")
    message(FATAL_ERROR "${INPUT} is not a binary PGM or PPM file of 8-bit samples")
endif()
string(LENGTH "${CMAKE_MATCH_0}" header_length)
set(width ${CMAKE_MATCH_2})
set(height ${CMAKE_MATCH_3})
if(CMAKE_MATCH_1 STREQUAL "P6")
    set(components 3)
else()
    set(components 1)
endif()
math(EXPR row_bytes "${width} * ${components}")
math(EXPR bytes_per_line "(${row_bytes} + 3) / 4 * 4")
math(EXPR padding "${bytes_per_line} - ${row_bytes}")

file(READ ${INPUT} samples OFFSET ${header_length} HEX)
string(LENGTH "${samples}" hex_length)
math(EXPR expected "${row_bytes} * ${height} * 2")
if(NOT hex_length EQUAL expected)
    message(FATAL_ERROR "${INPUT} holds ${hex_length} hex digits of samples, not ${expected}")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," samples "${samples}")
string(REPEAT "0," ${padding} row_padding)

math(EXPR row_length "${row_bytes} * 5")
math(EXPR last_row "${height} - 1")
set(rows "")
foreach(row RANGE ${last_row})
    math(EXPR start "${row} * ${row_length}")
    string(SUBSTRING "${samples}" ${start} ${row_length} line)
    string(APPEND rows "${line}${row_padding}\n")
endforeach()

get_filename_component(name ${SOURCE} NAME)
file(WRITE ${OUTPUT}
    "// Generated from ${name}, decoded by djpeg; do not edit.\n"
    "#include \"embedded_pixels.h\"\n\n"
    "namespace {\n"
    "alignas(16) const unsigned char rows[] = {\n${rows}};\n"
    "} // namespace\n\n"
    "extern const EmbeddedPixels ${SYMBOL};\n"
    "constinit const EmbeddedPixels ${SYMBOL}{rows, ${width}, ${height}, ${bytes_per_line}, "
    "${components}};\n")
