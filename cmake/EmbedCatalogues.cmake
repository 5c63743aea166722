# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DOUTPUT=file.cpp -DLANGUAGES="de;..." -DCATALOGUES="de.mo;..." -P EmbedCatalogues.cmake:
# writes the compiled catalogues as the byte arrays that src/platform/EmbeddedCatalogues.h
# declares, so that the program carries its languages wherever it is started from.
set(arrays "")
set(entries "")
set(index 0)
foreach(language IN LISTS LANGUAGES)
    list(GET CATALOGUES ${index} catalogue)
    file(READ ${catalogue} hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    # Lines of 16 bytes, so that the file stays readable for a compiler's messages.
    string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
    string(APPEND arrays "const unsigned char k_${language}[] = {\n    ${bytes}\n};\n")
    string(APPEND entries "    {\"${language}\", k_${language}, ${size}},\n")
    math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
    # No language but English: an array cannot be empty.
    set(entries "    {\"\", nullptr, 0},\n")
endif()
file(WRITE ${OUTPUT}.new
    "// Made by cmake/EmbedCatalogues.cmake from po/*.po; do not edit.\n"
    "#include \"platform/EmbeddedCatalogues.h\"\n\n"
    "namespace tarvex {\nnamespace {\n\n${arrays}\n}  // namespace\n\n"
    "const EmbeddedCatalogue kEmbeddedCatalogues[] = {\n${entries}};\n"
    "const std::size_t kEmbeddedCatalogueCount = ${index};\n\n}  // namespace tarvex\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
