// The rows that conditions select in the database and the same rows as
// objects in memory: a table with one column per kind of field the probe
// has, read back into probes.
#ifndef CONDITIONDATABASE_H
#define CONDITIONDATABASE_H

#include "ConditionProbe.h"
#include "DBCondition.h"
#include "DatabaseFixture.h"

#include <memory>
#include <string>
#include <vector>

class ConditionDatabaseTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Probe rows as "(ID, CODE, QTY, PRICE, DUEDATE, PARENTID, LVL)" value lists.
    void InsertRows(const std::vector<std::string>& prmRows);
    // The IDs, ascending, of the probe rows the condition selects in the database.
    std::vector<int> SelectedIDs(const DBCondition& prmCondition);
    // The IDs of the probe rows, read into probes, that the condition matches in memory.
    std::vector<int> MatchedIDs(const DBCondition& prmCondition);
    DBCondition Parsed(const std::string& prmText);

    // The same for any table and the objects read from it.
    std::vector<int> SelectedIDs(const char* prmTableP, const char* prmIDColumnP, const DBCondition& prmCondition);
    static std::vector<int> MatchedIDs(const std::vector<MCEnvelope<BRAPIObj>>& prmObjects,
                                       const DBCondition& prmCondition);

    std::unique_ptr<DatabaseConnection> itsConnectionP;

private:
    std::vector<MCEnvelope<BRAPIObj>> ReadProbes();
};

std::string WhereText(const DBCondition& prmCondition);
// The condition read from a text about the objects of the type that prmObjectE is.
DBCondition ParsedFor(const MCEnvelope<BRAPIObj>& prmObjectE, const std::string& prmText);

#endif
