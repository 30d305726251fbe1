/*
 * Gives links between step groups their column map, registers their type and checks a link when it
 * is posted. The checks go from cheap to costly: the two ends are compared in memory, then each
 * group is looked up, and last the table is searched for another link of the pair. The first rule
 * broken throws, so a later check can count on the earlier ones.
 */
#include "BRMOStepGroupSP.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"

namespace {
const auto theBRMOStepGroupSPRegistrar = BRObjectTypeRegistrar::Of<BRMOStepGroupSP>();
} // namespace

const BRColumns<BRMOStepGroupSP> BRMOStepGroupSP::COLUMNS = {
    {"MOStepGroupSPID", &BRMOStepGroupSPStruct::MOStepGroupSPID, IDENTITY},
    {"MOStepGroupPredID", &BRMOStepGroupSPStruct::MOStepGroupPredID,
     MANDATORY | References("MOStepGroup", CASCADE_OR_REFUSE.At(1)) | FieldNote("MUST BE != MOStepGroupSuccID")},
    {"MOStepGroupSuccID", &BRMOStepGroupSPStruct::MOStepGroupSuccID,
     MANDATORY | References("MOStepGroup", CASCADE_OR_REFUSE.At(1)) | FieldNote("MUST BE != MOStepGroupPredID")},
    {"CreationDate", &BRMOStepGroupSPStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRMOStepGroupSPStruct::ModificationDate, READ_ONLY},
};

void BRMOStepGroupSP::SetErrorHint()
{
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", "");
}

void BRMOStepGroupSP::InternalPostValidation()
{
    MCTRACE("BRMOStepGroupSP::InternalPostValidation");
    const BRMOStepGroupSPStruct& theLink = Record();
    if (theLink.MOStepGroupPredID == theLink.MOStepGroupSuccID)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SAME_GROUP);
    if (!IDExist("M_MOSTEPGROUP", "M_MOSTEPGROUP.MOSTEPGROUPID", theLink.MOStepGroupPredID)
        || !IDExist("M_MOSTEPGROUP", "M_MOSTEPGROUP.MOSTEPGROUPID", theLink.MOStepGroupSuccID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_GROUP);
    // The pair is ordered: with a link from 5 to 7 stored, a second one from 5 to 7 is refused,
    // while 7 to 5 passes this check.
    if (IsPairLinkedElsewhere())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PAIR_LINKED);
    // Reached only when no check has thrown.
    ClearPendingErrorHint();
}

// The link's own row does not count: a stored link saved again unchanged
// keeps its pair.
bool BRMOStepGroupSP::IsPairLinkedElsewhere()
{
    SQLNullableLong theFoundID{INV_ID};
    SQLSelectStatement theSelect(GetDBConnect());
    theSelect.BindNullableLong("M_MOSTEPGROUPSP.MOSTEPGROUPSPID", &theFoundID);
    theSelect.AddTable(TABLE_NAME);
    SQLWhereText& theWhere = theSelect.GetWhereText();
    SQLAppendText(theWhere, "M_MOSTEPGROUPSP.MOSTEPGROUPPREDID = ");
    SQLAppendNullableLong(theWhere, Record().MOStepGroupPredID);
    SQLAppendText(theWhere, " AND M_MOSTEPGROUPSP.MOSTEPGROUPSUCCID = ");
    SQLAppendNullableLong(theWhere, Record().MOStepGroupSuccID);
    // In SQL a comparison with null is never true, so the condition is left out for a link without
    // an ID; it would hide a duplicate.
    if (!GetID().IsNull()) {
        SQLAppendText(theWhere, " AND M_MOSTEPGROUPSP.MOSTEPGROUPSPID <> ");
        SQLAppendNullableLong(theWhere, GetID());
    }
    theSelect.Execute();
    bool theFound = false;
    while (theSelect.Fetch())
        theFound = true;
    return theFound;
}
