// What names the MO step of a scheduled record in its error hint and its
// object-log text: the step's MO code and its step number.
#ifndef SCHEDULEDSTEPNAME_H
#define SCHEDULEDSTEPNAME_H

#include "BRObjectCode.h"
#include "MCOREstring.h"

struct ScheduledStepName {
    MCString itsMOCode;
    MCString itsStepNumber;
    bool IsKnown() const { return itsStepNumber.Length() != 0; }

    // "<MO code>.<step number>"; empty when the step is not known.
    MCString LogText() const
    {
        if (!IsKnown())
            return MCString();
        MCString theText = itsMOCode;
        theText += ".";
        theText += itsStepNumber;
        return theText;
    }

    // Empty texts when the step cannot be loaded.
    static ScheduledStepName Of(const SQLNullableLong& prmMOStepID, DatabaseConnection* prmSessionP)
    {
        return {GetObjectFieldText("MOStep", prmMOStepID, prmSessionP, "MOCode"),
                GetObjectFieldText("MOStep", prmMOStepID, prmSessionP, "StepNumber")};
    }
};

#endif
