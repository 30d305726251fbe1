// The literal form of the SQL text builders: each writes a value into a
// statement text (or any MCString) and returns that text, so calls chain.
// A text from outside goes in as a quoted literal (SQLAppendQuotedString),
// never through SQLAppendText or SQLAppendString, which write SQL as it stands.
#ifndef SQLTEXTBUILDERS_H
#define SQLTEXTBUILDERS_H

#include "MCOREstring.h"
#include "SQLDateTime.h"
#include "SQLNullableLong.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class DatabaseConnection;

// The most IDs in one IN list; longer lists are written as several joined by OR.
constexpr std::size_t SQL_IN_LIST_GROUP_SIZE = 254;

MCString& SQLAppendText(MCString& prmText, const char* prmSQLP);
MCString& SQLAppendString(MCString& prmText, const MCString& prmSQL);
MCString& SQLAppendInt(MCString& prmText, const int& prmValue);
MCString& SQLAppendLong(MCString& prmText, const std::int32_t& prmValue);
MCString& SQLAppendDouble(MCString& prmText, const double& prmValue);
// The date's literal in its database's form, or NULL.
MCString& SQLAppendDate(MCString& prmText, const SQLDateTime& prmDate);
// " NULL" (with a leading blank) for -1, else the decimal text.
MCString& SQLAppendNullableLong(MCString& prmText, const SQLNullableLong& prmValue);
// The value between single quotes, every single quote in it doubled, so that
// it cannot end the literal.
MCString& SQLAppendQuotedString(MCString& prmText, const MCString& prmValue);
// A name as a quoted identifier: between double quotes, each one inside doubled.
MCString SQLQuotedIdentifier(const MCString& prmName);
// "," when the text is not empty.
MCString& SQLAppendListSeparator(MCString& prmText);
MCString& SQLAppendListItem(MCString& prmText, const MCString& prmItem);
MCString& SQLAppendListItemText(MCString& prmText, const char* prmItemP);

// "%.15g" with "." as the decimal point whatever the locale.
MCString SQLFormatDouble(double prmValue);

// Writes the IDs in groups of at most SQL_IN_LIST_GROUP_SIZE. The caller has
// written the column (and " IN" when prmWriteIn is false); each later group is
// preceded by " OR ", the column and " IN ". An empty list gives "(NULL)",
// valid SQL that matches nothing. Callers that combine the result with other
// conditions put it in parentheses.
void SQLAppendIdInList(MCString& prmText, const std::vector<std::int32_t>& prmIDs, bool prmWriteIn,
                       const char* prmColumnP);
// The same for IDs held as SQLNullableLong (a NULL one as -1).
void SQLAppendNullableIdInList(MCString& prmText, const std::vector<SQLNullableLong>& prmIDs, bool prmWriteIn,
                               const char* prmColumnP);
// Deletes the table's rows whose column holds one of the IDs: one delete per
// group of IDs, none for an empty list. Groups deleted before a failure stay
// deleted within the caller's transaction.
void SQLDeleteWhereIdIn(const MCString& prmTable, const char* prmColumnP, const std::vector<std::int32_t>& prmIDs,
                        DatabaseConnection* prmConnectionP);

// The 1-based position, in a comma-separated list, of the entry in which the
// item first occurs; the item must occur in the list.
int SQLListPosition(const MCString& prmItem, const MCString& prmList);
// Drops leading blanks and commas from the list; the item becomes the text
// before the first ","; the list keeps the item. True when the item is not empty.
bool SQLFirstListItem(MCString& prmList, MCString& prmItem);

#endif
