// The binding form of the SQL text builders: each adds a parameter to the
// statement that owns the WHERE text and appends the placeholder it returns.
// The parameter points at the caller's variable (the string form excepted,
// which binds a copy owned by the statement), so the variable must live until
// the statement has executed; its value is read at each execution.
#ifndef SQLBINDINGBUILDERS_H
#define SQLBINDINGBUILDERS_H

#include "SQLStatement.h"

// The placeholder of a new parameter; "" when the text has no owner, and
// nothing is bound then.
MCString SQLBindPlaceholder(SQLWhereText& prmText, void* prmDataP, SQLBoundType prmType, std::int32_t prmLength);

SQLWhereText& SQLAppendBoundInt(SQLWhereText& prmText, std::int32_t* prmValueP);
SQLWhereText& SQLAppendBoundULong(SQLWhereText& prmText, std::uint32_t* prmValueP);
SQLWhereText& SQLAppendBoundNullableLong(SQLWhereText& prmText, SQLNullableLong* prmValueP);
SQLWhereText& SQLAppendBoundDate(SQLWhereText& prmText, SQLDateTime* prmValueP);
SQLWhereText& SQLAppendBoundString(SQLWhereText& prmText, const MCString& prmValue);

#endif
