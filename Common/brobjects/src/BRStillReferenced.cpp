/*
 * Turns a refusal by the database into an exception whose text names the referring table, while
 * the native code, SQL state, vendor and refused row are taken over from the refusal itself.
 */
#include "BRStillReferenced.h"

#include "BRErrObj.h"

namespace {
MCString MessageNaming(const MCString& prmReferringTable)
{
    BRErrObj theMessage;
    theMessage.Format(BRStillReferenced::MSG_STILL_REFERENCED, prmReferringTable.CStr());
    return MCString(theMessage.GetText());
}
} // namespace

BRStillReferenced::BRStillReferenced(const SQLException& prmRefusal, const MCString& prmReferringTable)
    : SQLException(MessageNaming(prmReferringTable).CStr(), prmRefusal.GetNativeCode(), MCString(),
                   prmRefusal.GetSQLState().CStr(), prmRefusal.GetVendor()),
      itsReferringTable(prmReferringTable)
{
    SetRefusedRow(prmRefusal.GetRefusedRow());
}
