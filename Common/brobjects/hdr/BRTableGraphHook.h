// Adds an edge to the table graph: prmTableP references prmParentP. Only test
// support calls it, for the test tables, which the shipped schema does not
// have; the system's own edges are built in. Adding an edge twice changes
// nothing. The graph must stay free of cycles.
#ifndef BRTABLEGRAPHHOOK_H
#define BRTABLEGRAPHHOOK_H

void AddTableGraphEdge(const char* prmTableP, const char* prmParentP);

#endif
