/*
 * Turns a type code and an untyped pointer into the address, width and null indicator of the value
 * itself. The code alone decides the cast, so it must match the object passed, and that object
 * must outlive the slot.
 */
#include "SQLValueSlot.h"

SQLValueSlot SQLSlotOf(SQLBoundType prmType, void* prmDataP, std::int32_t prmSize)
{
    switch (prmType) {
    case SQLBOUND_TEXT:
    case SQLBOUND_BINARY:
        return {prmDataP, prmSize, nullptr};
    case SQLBOUND_INT:
    case SQLBOUND_ULONG:
    case SQLBOUND_LONG:
        return {prmDataP, SQL_WORD_WIDTH, nullptr};
    case SQLBOUND_DOUBLE:
        return {prmDataP, sizeof(double), nullptr};
    case SQLBOUND_DATETIME: {
        auto* theDateP = static_cast<SQLDateTime*>(prmDataP);
        return {theDateP->Buffer(), SQLDateTime::BufferLength(), theDateP->IndicatorP()};
    }
    case SQLBOUND_NULLABLELONG: {
        auto* theIDP = static_cast<SQLNullableLong*>(prmDataP);
        return {theIDP->ValueP(), SQL_WORD_WIDTH, theIDP->IndicatorP()};
    }
    case SQLBOUND_INTINDICATOR: {
        auto* thePairP = static_cast<SQLIntWithIndicator*>(prmDataP);
        return {&thePairP->itsValue, SQL_WORD_WIDTH, &thePairP->itsIndicator};
    }
    case SQLBOUND_TIME:
        return {nullptr, SQLDateTime::BufferLength(), nullptr};
    }
    // A code without a case above gets an empty slot: null address, width 0.
    return {};
}

SQLValueSlot SQLSlotOfParameter(const SQLBindVariable& prmParameter)
{
    // The size is 0 because the date case takes its width from BufferLength().
    if (prmParameter.Type() == SQLBOUND_TIME)
        return SQLSlotOf(SQLBOUND_DATETIME, prmParameter.TimeValue(), 0);
    return SQLSlotOf(prmParameter.Type(), prmParameter.Data(), prmParameter.Length());
}
