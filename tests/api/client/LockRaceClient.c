/* One of the clients that race for the ZQV lock, in a process of its own. It
   connects with the login of the ORVANE_LOGIN_ variables in the ZQV context,
   answers "@ready", and then for each line of its input, "lock" or "unlock",
   calls BRZQVLock or BRZQVUnlock and answers "@" with the result. Waiting in
   its read is the barrier: the test releases the racers by writing to both. */
#include "orvane.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char* Variable(const char* name)
{
    const char* value = getenv(name);
    return value != NULL ? value : "";
}

int main(void)
{
    char line[64];
    const char* database = Variable("ORVANE_LOGIN_DB");
    int session;
    BRSetDBMSType(BR_DBMS_ODBC);
    session = BRDBConnectEx(Variable("ORVANE_LOGIN_USER"), Variable("ORVANE_LOGIN_PSW"), Variable("ORVANE_LOGIN_DSN"),
                            *database != '\0' ? database : NULL);
    if (session == 0) {
        printf("\n@error %s\n", BRGetLastError(0));
        return 1;
    }
    BRSetContext(BR_CONTEXT_ZQV);
    printf("\n@ready\n");
    fflush(stdout);
    while (fgets(line, sizeof line, stdin) != NULL) {
        if (strncmp(line, "lock", 4) == 0)
            printf("@%d\n", BRZQVLock(session));
        else if (strncmp(line, "unlock", 6) == 0)
            printf("@%d\n", BRZQVUnlock(session));
        else
            printf("@error unknown command\n");
        fflush(stdout);
    }
    BRDBDisconnect(session);
    return 0;
}
