// The planned end date of a customer-order line: the latest scheduled end of
// the MOs and confirmed date of the PO lines pegged, firmly or temporarily, to
// the line's to-deliver transaction, and the scheduled end of the MO made for
// the line. Five selects, built once on a session and run again
// with the next line's ID bound, so that a client can ask for many lines fast.
#include "BRPlannedEndDate.h"

#include "BRMO.h"
#include "BRTransaction.h"
#include "DatabaseConnection.h"
#include "SQLBindingBuilders.h"
#include "SQLException.h"
#include "SQLNullableLong.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The native code of a prepared statement that the database no longer
// accepts: the statements are built again.
constexpr int PLANNED_END_REBUILD_CODE = -710;

// A kind of supply: its table, the transaction that plans it and the date it
// is there.
struct PlannedEndSupply {
    const char* itsTable;
    const char* itsAlias;
    const char* itsKeyColumn;
    const char* itsDateColumn;
    const char* itsTransactionAlias;
    int itsTransactionType;
};

const PlannedEndSupply PLANNED_END_MO{"M_MO ", "MO", ".MOID", ".SCHENDDATE", "TOPRODUCE",
                                      BRTransaction::TRN_TO_PRODUCE};
const PlannedEndSupply PLANNED_END_PO{"M_POLINEITEM ", "PO", ".POLINEITEMID", ".CONFIRMEDDATE", "TORECEIVE",
                                      BRTransaction::TRN_TO_RECEIVE};

// A kind of peg between a supply and a demand transaction.
struct PlannedEndPeg {
    const char* itsTable;
    const char* itsAlias;
};

const PlannedEndPeg PLANNED_END_FIRM{"M_FIRMALLOCATION ", "FIRM"};
const PlannedEndPeg PLANNED_END_TEMPORARY{"M_TEMPALLOCATION ", "TEMPO"};

MCString PlannedEndText(const char* prmFirstP, const char* prmSecondP)
{
    MCString theText(prmFirstP);
    SQLAppendText(theText, prmSecondP);
    return theText;
}

MCString PlannedEndNumber(int prmValue)
{
    MCString theText;
    SQLAppendInt(theText, prmValue);
    return theText;
}

// One condition more, after " AND " when there are some.
void PlannedEndCondition(SQLWhereText& prmWhere, const MCString& prmColumn, const char* prmOperatorP,
                         const MCString& prmOther)
{
    if (prmWhere.Len() > 0)
        SQLAppendText(prmWhere, " AND ");
    SQLAppendString(prmWhere, prmColumn);
    SQLAppendText(prmWhere, prmOperatorP);
    SQLAppendString(prmWhere, prmOther);
}

BRPlannedEndDate::Observer thePlannedEndBuildObserverP = nullptr;
BRPlannedEndDate::Observer thePlannedEndRunObserverP = nullptr;

// The five selects of one session, each with the maximum it reads, and the
// line's ID that all of them are bound to.
class PlannedEndQueries {
public:
    explicit PlannedEndQueries(DatabaseConnection* prmSessionP) : itsSessionP(prmSessionP)
    {
        AddPeggedSupply(PLANNED_END_MO, PLANNED_END_FIRM);
        AddPeggedSupply(PLANNED_END_MO, PLANNED_END_TEMPORARY);
        AddOwnMO();
        AddPeggedSupply(PLANNED_END_PO, PLANNED_END_FIRM);
        AddPeggedSupply(PLANNED_END_PO, PLANNED_END_TEMPORARY);
    }

    DatabaseConnection* Session() const { return itsSessionP; }

    // Raises SQLException when a select fails.
    std::time_t Latest(std::int32_t prmLineId)
    {
        itsLineId.Assign(prmLineId);
        if (thePlannedEndRunObserverP != nullptr)
            thePlannedEndRunObserverP();
        std::time_t theLatest = Maximum(0);
        for (std::size_t theIndex = 1; theIndex < itsSelects.size(); ++theIndex) {
            const std::time_t theDate = Maximum(theIndex);
            if (theDate > theLatest)
                theLatest = theDate;
        }
        return theLatest;
    }

private:
    static constexpr std::size_t SELECT_COUNT = 5;

    // The select's one row, read to the end so that no result stays open
    // at the commit; a fetch past the row clears the bound date.
    std::time_t Maximum(std::size_t prmIndex)
    {
        SQLSelectStatement& theSelect = *itsSelects[prmIndex];
        theSelect.Execute();
        const std::time_t theDate = theSelect.Fetch() ? itsDates[prmIndex] : 0;
        while (theSelect.Fetch()) {
        }
        return theDate;
    }

    SQLSelectStatement& NewSelect(const char* prmAliasP, const char* prmColumnP)
    {
        itsSelects.push_back(std::make_unique<SQLSelectStatement>(itsSessionP));
        SQLSelectStatement& theSelect = *itsSelects.back();
        MCString theMaximum("MAX");
        SQLAppendText(theMaximum, "(");
        SQLAppendString(theMaximum, PlannedEndText(prmAliasP, prmColumnP));
        SQLAppendText(theMaximum, ")");
        theSelect.BindTime(theMaximum.CStr(), &itsDates[itsSelects.size() - 1]);
        return theSelect;
    }

    // The last condition: the column holds the line's ID.
    void AddLineCondition(SQLSelectStatement& prmSelect, const MCString& prmColumn)
    {
        PlannedEndCondition(prmSelect.GetWhereText(), prmColumn, "=", MCString());
        SQLAppendBoundNullableLong(prmSelect.GetWhereText(), &itsLineId);
    }

    void AddPeggedSupply(const PlannedEndSupply& prmSupply, const PlannedEndPeg& prmPeg)
    {
        SQLSelectStatement& theSelect = NewSelect(prmSupply.itsAlias, prmSupply.itsDateColumn);
        theSelect.AddTable(PlannedEndText(prmSupply.itsTable, prmSupply.itsAlias));
        theSelect.AddTable(PlannedEndText(prmPeg.itsTable, prmPeg.itsAlias));
        theSelect.AddTable(PlannedEndText("M_TRANSACTION ", prmSupply.itsTransactionAlias));
        theSelect.AddTable(PlannedEndText("M_TRANSACTION ", "TODELIVER"));
        SQLWhereText& theWhere = theSelect.GetWhereText();
        PlannedEndCondition(theWhere, PlannedEndText(prmSupply.itsTransactionAlias, prmSupply.itsKeyColumn), "=",
                            PlannedEndText(prmSupply.itsAlias, prmSupply.itsKeyColumn));
        PlannedEndCondition(theWhere, PlannedEndText(prmSupply.itsTransactionAlias, ".TRANSACTIONTYPE"), "=",
                            PlannedEndNumber(prmSupply.itsTransactionType));
        PlannedEndCondition(theWhere, PlannedEndText(prmPeg.itsAlias, ".PRODUCTIONID"), "=",
                            PlannedEndText(prmSupply.itsTransactionAlias, ".TRANSACTIONID"));
        PlannedEndCondition(theWhere, PlannedEndText("TODELIVER", ".TRANSACTIONTYPE"), "=",
                            PlannedEndNumber(BRTransaction::TRN_TO_DELIVER));
        PlannedEndCondition(theWhere, PlannedEndText(prmPeg.itsAlias, ".CONSUMPTIONID"), "=",
                            PlannedEndText("TODELIVER", ".TRANSACTIONID"));
        AddLineCondition(theSelect, PlannedEndText("TODELIVER", ".COLINEITEMID"));
    }

    void AddOwnMO()
    {
        SQLSelectStatement& theSelect = NewSelect("MO", ".SCHENDDATE");
        theSelect.AddTable(PlannedEndText("M_MO ", "MO"));
        theSelect.AddTable(PlannedEndText("M_COLINEITEM ", "CO"));
        SQLWhereText& theWhere = theSelect.GetWhereText();
        PlannedEndCondition(theWhere, PlannedEndText("MO", ".MOID"), "=", PlannedEndText("CO", ".MOID"));
        PlannedEndCondition(theWhere, PlannedEndText("MO", ".MOSTATUS"), "<>",
                            PlannedEndNumber(MO_COMPLETED));
        AddLineCondition(theSelect, PlannedEndText("CO", ".COLINEITEMID"));
    }

    DatabaseConnection* itsSessionP;
    SQLNullableLong itsLineId;
    std::array<std::time_t, SELECT_COUNT> itsDates{};
    std::vector<std::unique_ptr<SQLSelectStatement>> itsSelects;
};

// Null until the first call, and whenever the selects must be built again.
std::unique_ptr<PlannedEndQueries>& PlannedEndCurrent()
{
    static std::unique_ptr<PlannedEndQueries> theQueriesP;
    return theQueriesP;
}

// The selects of the session, built when there are none or when they belong
// to another session.
PlannedEndQueries& PlannedEndQueriesOf(DatabaseConnection* prmSessionP)
{
    std::unique_ptr<PlannedEndQueries>& theQueriesP = PlannedEndCurrent();
    if (theQueriesP == nullptr || theQueriesP->Session() != prmSessionP) {
        theQueriesP.reset();
        theQueriesP = std::make_unique<PlannedEndQueries>(prmSessionP);
        if (thePlannedEndBuildObserverP != nullptr)
            thePlannedEndBuildObserverP();
    }
    return *theQueriesP;
}

} // namespace

// One rebuild when the database no longer takes the prepared selects; a
// second refusal is a failure as any other.
std::time_t BRPlannedEndDate::Of(DatabaseConnection* prmSessionP, std::int32_t prmLineId)
{
    try {
        return PlannedEndQueriesOf(prmSessionP).Latest(prmLineId);
    } catch (const SQLException& theError) {
        if (theError.GetNativeCode() != PLANNED_END_REBUILD_CODE)
            throw;
    }
    PlannedEndCurrent().reset();
    return PlannedEndQueriesOf(prmSessionP).Latest(prmLineId);
}

void BRPlannedEndDate::ForgetSession(const DatabaseConnection* prmSessionP)
{
    std::unique_ptr<PlannedEndQueries>& theQueriesP = PlannedEndCurrent();
    if (theQueriesP != nullptr && theQueriesP->Session() == prmSessionP)
        theQueriesP.reset();
}

BRPlannedEndDate::Observer BRPlannedEndDate::SetBuildObserver(Observer prmObserverP)
{
    return std::exchange(thePlannedEndBuildObserverP, prmObserverP);
}

BRPlannedEndDate::Observer BRPlannedEndDate::SetRunObserver(Observer prmObserverP)
{
    return std::exchange(thePlannedEndRunObserverP, prmObserverP);
}
