/* One of the clients that race to save a new object under one code, in a
   process of its own: "coderaceclient [type [fields]]" saves an object of
   the type (an item class without one), each "Field=value" of fields ('|'
   between them) set, inside a client transaction when fields are given. It
   connects with the login and database kind of the ORVANE_LOGIN_ variables,
   answers "@ready", and then for each line of its input, a code, saves the
   object with that code and answers "@0" when the save (and the commit) went
   through, else "@" with the result and the library's error text on one
   line. Waiting in its read is the barrier: the test releases the racers by
   writing to both. */
#include "ClientSupport.h"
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

/* The object saved under the code, in a client transaction of its own when
   inTransaction is set: BR_OK, else the failure with its text in error. */
static int SaveWithCode(int session, const char* type, const char* fields, int inTransaction, const char* code,
                        char* error, int errorSize)
{
    const int transaction = inTransaction ? BRBeginTransaction(session, BR_TRANSACTION_CLIENT) : 0;
    const int handle = BRGetNewObjectHandle(session, type);
    int result = BR_FAILED;
    snprintf(error, (size_t)errorSize, "the object was not made");
    if (handle != 0 && BRSetFieldValueAsString(handle, "Code", code) == BR_OK
        && ApiClientSetFields(handle, fields, error, errorSize) == 0) {
        result = BRSaveObject(handle);
        snprintf(error, (size_t)errorSize, "%s", BRGetLastError(handle));
    }
    if (inTransaction && transaction == 0) {
        result = BR_FAILED;
        snprintf(error, (size_t)errorSize, "no transaction: %s", BRGetLastError(0));
    } else if (transaction != 0 && BREndTransaction(transaction, result == BR_OK) != BR_OK && result == BR_OK) {
        result = BR_FAILED;
        snprintf(error, (size_t)errorSize, "commit failed: %s", BRGetLastError(0));
    }
    if (handle != 0)
        BRReleaseHandle(handle);
    return result;
}

int main(int argc, char** argv)
{
    char line[128];
    char error[2048];
    const char* database = Variable("ORVANE_LOGIN_DB");
    const char* type = argc > 1 ? argv[1] : "ItemClass";
    const char* fields = argc > 2 ? argv[2] : "";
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
        int result;
        line[strcspn(line, "\r\n")] = '\0';
        result = SaveWithCode(session, type, fields, argc > 2, line, error, sizeof error);
        OnOneLine(error);
        if (result == BR_OK)
            printf("@0\n");
        else
            printf("@%d %s\n", result, error);
        fflush(stdout);
    }
    BRDBDisconnect(session);
    return 0;
}
