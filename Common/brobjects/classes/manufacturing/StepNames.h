// How an MO step and an alternative MO step name themselves: by the MO's code
// and the step number in error hints, by the MO's code and the description in
// the object log. Any record with MOCode, StepNumber and Description serves.
#ifndef STEPNAMES_H
#define STEPNAMES_H

#include "BRDBBaseObj.h"
#include "BRObjectCode.h"
#include "MCOREstring.h"

template <class S>
void FormatStepHint(int prmMessageNumber, const S& prmRecord)
{
    BRDBBaseObj::FormatErrorHint(prmMessageNumber, "%s-%d", prmRecord.MOCode, prmRecord.StepNumber);
}

template <class S>
MCString StepLogText(const S& prmRecord)
{
    MCString theText(prmRecord.MOCode);
    AppendLogPart(theText, prmRecord.Description);
    return theText;
}

#endif
