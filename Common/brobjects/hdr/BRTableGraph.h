// The foreign-key graph of the schema's tables, made from the keys that the
// registered types' column tables declare, and the orders in which the
// object manager writes and deletes rows so that every foreign key holds:
// parents before the tables that reference them when writing, children before
// their parents when deleting. Names compare exactly, case included; the
// object manager passes upper-case names.
#ifndef BRTABLEGRAPH_H
#define BRTABLEGRAPH_H

#include "MCOREstring.h"

#include <cstddef>
#include <string>
#include <vector>

// A foreign key of the schema as declared: on a column row of a registered
// type, or, for a table that no type stores, in the graph's own list.
struct BRTableKey {
    std::string itsTable;
    // Null for a key that the orders follow although no column holds it.
    const char* itsColumnP;
    // Empty when the type the row names is not registered.
    std::string itsParentTable;
    // Whether the writing and deleting orders follow the key.
    bool itsOrders;
};

// Every declared key, those of the types in the registry's order.
std::vector<BRTableKey> DeclaredTableKeys();

// Appends the table's ancestors and then the table, each after its own
// parents; tables already in the list stay where they are. A name the graph
// does not know is appended alone.
void AddTableAfterParents(std::vector<MCString>& prmList, const MCString& prmTable);
// Appends the table's descendants and then the table, each after its own
// children.
void AddTableAfterChildren(std::vector<MCString>& prmList, const MCString& prmTable);

// The position of the name in the list, or the list's size when it is absent.
std::size_t FindTableName(const std::vector<MCString>& prmList, const char* prmTableP);
std::size_t FindTableName(const std::vector<MCString>& prmList, const MCString& prmTable);

#endif
