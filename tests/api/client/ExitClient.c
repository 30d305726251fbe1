/* A client that ends its process with work open, in a process of its own. It
   connects with the login of the ORVANE_LOGIN_ variables, opens a client
   transaction, and only then reaches any object: it saves a TestParent with
   the code given as its argument inside the transaction, reads a unit class
   by its ID and starts a walk. It answers "@saved" and the save's result, and
   returns from main with the session, the transaction, the handles and the
   walk still open. */
#include "orvane.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char* Variable(const char* name)
{
    const char* value = getenv(name);
    return value != NULL ? value : "";
}

int main(int argc, char** argv)
{
    const char* database = Variable("ORVANE_LOGIN_DB");
    int session;
    int parent;
    int found = 0;
    if (argc != 2)
        return 2;
    BRSetDBMSType(strcmp(Variable("ORVANE_LOGIN_DBTYPE"), "ORACLE") == 0 ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
    session = BRDBConnectEx(Variable("ORVANE_LOGIN_USER"), Variable("ORVANE_LOGIN_PSW"), Variable("ORVANE_LOGIN_DSN"),
                            *database != '\0' ? database : NULL);
    if (session == 0) {
        printf("\n@error %s\n", BRGetLastError(0));
        return 1;
    }
    BRBeginTransaction(session, BR_TRANSACTION_CLIENT);
    parent = BRGetNewObjectHandle(session, "TestParent");
    BRSetFieldValueAsString(parent, "Code", argv[1]);
    printf("\n@saved %d\n", BRSaveObject(parent));
    BRGetObjectHandleFromId(session, "UOMClass", 1);
    BRFindFirstObject(session, "TestParent", "Priority >= 0", &found);
    fflush(stdout);
    return 0;
}
