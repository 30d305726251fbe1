// What a BOM line does beyond its refusals: the quantity it converts into the
// item's main unit and when, its change flags, the rules that depend on
// alternative routes and on the client context, and its alternates' joining.
#include "BRBOMAltItem.h"
#include "BRBOMItem.h"
#include "BRItem.h"
#include "BROperationBlock.h"
#include "ClientContextScope.h"
#include "DBTransaction.h"
#include "ProcessFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <string>

namespace {

// Has to equal the 700092 written out in the SQL texts below, which do not use the constant.
constexpr std::int32_t BOMLINE_DOZEN = 700092;
// Only an ID to put into a block's AltBlockRouteID; these tests insert no route row for it. One
// SQL text below repeats it as 700093.
constexpr std::int32_t BOMLINE_ROUTE = 700093;

// The helpers build or read a line and set its fields as texts, without marking it as saved by a
// client. A test in which that matters calls SetSetByAPI itself.
class BOMLineRulesTest : public ProcessTest {
protected:
    void SetUp() override
    {
        ProcessTest::SetUp();
        // The unit joins the fixture's own system 700001 with a multiplier of 12, so YEAST can be
        // converted between pieces and dozens.
        Rows("INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (700092, 700001, 'BL-DZ', 12)");
        // Lines may be left in dozens; the unit goes before the fixture's system.
        RunAfterwards("UPDATE M_BOMITEM SET UOMID = 700001 WHERE UOMID = 700092");
        RunAfterwards("DELETE FROM M_UOM WHERE UOMID = 700092");
    }

    // Uses EXPECT_FALSE because ASSERT macros return without a value and cannot stand in a
    // function that returns an envelope; StoredLine therefore returns even when the check fails.
    MCEnvelope<BRBOMItem> StoredLine(std::int32_t prmID)
    {
        MCEnvelope<BRBOMItem> theLineE = BRBOMItem::GetByID(ID(prmID), Session());
        EXPECT_FALSE(theLineE.IsNull());
        return theLineE;
    }

    // A line of the item, in pieces, on the block, as a client builds it.
    MCEnvelope<BRBOMItem> NewLine(std::int32_t prmItemID, std::int32_t prmType, BROperationBlock& prmBlock)
    {
        // The new line passes validation as it stands for an ordinary item and type, so a test
        // changes only what it is about. The block is handed over as an object and not by its ID.
        // The callers declare the block's envelope before the line's, so the block outlives the
        // line.
        const MCEnvelope<BRBOMItem> theLineE(BRBOMItem::Create(Session()));
        Set(*theLineE.GetPtr(), "ItemID=" + std::to_string(prmItemID));
        Set(*theLineE.GetPtr(), "UOMID=700001");
        Set(*theLineE.GetPtr(), "Qty=1");
        Set(*theLineE.GetPtr(), "PctRequired=100");
        Set(*theLineE.GetPtr(), "BOMItemType=" + std::to_string(prmType));
        theLineE->SetOperationBlock(&prmBlock);
        return theLineE;
    }

    MCEnvelope<BROperationBlock> Block(std::int32_t prmID)
    {
        MCEnvelope<BROperationBlock> theBlockE = BROperationBlock::GetByID(ID(prmID), Session());
        EXPECT_FALSE(theBlockE.IsNull());
        return theBlockE;
    }

    // Takes exactly one assignment and splits it at the first equals sign; a text with several
    // fields has to be cut up by the caller.
    static void Set(BRAPIObj& prmObject, const std::string& prmAssignment)
    {
        const std::size_t theEquals = prmAssignment.find('=');
        EXPECT_TRUE(prmObject.SetFieldValueAsString(prmAssignment.substr(0, theEquals).c_str(),
                                                    prmAssignment.substr(theEquals + 1).c_str()))
            << prmAssignment;
    }

    // Reads the value as a double and not as text, so the tolerances in the tests apply to the
    // number itself and not to a formatted form of it.
    static double Number(BRAPIObj& prmObject, const char* prmNameP)
    {
        double theValue = 0.0;
        EXPECT_TRUE(prmObject.GetBRFieldValue(prmNameP, &theValue, 0)) << prmNameP;
        return theValue;
    }

    static std::string Field(BRAPIObj& prmObject, const char* prmNameP)
    {
        // Zeroed, so that a failed read gives an empty string and not leftover bytes. The tests
        // read only short values through it, such as IDs and percentages.
        char theText[64] = {};
        EXPECT_TRUE(prmObject.GetFieldValueAsString(prmNameP, theText, sizeof(theText))) << prmNameP;
        return theText;
    }
};

// Unit conversion.

struct BOMLineConversionCase {
    // Also the test's name in GoogleTest, so it must be unique and hold only letters, digits and
    // underscores.
    const char* itsNameP;
    bool itsStored;      // MIX_YEAST read back (0.5 pieces, kept in dozens), else a new line of YEAST
    // Whether SetSetByAPI is called before the conversion. With itsConvertUOM at -1 this decides
    // for a new line: marked, its 2 dozen become 24 pieces; unmarked, they stay 2.
    bool itsSavedByClient;
    // 1 converts even a line that no client saved, 0 prevents the conversion even for one that a
    // client did save, and -1 leaves the decision to the line's own state.
    std::int32_t itsConvertUOM;
    // Matters for the stored line only; a new line is given both its unit and its quantity in any
    // case.
    const char* itsGivenP; // set after reading: "" none, "Qty", "UOMID", "PctRequired"
    bool itsConverted;
};

void PrintTo(const BOMLineConversionCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class BOMLineConversionTest : public BOMLineRulesTest, public ::testing::WithParamInterface<BOMLineConversionCase> {};

// The quantity is 2 in dozens: converted it becomes 24 pieces. The stored
// line is kept in dozens, its quantity of 0.5 in pieces: converted again it
// would become 6.
TEST_P(BOMLineConversionTest, AQuantityIsConvertedOnlyWhenAsked)
{
    const BOMLineConversionCase& theCase = GetParam();
    // Puts the stored line into the state described above, with 0.0833333333333 as 1/12 dozen to
    // the piece. It has to run before StoredLine reads the row, or the object would still hold the
    // fixture's unit.
    Rows("UPDATE M_BOMITEM SET UOMID = 700092, MULQTYUOM = 0.0833333333333 WHERE BOMITEMID = 700002");
    // The item's factor is counted in dozens per piece, so a quantity in dozens is divided by it
    // to get pieces: 2 / (1/12) = 24. Checking it first keeps a wrong factor from looking like a
    // wrong conversion.
    const double theFactor = BRItem::GetByID(ID(YEAST), Session())->ConvertUOM(ID(BOMLINE_DOZEN));
    ASSERT_NEAR(theFactor, 1.0 / 12, 1e-12);
    const MCEnvelope<BROperationBlock> theBlockE = Block(MIX);
    MCEnvelope<BRBOMItem> theLineE =
        theCase.itsStored ? StoredLine(MIX_YEAST) : NewLine(YEAST, 0, *theBlockE.GetPtr());
    const std::string theGiven = theCase.itsGivenP;
    // The stored line already holds this unit, so the UOMID case gives it the value it has. It is
    // converted all the same: that the unit was given counts, not that it differs.
    if (!theCase.itsStored || theGiven == "UOMID")
        Set(*theLineE.GetPtr(), "UOMID=" + std::to_string(BOMLINE_DOZEN));
    if (!theCase.itsStored || theGiven == "Qty")
        Set(*theLineE.GetPtr(), "Qty=2");
    // The counterpart to Qty and UOMID: a client's save that touches another field must leave the
    // stored 0.5 pieces alone.
    if (theGiven == "PctRequired")
        Set(*theLineE.GetPtr(), "PctRequired=50");
    Set(*theLineE.GetPtr(), "ConvertUOM=" + std::to_string(theCase.itsConvertUOM));
    if (theCase.itsSavedByClient)
        theLineE->SetSetByAPI();
    // Read after all the settings, so the comparisons below show what ApplyUOMConversion does and
    // not what the setters did.
    const double theQtyBefore = Number(*theLineE.GetPtr(), "Qty");
    const double theFactorBefore = Number(*theLineE.GetPtr(), "MulQtyUOM");
    theLineE->ApplyUOMConversion();
    // Without a conversion neither value may move: a new factor beside an old quantity would make
    // the pair inconsistent.
    if (!theCase.itsConverted) {
        EXPECT_DOUBLE_EQ(Number(*theLineE.GetPtr(), "Qty"), theQtyBefore);
        EXPECT_DOUBLE_EQ(Number(*theLineE.GetPtr(), "MulQtyUOM"), theFactorBefore);
        return;
    }
    // 24 for the cases that hold a quantity of 2, and 6 for StoredLineGivenAUnit and
    // StoredLineAskedToConvert, which start from the stored 0.5.
    EXPECT_NEAR(Number(*theLineE.GetPtr(), "Qty"), theQtyBefore / theFactor, 1e-6);
    EXPECT_NEAR(Number(*theLineE.GetPtr(), "MulQtyUOM"), theFactor, 1e-9);
    EXPECT_EQ(Field(*theLineE.GetPtr(), "ConvertUOM"), "-1") << "a quantity given later is converted in its turn";
    const double theConverted = Number(*theLineE.GetPtr(), "Qty");
    // A second call straight after the first must find nothing left to convert; otherwise 24 would
    // become 288. This holds even though the first call has put ConvertUOM back to -1 and the line
    // is still on its way to being saved.
    theLineE->ApplyUOMConversion();
    EXPECT_DOUBLE_EQ(Number(*theLineE.GetPtr(), "Qty"), theConverted) << "converted once";
}

// Neighbouring rows differ in one condition. The first two differ only in the client's mark, and
// the third keeps the mark but forbids the conversion. For the stored line the mark alone is not
// enough: a quantity or a unit must have been given, or the conversion asked for with 1.
const BOMLineConversionCase theBOMLineConversionCases[] = {
    {"NewLineSavedByAClient", false, true, -1, "", true},
    {"NewLineMadeInsideTheSystem", false, false, -1, "", false},
    {"NewLineNotToConvert", false, true, 0, "", false},
    {"NewLineAskedToConvert", false, false, 1, "", true},
    {"StoredLineSavedByAClient", true, true, -1, "", false},
    {"StoredLineWithAnotherShare", true, true, -1, "PctRequired", false},
    {"StoredLineGivenAQuantity", true, true, -1, "Qty", true},
    {"StoredLineGivenAUnit", true, true, -1, "UOMID", true},
    {"StoredLineAskedToConvert", true, false, 1, "", true},
};

INSTANTIATE_TEST_SUITE_P(Conversions, BOMLineConversionTest, ::testing::ValuesIn(theBOMLineConversionCases),
                         [](const ::testing::TestParamInfo<BOMLineConversionCase>& prmInfo) {
                             return prmInfo.param.itsNameP;
                         });

// Follows one line through an insert and then an update, since both could convert and only the
// first may.
TEST_F(BOMLineRulesTest, PostConvertsTheQuantityAClientGaveOnce)
{
    const MCEnvelope<BROperationBlock> theBlockE = Block(MIX);
    const MCEnvelope<BRBOMItem> theLineE = NewLine(YEAST, 0, *theBlockE.GetPtr());
    Set(*theLineE.GetPtr(), "UOMID=" + std::to_string(BOMLINE_DOZEN));
    Set(*theLineE.GetPtr(), "Qty=2");
    theLineE->SetSetByAPI();
    // NewLine gave the block as an object only; the field is set as well because this line is
    // about to be written.
    Set(*theLineE.GetPtr(), "OperationBlockID=" + std::to_string(MIX));
    {
        // The inner braces end the transaction before Count looks for the row. The commit is
        // asserted because without it the checks that follow would have no row to read.
        DBTransaction theScope(Session());
        EXPECT_TRUE(theLineE->Post());
        ASSERT_TRUE(theScope.Commit());
    }
    // The ID is read after the post, when the line has one. The range absorbs the rounding of
    // 1/12, and Count answers with text that ends in a newline.
    const std::string theWritten = "BOMITEMID = " + Field(*theLineE.GetPtr(), "BOMItemID") + " AND QTY BETWEEN 23.999 AND 24.001";
    EXPECT_EQ(Count("M_BOMITEM", theWritten), "1\n") << "2 dozen in pieces";
    EXPECT_EQ(theLineE->GetOwnerBlock(), nullptr) << "the post lets the block go";
    // Leaves the decision to the line again, so the update tests that a posted quantity no longer
    // counts as newly given. A second conversion would write 288.
    Set(*theLineE.GetPtr(), "ConvertUOM=-1");
    {
        DBTransaction theScope(Session());
        // Limits the update to the one row of this line.
        DBCondition theRow("M_BOMITEM.BOMITEMID");
        theRow.EqualID(theLineE->GetID());
        EXPECT_TRUE(theLineE->PostUpdate(theRow));
        ASSERT_TRUE(theScope.Commit());
    }
    EXPECT_EQ(Count("M_BOMITEM", theWritten), "1\n") << "a written quantity is not divided again";
}

// Change flags.

TEST_F(BOMLineRulesTest, TheChangeFlagsFollowWhatReachesTheMOs)
{
    const MCEnvelope<BRBOMItem> theLineE = StoredLine(MIX_YEAST);
    // These are the 0.5 and the item the stored line already holds; for such fields the flag
    // depends on a change of value, not on the call to the setter.
    Set(*theLineE.GetPtr(), "Qty=0.5");
    Set(*theLineE.GetPtr(), "ItemID=700002");
    EXPECT_FALSE(theLineE->IsEvalMO()) << "the values it holds";
    // A new share raises a flag of its own and leaves IsEvalMO down, so the two have to be asked
    // separately.
    Set(*theLineE.GetPtr(), "PctRequired=50");
    EXPECT_TRUE(theLineE->IsPctRequiredChanged());
    EXPECT_FALSE(theLineE->IsEvalMO());
    const std::time_t theEnd = 0;
    ASSERT_TRUE(theLineE->SetBRFieldValue("EffecEndDate", &theEnd));
    EXPECT_TRUE(theLineE->IsEvalMO()) << "any setting of a date, even to the value it holds";
    // Without this the flag raised by the date would still be up, and the check after
    // ConsumptionType would pass whatever that field did.
    theLineE->ClearEvalMO();
    Set(*theLineE.GetPtr(), "ConsumptionType=1");
    EXPECT_TRUE(theLineE->IsEvalMO());
}

// Production on alternative routes and linked sub-assemblies.

TEST_F(BOMLineRulesTest, AProductionOnARouteIsRefusedOnlyWhenALinkedSubassemblyLineExists)
{
    Rows("UPDATE M_BOMITEM SET BOMITEMTYPE = 2 WHERE BOMITEMID = 700004");
    const MCEnvelope<BROperationBlock> theBlockE = Block(BAKE);
    // Set on the block object alone and not posted; the line sees it through the block that
    // NewLine hands over.
    theBlockE->Record().AltBlockRouteID = ID(BOMLINE_ROUTE);
    const MCEnvelope<BRBOMItem> theLineE = NewLine(YEAST, BRBOMItem::PRODUCED, *theBlockE.GetPtr());
    EXPECT_TRUE(theLineE->Validate()) << "no line consumes YEAST as a sub-assembly: "
                                      << ErrorText(*theLineE.GetPtr());
    Set(*theLineE.GetPtr(), "ItemID=700001");
    EXPECT_FALSE(theLineE->Validate());
    const std::string theText = ErrorText(*theLineE.GetPtr());
    EXPECT_TRUE(HasMessage(theText.c_str(), BRBOMItem::MSG_ROUTE_PRODUCTION_OF_SUBASSEMBLY)) << theText;
    // The message must name the place of the consuming line, which lies in another process than
    // the line being refused.
    EXPECT_NE(theText.find("process SHAPING, block SHAPE"), std::string::npos) << theText;
    // Taking the block off the route makes the line valid again with its item unchanged, so both
    // conditions are needed for the refusal.
    theBlockE->Record().AltBlockRouteID = ID(INV_ID);
    EXPECT_TRUE(theLineE->Validate()) << "off the route: " << ErrorText(*theLineE.GetPtr());
}

TEST_F(BOMLineRulesTest, ALinkedSubassemblyOfAnItemProducedOnARouteIsRefused)
{
    // The same conflict from the consuming side. The producing block is not held by the test here,
    // so its route goes into the table, where the validation can find it. The 700093 is
    // BOMLINE_ROUTE.
    Rows("UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = 700093 WHERE OPERATIONBLOCKID = 700002");
    const MCEnvelope<BROperationBlock> theShapeE = Block(SHAPE);
    const MCEnvelope<BRBOMItem> theLineE = NewLine(BREAD, BRBOMItem::CONSUMED_AS_LINKED_SUBASSEMBLY, *theShapeE.GetPtr());
    EXPECT_FALSE(theLineE->Validate());
    const std::string theText = ErrorText(*theLineE.GetPtr());
    EXPECT_TRUE(HasMessage(theText.c_str(), BRBOMItem::MSG_SUBASSEMBLY_PRODUCED_ON_ROUTE)) << theText;
    // The text names the producing block, although the refused line stands on SHAPE.
    EXPECT_NE(theText.find("process BAKING, block BAKE"), std::string::npos) << theText;
}

// Validate is not a mere check: on a production line it changes fields. Here a share of 50 becomes
// 100 and the start date becomes 0, and the line is accepted. Code that validates such a line must
// not expect its earlier values back.
TEST_F(BOMLineRulesTest, AProductionLineOfAProcessLosesItsPeriodAndTakesTheWholeShare)
{
    const MCEnvelope<BROperationBlock> theBlockE = Block(BAKE);
    const MCEnvelope<BRBOMItem> theLineE = NewLine(YEAST, BRBOMItem::PRODUCED, *theBlockE.GetPtr());
    Set(*theLineE.GetPtr(), "PctRequired=50");
    const std::time_t theStart = 1767225600;
    ASSERT_TRUE(theLineE->SetBRFieldValue("EffecStartDate", &theStart));
    EXPECT_TRUE(theLineE->Validate()) << ErrorText(*theLineE.GetPtr());
    EXPECT_EQ(Field(*theLineE.GetPtr(), "PctRequired"), "100");
    // Starts at -1 so that the 0 expected below can come only from the read.
    std::time_t theStored = -1;
    ASSERT_TRUE(theLineE->GetBRFieldValue("EffecStartDate", &theStored, 0));
    EXPECT_EQ(theStored, 0);
}

// Client context 4 leaves the alternates and the route rules out.

TEST_F(BOMLineRulesTest, ClientContext4LeavesAlternatesAndRoutesOut)
{
    Rows("UPDATE M_BOMITEM SET BOMITEMTYPE = 2 WHERE BOMITEMID = 700004");
    const MCEnvelope<BROperationBlock> theBakeE = Block(BAKE);
    theBakeE->Record().AltBlockRouteID = ID(BOMLINE_ROUTE);
    // Built before the context changes and validated both inside and after the scope, which shows
    // that the context is looked at when Validate runs and not when the line is made.
    const MCEnvelope<BRBOMItem> theRouteLineE = NewLine(FLOUR, BRBOMItem::PRODUCED, *theBakeE.GetPtr());
    {
        // Holds for the enclosing braces only; the refusal after them depends on the former
        // context being back.
        const ClientContextScope theZQV(BRClientContext::ZQV_CLIENT);
        const MCEnvelope<BRBOMItem> theLineE = StoredLine(MIX_FLOUR);
        // Producing with alternates is refused in the ordinary context. Here it passes because the
        // line, read inside the scope, has no alternates to object to, though the fixture stores
        // two for it.
        Set(*theLineE.GetPtr(), "BOMItemType=1");
        EXPECT_TRUE(theLineE->Validate()) << ErrorText(*theLineE.GetPtr());
        int theCount = -1;
        ASSERT_TRUE(theLineE->BRVectorGetElementCount(BRBOMItem::BOM_ALT_ITEM_LIST, theCount));
        EXPECT_EQ(theCount, 0) << "the alternates are not read";
        EXPECT_TRUE(theRouteLineE->Validate()) << ErrorText(*theRouteLineE.GetPtr());
    }
    // The same object as inside the scope, with nothing changed but the context.
    EXPECT_FALSE(theRouteLineE->Validate());
    EXPECT_TRUE(HasMessage(*theRouteLineE.GetPtr(), BRBOMItem::MSG_ROUTE_PRODUCTION_OF_SUBASSEMBLY));
}

// Alternates joining a line.

TEST_F(BOMLineRulesTest, AnAlternateJoinsAValidLineWithAnIDAndLeavesAnInvalidOne)
{
    const MCEnvelope<BROperationBlock> theBlockE = Block(MIX);
    const MCEnvelope<BRBOMItem> theLineE = StoredLine(MIX_YEAST);
    // Gets an item, a unit and a quantity but neither an ID nor a line; joining the line has to
    // supply those two.
    const MCEnvelope<BRBOMAltItem> theAlternateE(BRBOMAltItem::Create(Session()));
    Set(*theAlternateE.GetPtr(), "ItemID=700003");
    Set(*theAlternateE.GetPtr(), "UOMID=700001");
    Set(*theAlternateE.GetPtr(), "Qty=1");
    ASSERT_TRUE(theLineE->BRVectorAddElement(BRBOMItem::BOM_ALT_ITEM_LIST, MCEnvelope<BRAPIObj>(theAlternateE)))
        << ErrorText(*theLineE.GetPtr());
    EXPECT_FALSE(theAlternateE->GetID().IsNull()) << "an ID at once";
    EXPECT_EQ(Field(*theAlternateE.GetPtr(), "BOMItemID"), std::to_string(MIX_YEAST));
    // The alternate points back to the very line object it joined, not to another copy read from
    // the row.
    EXPECT_EQ(theAlternateE->GetOwnerLine(), theLineE.GetPtr());

    // A producing line may hold no alternates, so adding one must fail. The message is looked for
    // on the line, which is the object that refuses, and not on the alternate.
    const MCEnvelope<BRBOMItem> theProducedE = NewLine(YEAST, BRBOMItem::PRODUCED, *theBlockE.GetPtr());
    const MCEnvelope<BRBOMAltItem> theSecondE(BRBOMAltItem::Create(Session()));
    {
        const ClientContextScope theImport(BRClientContext::IMPORT_TOOL);
        EXPECT_FALSE(theProducedE->BRVectorAddElement(BRBOMItem::BOM_ALT_ITEM_LIST, MCEnvelope<BRAPIObj>(theSecondE)));
    }
    EXPECT_TRUE(HasMessage(*theProducedE.GetPtr(), BRBOMItem::MSG_ALTERNATES_NOT_CONSUMED))
        << ErrorText(*theProducedE.GetPtr());
    EXPECT_TRUE(theSecondE->GetID().IsNull()) << "the import tool gives no ID at once";
    // Starts at -1, so a 0 afterwards is the count the line reported.
    int theCount = -1;
    ASSERT_TRUE(theProducedE->BRVectorGetElementCount(BRBOMItem::BOM_ALT_ITEM_LIST, theCount));
    EXPECT_EQ(theCount, 0) << "taken out again";
}

// One PostUpdate of the line has to carry three kinds of change to its alternates: RYE removed,
// YEAST changed to 4.5 and a new one added. None of the alternates is posted by the test itself.
TEST_F(BOMLineRulesTest, AWrittenLineWritesItsAddedAndChangedAlternatesAndDeletesTheRemovedOnes)
{
    const MCEnvelope<BRBOMItem> theLineE = StoredLine(MIX_FLOUR);
    int theCount = 0;
    ASSERT_TRUE(theLineE->BRVectorGetElementCount(BRBOMItem::BOM_ALT_ITEM_LIST, theCount));
    ASSERT_EQ(theCount, 2);
    // Counts down because deleting an element moves the later ones forward; the indexes still to
    // be visited stay valid.
    for (int theIndex = theCount - 1; theIndex >= 0; --theIndex) {
        MCEnvelope<BRAPIObj> theElementE;
        ASSERT_TRUE(theLineE->BRVectorGetElement(theElementE, BRBOMItem::BOM_ALT_ITEM_LIST, theIndex));
        if (MCEnvelope<BRBOMAltItem>(theElementE)->GetItemID() == ID(RYE))
            ASSERT_TRUE(theLineE->BRVectorDeleteElement(BRBOMItem::BOM_ALT_ITEM_LIST, theIndex));
        else
            Set(*theElementE.GetPtr(), "Qty=4.5");
    }
    const MCEnvelope<BRBOMAltItem> theAddedE(BRBOMAltItem::Create(Session()));
    Set(*theAddedE.GetPtr(), "ItemID=700003");
    Set(*theAddedE.GetPtr(), "UOMID=700001");
    Set(*theAddedE.GetPtr(), "Qty=7");
    // Differs from the priority 2 of the alternate that stays, so the two do not compete and the
    // rows read back have a fixed order.
    Set(*theAddedE.GetPtr(), "Priority=5");
    ASSERT_TRUE(theLineE->BRVectorAddElement(BRBOMItem::BOM_ALT_ITEM_LIST, MCEnvelope<BRAPIObj>(theAddedE)))
        << ErrorText(*theLineE.GetPtr());
    {
        DBTransaction theScope(Session());
        DBCondition theRow("M_BOMITEM.BOMITEMID");
        theRow.EqualID(theLineE->GetID());
        EXPECT_TRUE(theLineE->PostUpdate(theRow));
        ASSERT_TRUE(theScope.Commit());
    }
    // Multiplying by 10 and casting gives whole numbers to compare as text: 4.5 becomes 45 and 7
    // becomes 70.
    EXPECT_EQ(Rows("SELECT ITEMID || '|' || PRIORITY || '|' || CAST(QTY * 10 AS INTEGER) FROM M_BOMALTITEM"
                   " WHERE BOMITEMID = 700001 ORDER BY PRIORITY"),
              "700002|2|45\n700003|5|70\n");
    // Asked by the row's own ID, because the added alternate has the same item, 700003, as the
    // removed one.
    EXPECT_EQ(Count("M_BOMALTITEM", "BOMALTITEMID = 700001"), "0\n") << "the removed alternate's row";
}

// An alternate is compared with the alternates its line and block hold.

TEST_F(BOMLineRulesTest, AnAlternateIsRefusedBesideTheAlternatesItsLineAndBlockHold)
{
    const MCEnvelope<BROperationBlock> theBlockE = Block(MIX);
    int theLines = 0;
    ASSERT_TRUE(theBlockE->BRVectorGetElementCount(BROperationBlock::BOM_ITEM_LIST, theLines));
    MCEnvelope<BRAPIObj> theElementE;
    ASSERT_TRUE(theBlockE->BRVectorGetElement(theElementE, BROperationBlock::BOM_ITEM_LIST, 0));
    const MCEnvelope<BRBOMItem> theFlourE(theElementE);
    ASSERT_TRUE(theBlockE->BRVectorGetElement(theElementE, BROperationBlock::BOM_ITEM_LIST, 1));
    // Not const, since the block may list its two lines in either order and the next lines
    // exchange the envelope if YEAST came first.
    MCEnvelope<BRBOMItem> theYeastE(theElementE);
    if (theFlourE->GetItemID() == ID(YEAST))
        theYeastE = theFlourE;
    int theAlternates = 0;
    ASSERT_TRUE(theYeastE->BRVectorGetElementCount(BRBOMItem::BOM_ALT_ITEM_LIST, theAlternates));
    ASSERT_TRUE(theFlourE->BRVectorGetElementCount(BRBOMItem::BOM_ALT_ITEM_LIST, theAlternates));
    // FLOUR's alternates: RYE (priority 1) and YEAST (priority 2), both open;
    // the cases are added to YEAST's line one after another.
    struct BOMLineAlternateCase {
        const char* itsFieldsP;
        std::time_t itsStart;
        std::time_t itsEnd;
        int itsMessage;
    };
    // The order of the rows matters, as accepted alternates stay on the line. Row two overlaps
    // RYE, which FLOUR's line holds with an open period. Row three is accepted for 10 to 20; row
    // four is refused for the same priority 0 although 30 to 40 lies apart from it. Row five
    // starts at 20 and overlaps row three, so the end belongs to the period; row six starts at 21
    // and passes.
    const BOMLineAlternateCase theCases[] = {
        {"ItemID=700002;Priority=3", 0, 0, BRBOMAltItem::MSG_LINES_OWN_ITEM},
        {"ItemID=700003;Priority=3", 5, 0, BRBOMAltItem::MSG_OVERLAPS_IN_BLOCK},
        {"ItemID=700001;Priority=0", 10, 20, 0},
        {"ItemID=700001;Priority=0", 30, 40, BRBOMAltItem::MSG_PRIORITY_TAKEN},
        {"ItemID=700001;Priority=4", 20, 30, BRBOMAltItem::MSG_OVERLAPS_IN_BLOCK},
        {"ItemID=700001;Priority=4", 21, 30, 0},
    };
    for (const BOMLineAlternateCase& theCase : theCases) {
        const MCEnvelope<BRBOMAltItem> theAlternateE(BRBOMAltItem::Create(Session()));
        Set(*theAlternateE.GetPtr(), "UOMID=700001");
        Set(*theAlternateE.GetPtr(), "Qty=1");
        const std::string theFields = theCase.itsFieldsP;
        // Set takes a single assignment, so the two fields of a case are cut at the semicolon.
        Set(*theAlternateE.GetPtr(), theFields.substr(0, theFields.find(';')));
        Set(*theAlternateE.GetPtr(), theFields.substr(theFields.find(';') + 1));
        // Both dates are set in each case, even when 0, which stands for an open end of the
        // period.
        ASSERT_TRUE(theAlternateE->SetBRFieldValue("EffecStartDate", &theCase.itsStart));
        ASSERT_TRUE(theAlternateE->SetBRFieldValue("EffecEndDate", &theCase.itsEnd));
        const bool theAdded =
            theYeastE->BRVectorAddElement(BRBOMItem::BOM_ALT_ITEM_LIST, MCEnvelope<BRAPIObj>(theAlternateE));
        // The return value has to agree with the expected message: true exactly when the case
        // names none.
        EXPECT_EQ(theAdded, theCase.itsMessage == 0) << theFields << ": " << ErrorText(*theYeastE.GetPtr());
        if (theCase.itsMessage != 0) {
            EXPECT_TRUE(HasMessage(*theYeastE.GetPtr(), theCase.itsMessage)) << ErrorText(*theYeastE.GetPtr());
        }
    }
    ASSERT_TRUE(theYeastE->BRVectorGetElementCount(BRBOMItem::BOM_ALT_ITEM_LIST, theAlternates));
    // The alternates of rows three and six, the only two accepted; YEAST's line had none of its
    // own before.
    EXPECT_EQ(theAlternates, 2) << "the refused ones are not held";
}

} // namespace
