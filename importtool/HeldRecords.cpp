/*
 * Collects error records in one shared list and reports them in the order of their root
 * statements' numbers. The bound values that a record names are captured once by CarryValues: in
 * Add, in CarryNow or, at the latest, in Write. Write then puts them into the statement before
 * reporting it, and WriteAll empties the list.
 */
#include "HeldRecords.h"

#include "ImportSettings.h"
#include "VariableTable.h"

#include <algorithm>
#include <utility>

namespace {

void CarryValues(const ErrorRecord& prmRecord)
{
    VariableTable& variables = VariableTable::Get();
    ImportStatement& statement = *prmRecord.itsStatement.GetPtr();
    if (prmRecord.itsValues == RecordValues::Parsed)
        variables.CarryRecordValues(statement);
    else if (prmRecord.itsValues == RecordValues::Unparsed)
        variables.CarryUnparsedRecordValues(statement);
}

} // namespace

HeldRecords& HeldRecords::Get()
{
    static HeldRecords theRecords;
    return theRecords;
}

void HeldRecords::AddParsed(ImportStatement& prmStatement, const MCString& prmMessage, bool prmWarning)
{
    if (!itsRecords.empty()) {
        // Held with no values to carry, so the line only waits its turn behind the earlier
        // records.
        Add({StatementEnvelope(&prmStatement), prmMessage, false, RecordValues::None, false, prmWarning}, true);
        return;
    }
    ImportSettings& settings = ImportSettings::Get();
    prmStatement.ReportStatementError(settings.itsErrorFile, settings.itsSummaryLog, prmMessage, prmWarning, false);
}

void HeldRecords::Add(ErrorRecord prmRecord, bool prmHold)
{
    if (!prmRecord.itsCarriedWhenWritten)
        CarryValues(prmRecord);
    if (prmRecord.itsValues == RecordValues::Parsed)
        VariableTable::Get().RemoveRecordBindings(*prmRecord.itsStatement.GetPtr());
    // Taken before the move below, which empties the record it is read from.
    const StatementEnvelope root(&prmRecord.itsStatement->Root());
    itsRecords.push_back({std::move(prmRecord), root});
    if (!prmHold)
        WriteAll();
}

void HeldRecords::CarryNow(const ImportStatement& prmStatement)
{
    for (HeldRecord& held : itsRecords) {
        ErrorRecord& record = held.itsRecord;
        // Matched by address, not by content. Clearing the flag keeps Write from capturing the
        // values again, when the bindings may have changed.
        if (record.itsCarriedWhenWritten && record.itsStatement.GetPtr() == &prmStatement) {
            CarryValues(record);
            record.itsCarriedWhenWritten = false;
        }
    }
}

void HeldRecords::WriteAll()
{
    // A nested line sorts by its root's number. The sort is stable, so records of one root keep
    // the order in which they were added: roots 7, 3, 7 come out as 3, 7, 7 with the first 7 still
    // ahead.
    std::stable_sort(itsRecords.begin(), itsRecords.end(), [](const HeldRecord& prmLeft, const HeldRecord& prmRight) {
        return prmLeft.itsRoot->itsNumber < prmRight.itsRoot->itsNumber;
    });
    // Emptied before the writing starts, so a record added meanwhile goes to the new list and not
    // into the vector being walked.
    std::vector<HeldRecord> records = std::exchange(itsRecords, {});
    for (HeldRecord& held : records)
        Write(held.itsRecord);
}

// A refused line's nested lines refused on their own give the summary log
// their reasons after the statement's.
void HeldRecords::Write(ErrorRecord& prmRecord)
{
    if (prmRecord.itsCarriedWhenWritten)
        CarryValues(prmRecord);
    ImportStatement& statement = *prmRecord.itsStatement.GetPtr();
    // Has to come before the report, which would otherwise be made from the statement without its
    // carried values.
    if (prmRecord.itsValues != RecordValues::None)
        VariableTable::Get().ReplaceCarriedValues(statement);
    ImportSettings& settings = ImportSettings::Get();
    statement.ReportStatementError(settings.itsErrorFile, settings.itsSummaryLog, prmRecord.itsMessage,
                                   prmRecord.itsWarning, prmRecord.itsSyntaxError);
    for (const StatementEnvelope& line : statement.itsUnparsedLines) {
        if (line->itsSyntaxError.Len() > 0)
            line->ReportToSummary(settings.itsSummaryLog, line->itsSyntaxError);
    }
}
