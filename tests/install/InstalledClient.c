/* A client of the installed library, built with pkg-config alone: logs on from
   its arguments (/DSN: /USER: /PSW: /DBTYPE:), prints the description of an
   item that the example plant holds, then the library's reason for refusing a
   second item under the same code, a text of the installed message file. The
   second item is otherwise valid (it has the first one's unit), so that the
   code alone refuses it. */
#include <orvane.h>

#include <stdio.h>

int main(int argc, char** argv)
{
    char description[300];
    int32_t unit;
    int session, item, duplicate, saved;

    session = BRDBConnectFromCmdLineArg(argc, argv);
    if (session == 0) {
        fprintf(stderr, "connect failed: %s\n", BRGetLastError(0));
        return 1;
    }
    item = BRGetObjectHandleFromCode(session, "Item", "STEEL-SHEET");
    if (item == 0 || BRGetFieldValueAsString(item, "Description", description, (int)sizeof description) != BR_OK ||
        BRGetFieldValueAsLong(item, "UOMID", &unit) != BR_OK) {
        fprintf(stderr, "no item STEEL-SHEET: %s\n", BRGetLastError(0));
        return 1;
    }
    printf("STEEL-SHEET: %s\n", description);

    duplicate = BRGetNewObjectHandle(session, "Item");
    BRSetFieldValueAsString(duplicate, "Code", "STEEL-SHEET");
    BRSetFieldValueAsLong(duplicate, "UOMID", unit);
    saved = BRSaveObject(duplicate);
    printf("second STEEL-SHEET: %s\n", saved == BR_OK ? "saved" : BRGetLastError(duplicate));

    BRReleaseHandle(duplicate);
    BRReleaseHandle(item);
    BRDBDisconnect(session);
    return saved == BR_FAILED ? 0 : 1;
}
