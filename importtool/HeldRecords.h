// The error file's records of a data run, held while the transaction of
// their statements is open: whether a record may carry a bound value is known
// only once the statement that bound it is committed or rolled back. Written
// then in the order of the file's lines, the record of a rolled-back binder
// comes before the records that name its variable.
#ifndef HELDRECORDS_H
#define HELDRECORDS_H

#include "ImportStatement.h"
#include "MCOREstring.h"

#include <vector>

// What a record's values that name bound variables carry.
enum class RecordValues {
    None,      // nothing: the line is kept as it is written
    Parsed,    // the statement's values as parsed
    Unparsed,  // the values of a line refused as it was read
};

struct ErrorRecord {
    StatementEnvelope itsStatement;
    MCString itsMessage;
    bool itsSyntaxError = false;
    RecordValues itsValues = RecordValues::None;
    // The values are carried when the record is written: the statements
    // before it in the file have not run yet when it is reported.
    bool itsCarriedWhenWritten = false;
    bool itsWarning = false;
};

// One for the program: the data run holds records, and the parsers of its
// lines report theirs behind those held.
class HeldRecords {
public:
    static HeldRecords& Get();

    // The record's values are carried now unless later, and its own variables
    // let go of; it is kept, or written at once with those kept before it.
    void Add(ErrorRecord prmRecord, bool prmHold);
    // A record that a line's parser reports, as it is written: kept while
    // records of earlier lines are, so that it comes after them.
    void AddParsed(ImportStatement& prmStatement, const MCString& prmMessage, bool prmWarning);
    // The kept record of the statement, whose values wait for the statements
    // before it to run, carries them now.
    void CarryNow(const ImportStatement& prmStatement);
    // Every record kept, in the order of the lines of their statements.
    void WriteAll();

private:
    HeldRecords() = default;

    struct HeldRecord {
        ErrorRecord itsRecord;
        // The statement's tree, kept whole until its record is written.
        StatementEnvelope itsRoot;
    };

    static void Write(ErrorRecord& prmRecord);

    std::vector<HeldRecord> itsRecords;
};

#endif
