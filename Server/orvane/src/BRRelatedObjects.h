// The API's tables that the first connect creates and the unload frees: the
// handle table and the date pattern of each session; and the handle-debugging
// switch, read from HandleDebug at every connect.
#ifndef BRRELATEDOBJECTS_H
#define BRRELATEDOBJECTS_H

#include "BRHandleTable.h"
#include "MCOREstring.h"

#include <map>

class BRRelatedObjects {
public:
    static constexpr const char* DEFAULT_DATE_FORMAT = "%d/%m/%Y %H:%M:%S";

    // BRCreateRelatedObjects: the tables that do not exist yet, empty.
    static void Create();
    // BRDeleteRelatedObjects: the held handles reported when debugging, then
    // every table freed.
    static void Delete();
    // Null before the first connect.
    static BRHandleTable* Handles();
    // Session number -> strftime pattern; null before the first connect.
    static std::map<int, MCString>* DateFormats();
    // The session's pattern; "" when it has none.
    static MCString DateFormatOf(int prmSession);
};

#endif
