/*
 * Collects delete conditions per object type and flags, then runs them joined by OR in as few
 * statements as the batch limit allows. Add queues an entry, OpenTypes tells which types still
 * have work for given flags, and Execute carries out one such type. Executed entries stay in the
 * list, marked as done, and are skipped from then on.
 */
#include "BRPendingDeletes.h"

#include "SQLDeleteStatement.h"

#include <algorithm>
#include <memory>

namespace {
constexpr int CONDITIONS_PER_STATEMENT = 100;
} // namespace

void BRPendingDeletes::Add(const BRObjectType& prmObjectType, const DBCondition& prmCondition, int prmFlags)
{
    itsEntries.push_back(Entry{prmObjectType, prmCondition, false, prmFlags});
}

// Ignores the flags and adds to the caller's list, skipping types already in it.
void BRPendingDeletes::AppendTypes(std::vector<BRObjectType>& prmTypes) const
{
    for (const Entry& theEntry : itsEntries) {
        if (!theEntry.itsDone && std::find(prmTypes.begin(), prmTypes.end(), theEntry.itsType) == prmTypes.end())
            prmTypes.push_back(theEntry.itsType);
    }
}

std::vector<BRObjectType> BRPendingDeletes::OpenTypes(int prmFlags) const
{
    std::vector<BRObjectType> theTypes;
    for (const Entry& theEntry : itsEntries) {
        if (!theEntry.itsDone && theEntry.itsFlags == prmFlags
            && std::find(theTypes.begin(), theTypes.end(), theEntry.itsType) == theTypes.end())
            theTypes.push_back(theEntry.itsType);
    }
    return theTypes;
}

int BRPendingDeletes::Execute(const BRObjectType& prmObjectType, int prmFlags, const MCString& prmTable,
                              DatabaseConnection* prmConnectionP)
{
    std::unique_ptr<SQLDeleteStatement> theDeleteP;
    int theCount = 0;
    int theInStatement = 0;
    for (Entry& theEntry : itsEntries) {
        if (theEntry.itsDone || theEntry.itsType != prmObjectType || theEntry.itsFlags != prmFlags)
            continue;
        // Set while gathering, before the statement runs, so the entry is not picked up again even
        // if that statement fails.
        theEntry.itsDone = true;
        if (!theDeleteP) {
            theDeleteP = std::make_unique<SQLDeleteStatement>(prmConnectionP);
            theDeleteP->AddTable(prmTable);
            theInStatement = 0;
        }
        MCString& theWhere = theDeleteP->GetWhereText();
        if (theInStatement == 0) {
            theEntry.itsCondition.AppendSQL(theWhere, true);
        } else {
            // Brackets keep each added condition together, so an AND or OR inside it cannot
            // regroup with its neighbours.
            theWhere.Append(" OR (");
            theEntry.itsCondition.AppendSQL(theWhere, false);
            theWhere.Append(')');
        }
        ++theInStatement;
        // The first statement takes one condition more than the later ones.
        if (++theCount % CONDITIONS_PER_STATEMENT == 1 && theCount > 1) {
            // Reached at counts 101, 201 and so on: 250 matching entries go out as 101, 100 and,
            // after the loop, 49.
            theDeleteP->Execute();
            theDeleteP.reset();
        }
    }
    if (theDeleteP)
        theDeleteP->Execute();
    // Counts the conditions used, not the rows deleted; with no match no statement is built and
    // this is 0.
    return theCount;
}
