/* A client of liborvane.so written in C that reads a stored process with
   every vector of its routing, driven by the GoogleTest program. It returns 0
   when it went as expected, else the number of the failing check with a
   description in the report buffer. */
#ifndef PROCESSCLIENT_H
#define PROCESSCLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Reads the process in a new session into text: a first line
   "code|item|minimum|maximum|validated|number of all blocks", then one line an
   element: "block <id>|<code>|<parent id>|<multiplier>|<group id>|<route id>"
   for each block of OperationBlockList, followed by "line <block id>|<item>|
   <qty>|<type>" for each of its BOM lines; "link <predecessor>|<successor>"
   for each link; "group <id>|<member ids>" for each indivisible group; and
   "altgroup <code>|<route number>:<block ids>..." for each alternative block
   group (0 for a missing ID; IDs joined by ','). */
int ProcessClientRead(const struct ApiClientLogin* login, int32_t id, char* text, int textSize, char* report,
                      int reportSize);

#ifdef __cplusplus
}
#endif

#endif
