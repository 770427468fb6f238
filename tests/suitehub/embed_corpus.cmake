# cmake -DCORPUS=<folder> -DOUT=<file.cpp> -P embed_corpus.cmake
# Writes every corpus file into a C++ table, so that the tests find the
# pictures on the host and under Wine alike without any path.
file(GLOB files RELATIVE ${CORPUS} ${CORPUS}/*)
list(SORT files)
set(body "")
set(index 0)
foreach(name ${files})
  file(READ ${CORPUS}/${name} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(APPEND body "static const unsigned char f${index}[] = {${hex}0};\n")
  string(APPEND table "  {\"${name}\", f${index}, sizeof(f${index}) - 1},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from tests/suitehub/corpus; do not edit.\n#include \"corpus.h\"\n\nnamespace corpus {\n${body}\nconst EmbeddedFile kFiles[] = {\n${table}};\nconst std::size_t kFileCount = ${index};\n}  // namespace corpus\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
