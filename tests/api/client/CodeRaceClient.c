/* One of the clients that race to save a new item class under one code, in a
   process of its own. It connects with the login and database kind of the
   ORVANE_LOGIN_ variables, answers "@ready", and then for each line of its input, a code,
   saves a new item class with that code and answers "@0" when the save went
   through, else "@" with the result and the library's error text on one line.
   Waiting in its read is the barrier: the test releases the racers by
   writing to both. */
#include "orvane.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char* Variable(const char* name)
{
    const char* value = getenv(name);
    return value != NULL ? value : "";
}

/* The text with its line ends turned into blanks. */
static void OnOneLine(char* text)
{
    for (; *text != '\0'; ++text) {
        if (*text == '\n' || *text == '\r')
            *text = ' ';
    }
}

int main(void)
{
    char line[128];
    char error[2048];
    const char* database = Variable("ORVANE_LOGIN_DB");
    int session;
    BRSetDBMSType(strcmp(Variable("ORVANE_LOGIN_DBTYPE"), "ORACLE") == 0 ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
    session = BRDBConnectEx(Variable("ORVANE_LOGIN_USER"), Variable("ORVANE_LOGIN_PSW"), Variable("ORVANE_LOGIN_DSN"),
                            *database != '\0' ? database : NULL);
    if (session == 0) {
        printf("\n@error %s\n", BRGetLastError(0));
        return 1;
    }
    printf("\n@ready\n");
    fflush(stdout);
    while (fgets(line, sizeof line, stdin) != NULL) {
        const int handle = BRGetNewObjectHandle(session, "ItemClass");
        int result;
        line[strcspn(line, "\r\n")] = '\0';
        if (handle == 0 || BRSetFieldValueAsString(handle, "Code", line) != BR_OK) {
            printf("@error the class was not made\n");
        } else {
            result = BRSaveObject(handle);
            snprintf(error, sizeof error, "%s", BRGetLastError(handle));
            OnOneLine(error);
            if (result == BR_OK)
                printf("@0\n");
            else
                printf("@%d %s\n", result, error);
        }
        if (handle != 0)
            BRReleaseHandle(handle);
        fflush(stdout);
    }
    BRDBDisconnect(session);
    return 0;
}
