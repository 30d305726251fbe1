// The login values of a command line: /USER:, /PSW:, /DSN:, /DB:, /DBTYPE:.
#ifndef DBLOGINARGUMENTS_H
#define DBLOGINARGUMENTS_H

#include "MCOREstring.h"

struct DBLoginArguments {
    MCString itsUser;
    MCString itsPassword;
    MCString itsDataSource;
    MCString itsDatabase;
    MCString itsDBMSType;

    // A key counts only at the start of an argument, after an optional '/' or
    // '-', in any case. User and data source are lower-cased; password and
    // database keep their case; the DBMS type is upper-cased. An empty password
    // becomes the user name.
    static DBLoginArguments Parse(int prmArgc, const char* const* prmArgvP);

    // The DBMS index that the type selects, or prmCurrent when it selects none.
    int SelectDBMSIndex(int prmCurrent) const;
};

#endif
