# Writes the header of the business types that the library must register and
# list to clients: the OBJECT_NAME that each header of HEADERS (its entries
# joined by "|") declares, sorted.
string(REPLACE "|" ";" headers "${HEADERS}")
set(names)
foreach(header IN LISTS headers)
  file(STRINGS ${header} declarations REGEX "^ *static constexpr char OBJECT_NAME\\[\\] = \"[^\"]+\";")
  foreach(declaration IN LISTS declarations)
    string(REGEX MATCH "\"([^\"]+)\"" name "${declaration}")
    list(APPEND names "\"${CMAKE_MATCH_1}\"")
  endforeach()
endforeach()
list(SORT names)
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "no OBJECT_NAME found in ${HEADERS}")
endif()
list(JOIN names ",\n    " list_text)
file(WRITE ${OUTPUT}.tmp
  "// Made at build time from the business class headers: every type the library lists.\n"
  "#ifndef SYSTEMTYPENAMES_H\n#define SYSTEMTYPENAMES_H\n\n#include <array>\n\n"
  "inline constexpr std::array<const char*, ${count}> kSystemTypeNames = {\n    ${list_text}};\n\n#endif\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
