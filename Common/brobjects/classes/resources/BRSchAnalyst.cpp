/*
 * Registers the analyst type during static initialisation, maps its record to table columns, and
 * takes both the error hint and the log text from the code alone.
 */
#include "BRSchAnalyst.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"

namespace {
const auto theBRSchAnalystRegistrar = BRObjectTypeRegistrar::Of<BRSchAnalyst>();
} // namespace

// Note is a member of the object, not of the record struct, and is bound to column NOTEID.
const BRColumns<BRSchAnalyst> BRSchAnalyst::COLUMNS = {
    {"SchAnalystID", &BRSchAnalystStruct::SchAnalystID, IDENTITY},
    {"Code", &BRSchAnalystStruct::Code, MANDATORY},
    {"Name", &BRSchAnalystStruct::Name},
    {"CreationDate", &BRSchAnalystStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRSchAnalystStruct::ModificationDate},
    {"Note", &BRSchAnalyst::Note, "NOTEID"},
};

void BRSchAnalyst::SetErrorHint()
{
    MCTRACE("BRSchAnalyst::SetErrorHint()");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}

void BRSchAnalyst::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRSchAnalyst::GetObjectInfoToLog");
    prmText = Record().Code;
}
