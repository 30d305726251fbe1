/*
 * Small rules that business objects share: tests on texts, rounding of quantities, the overlap of
 * dates, and two direct accesses to the database. The functions keep no state between calls;
 * rounding reads its mode from a system parameter on each call.
 */
#include "BRSharedRules.h"

#include "MCOREdebug.h"
#include "MessageLib.h"
#include "SQLBindingBuilders.h"
#include "SQLDeleteStatement.h"
#include "SQLException.h"
#include "SQLSelectStatement.h"
#include "SQLSysParam.h"
#include "SQLTextBuilders.h"

#include <cmath>
#include <cstring>

namespace {
constexpr int TYPE_DESCRIPTION_SIZE = 250;

double RoundingAddend(int prmMode)
{
    switch (prmMode) {
    case ROUND_UPPER:
        return 1.0;
    case ROUND_NEAREST:
        return 0.5;
    default:
        return 0.0;
    }
}
} // namespace

bool IsBlank(const char* prmTextP)
{
    if (prmTextP == nullptr)
        return true;
    // The text is blank if its leading run of spaces is as long as the text, so an empty text
    // counts as blank and a tab does not.
    return std::strspn(prmTextP, " ") == std::strlen(prmTextP);
}

bool IsAutoCodeTmp(const char* prmTextP)
{
    return prmTextP != nullptr && std::strcmp(prmTextP, AUTO_CODE_TMP) == 0;
}

MCString CodeWithDescription(const char* prmCodeP, const char* prmDescriptionP)
{
    MCString theText(prmCodeP);
    if (prmDescriptionP != nullptr && prmDescriptionP[0] != '\0') {
        theText += " | ";
        theText += prmDescriptionP;
    }
    return theText;
}

MCDouble RoundQty(const MCDouble& prmQty)
{
    MCTRACE("RoundQty");
    const int theMode = GetSysParamInt(SysParamNumber("MOD_QtyRounding"));
    if (theMode < NO_ROUND || theMode > ROUND_LOWER) {
        MCASSERTTEXT("round >= NO_ROUND && round <=ROUND_LOWER");
        return prmQty;
    }
    const double theQty = prmQty;
    if (theMode == NO_ROUND)
        return prmQty;
    // Whole within the tolerance, on either side of zero.
    const double theWhole = std::round(theQty);
    // This has to come before the addend: ROUND_UPPER adds 1, so an exact 3 would come out as 4.
    if (std::fabs(theQty - theWhole) < MCDouble::GetTolerance())
        return MCDouble(theWhole);
    // 2.3 gives 3 with ROUND_UPPER and 2 with ROUND_NEAREST or ROUND_LOWER. The floor goes towards
    // minus infinity, so -2.5 to the nearest gives -2.
    return MCDouble(std::floor(theQty + RoundingAddend(theMode)));
}

MCString GetTypeDescription(const char* prmCodeTableP, int prmTypeNumber)
{
    MessageLib* theLibraryP = MessageLib::GetDefault();
    MCString theLanguage = theLibraryP != nullptr ? theLibraryP->GetLanguage() : MCString("");
    // Without a message library, or with one that names no language, the lookup uses ENU.
    if (theLanguage.Length() == 0)
        theLanguage = "ENU";
    theLanguage.ToUpper();
    const MCString theTable(prmCodeTableP);
    char theDescription[TYPE_DESCRIPTION_SIZE + 1] = {};
    SQLSelectStatement theSelect;
    theSelect.BindString((theTable + ".TYPEDESCRIPTION").CStr(), theDescription, sizeof(theDescription));
    theSelect.AddTable(theTable);
    SQLAppendText(theSelect.GetWhereText(), (theTable + ".TYPENUMBER = ").CStr());
    SQLAppendLong(theSelect.GetWhereText(), prmTypeNumber);
    SQLAppendText(theSelect.GetWhereText(), (MCString(" AND ") + theTable + ".TYPELANGUAGE = ").CStr());
    SQLAppendBoundString(theSelect.GetWhereText(), theLanguage);
    theSelect.Execute();
    if (!theSelect.Fetch())
        return MCString("");
    return MCString(theDescription);
}

bool DatesOverlap(const long& prmFrom1, const long& prmTo1, const long& prmFrom2, const long& prmTo2)
{
    // Both ends belong to their range: 10 to 20 and 20 to 30 overlap. A prmTo1 of 0 leaves the
    // first range open-ended.
    if (prmTo2 < prmFrom1)
        return false;
    return prmTo1 == 0 || prmTo1 >= prmFrom2;
}

void DeletePicture(const SQLNullableLong& prmPictureID)
{
    MCTRACE("DeletePicture");
    try {
        SQLDeleteStatement theDelete;
        theDelete.AddTable("M_PICTURE");
        SQLAppendNullableLong(SQLAppendText(theDelete.GetWhereText(), "M_PICTURE.PICTUREID="), prmPictureID);
        theDelete.Execute();
    } catch (const SQLException& prmError) {
        // The error is shown and goes no further, so the caller carries on without knowing that
        // the delete failed.
        prmError.ShowMessageBox();
    }
}
