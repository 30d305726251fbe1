/*
 * Runs one condition two ways over the same T_PROBE rows, so that a test can compare the results.
 * SetUp recreates the table and opens the connection, and InsertRows fills the table. SelectedIDs
 * then lets the database apply the condition's SQL, while MatchedIDs turns the rows into probes
 * and calls Matches on each. For T_PROBE both give ascending IDs, so the two vectors can be
 * compared directly.
 */
#include "ConditionDatabase.h"

#include "SQLSelectStatement.h"

#include <cstring>

void ConditionDatabaseTest::SetUp()
{
    // PostgreSQL has no column type spelled plain DOUBLE.
    const std::string theDouble = Database().IsPostgreSQL() ? "DOUBLE PRECISION" : "DOUBLE";
    // Dropping first clears what an earlier test left, so each test starts with an empty table.
    // Only DUEDATE, PARENTID and LVL can hold NULL.
    Database().RunClient("DROP TABLE IF EXISTS T_PROBE; CREATE TABLE T_PROBE (ID INTEGER NOT NULL PRIMARY KEY,"
                         " CODE VARCHAR(300) NOT NULL, QTY INTEGER NOT NULL, PRICE "
                         + theDouble + " NOT NULL, DUEDATE TIMESTAMP, PARENTID INTEGER, LVL INTEGER);");
    itsConnectionP = Database().Connect();
}

void ConditionDatabaseTest::TearDown()
{
    // Googletest calls TearDown even after SetUp failed, and then the pointer may still be empty.
    if (itsConnectionP)
        itsConnectionP->Rollback();
}

void ConditionDatabaseTest::InsertRows(const std::vector<std::string>& prmRows)
{
    // Two rows become two INSERT statements sent in a single call. The row text goes in as it
    // stands, so it must bring its own parentheses and quotes.
    std::string theSQL;
    for (const std::string& theRow : prmRows)
        theSQL += "INSERT INTO T_PROBE (ID, CODE, QTY, PRICE, DUEDATE, PARENTID, LVL) VALUES " + theRow + ";";
    Database().RunClient(theSQL);
}

std::vector<int> ConditionDatabaseTest::SelectedIDs(const DBCondition& prmCondition)
{
    return SelectedIDs("T_PROBE", "T_PROBE.ID", prmCondition);
}

std::vector<int> ConditionDatabaseTest::SelectedIDs(const char* prmTableP, const char* prmIDColumnP,
                                                    const DBCondition& prmCondition)
{
    std::int32_t theID = 0;
    const std::int32_t theNoID = -1;
    SQLSelectStatement theSelect(itsConnectionP.get());
    theSelect.AddTable(prmTableP);
    // Fetch writes into theID, which therefore has to outlive the loop that copies it out.
    theSelect.BindInt(prmIDColumnP, &theID, &theNoID);
    prmCondition.AppendSQL(theSelect.GetWhereText(), false);
    theSelect.AppendOrderBy(MCString(" ORDER BY ") + prmIDColumnP);
    theSelect.Execute();
    std::vector<int> theIDs;
    while (theSelect.Fetch())
        theIDs.push_back(theID);
    return theIDs;
}

std::vector<MCEnvelope<BRAPIObj>> ConditionDatabaseTest::ReadProbes()
{
    // A single row buffer that the bindings point into. The next Fetch overwrites it, which is why
    // the loop copies it into a new probe.
    ConditionProbe theRow;
    SQLDateTime theDueDate(itsConnectionP.get());
    const std::int32_t theZero = 0;
    const double theNoPrice = 0.0;
    SQLSelectStatement theSelect(itsConnectionP.get());
    theSelect.AddTable("T_PROBE");
    theSelect.BindNullableLong("T_PROBE.ID", &theRow.itsID);
    theSelect.BindString("T_PROBE.CODE", theRow.itsCode, sizeof theRow.itsCode);
    theSelect.BindInt("T_PROBE.QTY", &theRow.itsQty, &theZero);
    theSelect.BindDouble("T_PROBE.PRICE", &theRow.itsPrice, &theNoPrice);
    theSelect.BindDate("T_PROBE.DUEDATE", &theDueDate);
    theSelect.BindNullableLong("T_PROBE.PARENTID", &theRow.itsParentID);
    theSelect.BindNullableInt("T_PROBE.LVL", &theRow.itsLevel);
    theSelect.AppendOrderBy(" ORDER BY T_PROBE.ID");
    theSelect.Execute();
    std::vector<MCEnvelope<BRAPIObj>> theProbes;
    while (theSelect.Fetch()) {
        MCEnvelope<BRAPIObj> theProbeE = ConditionProbe::Create();
        ConditionProbe& theProbe = ConditionProbe::Of(theProbeE);
        theProbe.itsID = theRow.itsID;
        // Both arrays hold CODE_LENGTH (301) characters, enough for the column's 300 and the
        // terminator.
        std::strcpy(theProbe.itsCode, theRow.itsCode);
        theProbe.itsQty = theRow.itsQty;
        theProbe.itsPrice = theRow.itsPrice;
        // A NULL due date becomes 0, the value a new probe starts with.
        theProbe.itsDueDate = theDueDate.IsNull() ? 0 : theDueDate.GetTime();
        theProbe.itsParentID = theRow.itsParentID;
        theProbe.itsLevel = theRow.itsLevel;
        theProbes.push_back(theProbeE);
    }
    return theProbes;
}

std::vector<int> ConditionDatabaseTest::MatchedIDs(const DBCondition& prmCondition)
{
    return MatchedIDs(ReadProbes(), prmCondition);
}

std::vector<int> ConditionDatabaseTest::MatchedIDs(const std::vector<MCEnvelope<BRAPIObj>>& prmObjects,
                                                   const DBCondition& prmCondition)
{
    std::vector<int> theIDs;
    for (const MCEnvelope<BRAPIObj>& theObjectE : prmObjects)
        if (prmCondition.Matches(theObjectE))
            theIDs.push_back(theObjectE->GetID().Value());
    return theIDs;
}

DBCondition ConditionDatabaseTest::Parsed(const std::string& prmText)
{
    return ParsedFor(ConditionProbe::Create(), prmText);
}

DBCondition ParsedFor(const MCEnvelope<BRAPIObj>& prmObjectE, const std::string& prmText)
{
    DBCondition theCondition;
    bool theOk = false;
    // A refused text fails the test but does not stop it, so the condition is still returned.
    theCondition.ParseCondition(prmObjectE, prmText.c_str(), theOk);
    EXPECT_TRUE(theOk) << prmText;
    return theCondition;
}

std::string WhereText(const DBCondition& prmCondition)
{
    MCString theText;
    prmCondition.AppendSQL(theText, false);
    return theText.CStr();
}
