/*
 * Puts placeholders for bound values into a where text: each value is registered with the
 * statement that owns the text, and the placeholder the statement returns is appended. The typed
 * functions differ only in the bound type they pass on. Strings take their own way, through
 * AddBoundCopy.
 */
#include "SQLBindingBuilders.h"

// A text without an owner gives an empty placeholder, so the condition before it is left without
// its operand.
MCString SQLBindPlaceholder(SQLWhereText& prmText, void* prmDataP, SQLBoundType prmType, std::int32_t prmLength)
{
    SQLStatement* theOwnerP = prmText.GetOwner();
    return theOwnerP != nullptr ? theOwnerP->AddBoundVariable(prmDataP, prmType, prmLength) : MCString();
}

namespace {

SQLWhereText& AppendBound(SQLWhereText& prmText, void* prmDataP, SQLBoundType prmType)
{
    prmText += SQLBindPlaceholder(prmText, prmDataP, prmType, -1);
    return prmText;
}

} // namespace

SQLWhereText& SQLAppendBoundInt(SQLWhereText& prmText, std::int32_t* prmValueP)
{
    return AppendBound(prmText, prmValueP, SQLBOUND_INT);
}

SQLWhereText& SQLAppendBoundULong(SQLWhereText& prmText, std::uint32_t* prmValueP)
{
    return AppendBound(prmText, prmValueP, SQLBOUND_ULONG);
}

SQLWhereText& SQLAppendBoundNullableLong(SQLWhereText& prmText, SQLNullableLong* prmValueP)
{
    return AppendBound(prmText, prmValueP, SQLBOUND_NULLABLELONG);
}

SQLWhereText& SQLAppendBoundDate(SQLWhereText& prmText, SQLDateTime* prmValueP)
{
    return AppendBound(prmText, prmValueP, SQLBOUND_DATETIME);
}

SQLWhereText& SQLAppendBoundString(SQLWhereText& prmText, const MCString& prmValue)
{
    SQLStatement* theOwnerP = prmText.GetOwner();
    if (theOwnerP != nullptr)
        prmText += theOwnerP->AddBoundCopy(prmValue);
    return prmText;
}
