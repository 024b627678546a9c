# cmake -DOUT=file.cpp -DBASE=dir -DFILES="a;b" -P EmbedFiles.cmake
# Writes the files' bytes as a table of WebAsset entries named by their paths
# below BASE, so the web program carries its pages' files inside it.
set(body "// Made by cmake/EmbedFiles.cmake from web/static and web/templates.\n#include \"web/web_assets.h\"\n\nnamespace {\n")
set(table "")
set(n 0)
foreach(file IN LISTS FILES)
  file(READ ${BASE}/${file} hex HEX)
  string(LENGTH "${hex}" len)
  math(EXPR size "${len} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char Asset${n}[] = {${bytes}0x00};\n")
  string(APPEND table "    {\"${file}\", Asset${n}, ${size}},\n")
  math(EXPR n "${n} + 1")
endforeach()
string(APPEND body "}  // namespace\n\nconst WebAsset WebAssetTable[] = {\n${table}};\nconst int WebAssetCount = ${n};\n")
file(WRITE ${OUT}.new "${body}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
