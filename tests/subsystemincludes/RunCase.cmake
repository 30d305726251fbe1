# Runs the build's check of the subsystems' includes (SCRIPT) on a small tree
# of three subsystems, stock below plans below orders, changed as CASE says,
# in OUTPUT:
#   a case that breaks the order must fail, print exactly its errors, then the
#   rule, and leave no stamp; the others must pass or print exactly the matrix.
file(REMOVE_RECURSE ${OUTPUT})
set(tree ${OUTPUT}/tree)
set(stamp ${OUTPUT}/checked)

function(tree_file path content)
  file(WRITE ${tree}/${path} "${content}")
endfunction()

# The tree as it holds: includes down, and one upward include that the list allows.
tree_file(SubsystemOrder.cmake "set(ORVANE_SUBSYSTEM_ORDER stock plans orders)\n")
tree_file(hdr/BRBase.h "#pragma once\n")
tree_file(src/BRBase.cpp "#include \"BRBase.h\"\n")
tree_file(classes/stock/BRStock.h "#include \"BRBase.h\"\n")
tree_file(classes/stock/BRStock.cpp "#include \"BRStock.h\"\n#include \"BROrder.h\"\n")
tree_file(classes/plans/BRPlan.h "#include \"BRStock.h\"\n")
tree_file(classes/plans/BRPlan.cpp "#include \"BRPlan.h\"\n")
tree_file(classes/orders/BROrder.h "#include \"BRPlan.h\"\n#include \"BRStock.h\"\n")
set(allowed_line "stock/BRStock.cpp  BROrder.h  a movement counts on its order")
tree_file(classes/upward-includes.txt "# reasons\n${allowed_line}\n")

set(mode CHECK)
set(expected "")
if(CASE STREQUAL as_is)
elseif(CASE STREQUAL upward_includes)
  # Found however the include is spelled: by a path, in angle brackets, indented.
  file(APPEND ${tree}/classes/stock/BRStock.h "#include \"BRPlan.h\"\n")
  file(APPEND ${tree}/classes/plans/BRPlan.cpp "  #  include <../orders/BROrder.h>\n")
  set(expected
"classes/stock/BRStock.h:2: error: includes \"BRPlan.h\" of plans, which comes after stock in the order of the subsystems
classes/plans/BRPlan.cpp:2: error: includes \"BROrder.h\" of orders, which comes after plans in the order of the subsystems
")
elseif(CASE STREQUAL framework_include)
  file(APPEND ${tree}/hdr/BRBase.h "#include \"BRStock.h\"\n")
  set(expected "hdr/BRBase.h:2: error: includes \"BRStock.h\" of stock: the framework is below every subsystem\n")
elseif(CASE STREQUAL stale_line)
  tree_file(classes/stock/BRStock.cpp "#include \"BRStock.h\"\n")
  set(expected
"classes/upward-includes.txt:2: error: stock/BRStock.cpp BROrder.h: no such include points up any more, so its line goes
")
elseif(CASE STREQUAL line_without_reason)
  tree_file(classes/upward-includes.txt "# reasons\nstock/BRStock.cpp  BROrder.h  \n")
  set(expected
"classes/upward-includes.txt:2: error: stock/BRStock.cpp BROrder.h: an allowed upward include needs its reason beside it
")
elseif(CASE STREQUAL undeclared_folder)
  tree_file(classes/extra/BRExtra.h "#include \"BRStock.h\"\n")
  set(expected "SubsystemOrder.cmake:1: error: the folder classes/extra has no place in the order of the subsystems\n")
elseif(CASE STREQUAL matrix)
  set(mode MATRIX)
else()
  message(FATAL_ERROR "no case ${CASE}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -DTOP=${tree} -DSTAMP=${stamp} -P ${SCRIPT} ${mode}
  RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE errors)

if(mode STREQUAL MATRIX)
  set(expected_matrix
"Include lines from a row's files to a column's headers, lowest first
(SubsystemOrder.cmake); ^ marks lines that point up.

from \\ to        stock  plans  order     up
(framework)          .      .      .      0
stock                -      .     1^      1
plans                1      -      .      0
orders               1      1      -      0

4 lines between subsystems, 1 of them up (1 on the allow-list); 1 of the 3 pairs of subsystems include each other both ways.
")
  string(STRIP "${printed}" printed)
  string(STRIP "${expected_matrix}" expected_matrix)
  if(NOT result EQUAL 0 OR NOT printed STREQUAL expected_matrix)
    message(FATAL_ERROR "the matrix (exit ${result}):\n${printed}${errors}\nexpected:\n${expected_matrix}")
  endif()
elseif(expected)
  if(result EQUAL 0)
    message(FATAL_ERROR "the check passed a tree whose includes break the order:\n${errors}")
  endif()
  string(FIND "${errors}" "${expected}\nCMake Error" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "the check printed:\n${errors}\nexpected first:\n${expected}")
  endif()
  if(NOT errors MATCHES "The subsystems include only the framework and the subsystems before them")
    message(FATAL_ERROR "the check does not say the rule:\n${errors}")
  endif()
  if(EXISTS ${stamp})
    message(FATAL_ERROR "the check left its stamp for a tree it refused")
  endif()
else()
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the check refused a tree that keeps the order:\n${errors}")
  endif()
  file(READ ${stamp} stamped)
  if(NOT stamped STREQUAL "upward includes: 1, each allowed\n")
    message(FATAL_ERROR "the stamp says: ${stamped}")
  endif()
endif()
