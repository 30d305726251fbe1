/*
 * Reads the objects of one type that satisfy a condition, optionally limited to rows whose column
 * holds an ID found in the objects of another iterator. GetResultSet runs the source iterator
 * first, which may have a source of its own, so a chain is resolved from its far end. SourceIDs
 * turns the source objects into an ID list, which joins this iterator's condition before its own
 * query runs. The second overload runs the first and converts what it found.
 */
#include "BRJoinIterator.h"

#include "BRBaseMemIterator.h"
#include "BRBaseObj.h"
#include "MCOREdebug.h"

BRJoinIterator::BRJoinIterator(const BRObjectType& prmObjectType) : itsObjectType(prmObjectType)
{
    MCTRACE("BRJoinIterator::BRJoinIterator()");
}

BRJoinIterator::~BRJoinIterator() = default;

BRJoinIterator& BRJoinIterator::operator=(const DBCondition& prmCondition)
{
    DBCondition::operator=(prmCondition);
    return *this;
}

// The source is kept as a plain pointer, so it must still exist when GetResultSet runs.
void BRJoinIterator::SetJoinField(BRJoinIterator* prmSourceP, const MCString& prmSourceFieldName,
                                  const MCString& prmColumnName)
{
    itsSourceP = prmSourceP;
    itsSourceFieldName = prmSourceFieldName;
    itsColumnName = prmColumnName;
}

std::vector<std::int32_t> BRJoinIterator::SourceIDs(const std::vector<MCEnvelope<BRAPIObj>>& prmSourceObjects,
                                                    const MCString& prmFieldName)
{
    // The field's own name: a table in front of it is no foreign reference here.
    const MCString fldName = StripTablePrefix(prmFieldName);
    const char* fldNameP = fldName.CStr();
    std::vector<std::int32_t> theIDs;
    for (auto j = prmSourceObjects.begin(); j != prmSourceObjects.end(); ++j) {
        MCASSERT((*j)->GetBRFieldType(fldNameP) == BRField::BR_ID);
        SQLNullableLong theID;
        // Objects whose field is no ID or cannot be read are passed over, as are null IDs below;
        // duplicates stay in the list.
        if ((*j)->GetBRFieldType(fldNameP) != BRField::BR_ID || !(*j)->GetBRFieldValue(fldNameP, &theID, 0))
            continue;
        if (!theID.IsNull())
            theIDs.push_back(theID.Value());
    }
    return theIDs;
}

bool BRJoinIterator::GetResultSet(std::vector<MCEnvelope<BRAPIObj>>& prmOut, DatabaseConnection* prmSessionP)
{
    MCTRACE("BRJoinIterator::GetResultSet()");
    bool theAnswer = true;
    if (itsSourceP != nullptr) {
        std::vector<MCEnvelope<BRAPIObj>> theSourceObjects;
        theAnswer = itsSourceP->GetResultSet(theSourceObjects, prmSessionP);
        if (!theAnswer)
            return theAnswer;
        const std::vector<std::int32_t> theIDs = SourceIDs(theSourceObjects, itsSourceFieldName);
        // Without source IDs no row can match, so the call succeeds, adds nothing and runs no
        // query with an empty list.
        if (theIDs.empty())
            return theAnswer;
        And(DBCondition(itsColumnName).InList(theIDs));
    }
    BRBaseMemIterator theIterator(itsObjectType, prmSessionP);
    theIterator.itsCondition = *this;
    while (theIterator.Next()) {
        const MCEnvelope<BRAPIObj> theObjE = *theIterator;
        MCASSERT(!theObjE.IsNull());
        if (!theObjE.IsNull())
            prmOut.push_back(theObjE);
    }
    return theAnswer;
}

bool BRJoinIterator::GetResultSet(std::vector<MCEnvelope<BRBaseObj>>& prmOut, DatabaseConnection* prmSessionP)
{
    std::vector<MCEnvelope<BRAPIObj>> theObjects;
    const bool theAnswer = GetResultSet(theObjects, prmSessionP);
    for (const MCEnvelope<BRAPIObj>& theObjE : theObjects) {
        const MCEnvelope<BRBaseObj> theBusinessObjE(theObjE);
        MCASSERT(!theBusinessObjE.IsNull());
        if (!theBusinessObjE.IsNull())
            prmOut.push_back(theBusinessObjE);
    }
    return theAnswer;
}
