// A call inside a database transaction of the session, as a cascade's caller
// makes it.
#ifndef ERRORINSCOPE_H
#define ERRORINSCOPE_H

#include "BRErrObj.h"
#include "DBTransaction.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <string>

// The text of the business error that the call raises, "" when it raises
// none: the transaction is committed then, else rolled back.
template <class F>
std::string ErrorInScope(DatabaseConnection* prmSessionP, F&& prmCall)
{
    DBTransaction theScope(prmSessionP);
    const std::string theError =
        FromThrown<BRErrObj>(prmCall, [](const BRErrObj& prmError) { return std::string(prmError.GetText()); });
    if (theError.empty())
        EXPECT_TRUE(theScope.Commit());
    else
        theScope.Rollback();
    return theError;
}

#endif
