/*
 * Keeps a number and its null indicator in step, with -1 as the number that stands for NULL, and
 * notes the DBMS index of the default connection.
 */
#include "SQLNullableLong.h"

#include "DatabaseConnection.h"

namespace {

// Falls back to Oracle while no default connection exists.
int DefaultDBMSIndex()
{
    const DatabaseConnection* theDefaultP = DatabaseConnection::GetDefault();
    return theDefaultP != nullptr ? theDefaultP->GetDBMSIndex() : SQLDBMS_ORACLE;
}

} // namespace

SQLNullableLong::SQLNullableLong() : itsDBMSIndex(DefaultDBMSIndex()) {}

SQLNullableLong::SQLNullableLong(std::int32_t prmValue) { Assign(prmValue); }

SQLNullableLong& SQLNullableLong::Assign(std::int32_t prmValue)
{
    itsValue = prmValue;
    itsDBMSIndex = DefaultDBMSIndex();
    SetIndicatorFromValue();
    return *this;
}

void SQLNullableLong::SetIndicatorFromValue()
{
    // Every kind reads -1 as NULL and 0 as not NULL.
    itsIndicator = itsValue == -1 ? -1 : 0;
}
