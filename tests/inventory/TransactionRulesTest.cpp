// The refusals and warnings of a transaction's validation, one case a rule:
// what a client may not post, change or delete, the links and quantities
// each type requires or forbids, and the checks of deliveries, consumptions
// and returns as the system parameters and the client context set them.
// Accepted cases are taken back, so that every case meets the rows as set up.
#include "BRClientContext.h"
#include "ClientContextScope.h"
#include "DBMessage.h"
#include "SQLSystemParameters.h"
#include "TransactionFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using T = BRTransaction;
using Trn = MCEnvelope<BRTransaction>;

// The rows beside the fixture's item BOLT (800001, 30 on hand once the
// transactions below are counted):
//   item NUT 800002; MO 800001 makes NUT, MO 800002 makes BOLT (4 processed);
//   step 800001 of MO 800001, step 800002 of MO 800002;
//   PO line 800001 (3 received); purchase recommendation 800001;
//   CO line 800001 (3 delivered, 5 to deliver) whose planned delivery holds
//   5 firmly of stock; CO line 800002 made to order by MO 800002 (2 delivered);
//   CO line 800003 whose planned delivery holds 8 firmly of stock; the lines
//   are of order 800001, and BOLT has a process so that it may be made to order;
//   step 800001 plans to consume 5 of BOLT, all of it firmly from stock, and
//   has consumed 2; step 800002 has produced 2 of BOLT.
constexpr const char* theRows =
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE) VALUES (800002, 800001, 'NUT');"
    "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE, PROCESSEDQTY) VALUES (800001, 800002, 800001, 'MO-1', 0),"
    " (800002, 800001, 800001, 'MO-2', 4);"
    "INSERT INTO M_MOSTEP (MOSTEPID, MOID, STEPNUMBER, MOCODE) VALUES (800001, 800001, 1, 'MO-1'),"
    " (800002, 800002, 1, 'MO-2');"
    "INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, LINENUMBER, ITEMID, UOMID, TOTALQTY, RECEIVEDQTY) VALUES"
    " (800001, 800001, 1, 800001, 800001, 1000, 3);"
    "INSERT INTO M_PURCHASERCM (PURCHASERCMID, ITEMID, QTY) VALUES (800001, 800001, 1);"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, VALIDATED) VALUES (800001, 800001, 'BOLT-MADE', 1);"
    "UPDATE M_ITEM SET PROCESSID = 800001 WHERE ITEMID = 800001;"
    "UPDATE M_MO SET PROCESSID = 800001 WHERE MOID = 800002;"
    "INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY, DELIVEREDQTY,"
    " TODELIVERQTY, MTO, MOID, REQUESTEDDATE) VALUES"
    " (800001, 800001, 800001, 800001, 1, 8, 3, 5, 0, NULL, '2026-03-01 00:00:00'),"
    " (800002, 800001, 800001, 800001, 2, 7, 2, 5, 1, 800002, '2026-03-01 00:00:00'),"
    " (800003, 800001, 800001, 800001, 3, 8, 0, 8, 0, NULL, '2026-03-01 00:00:00');";

// The planned and realized transactions of those rows, counted on BOLT and
// the lines as they stand; put back after each case, since a realized
// transaction consumes its plan.
constexpr const char* theTransactions =
    "DELETE FROM M_TRANSACTION WHERE ITEMID BETWEEN 800001 AND 800002;"
    "UPDATE M_ITEM SET ONHANDQTY = 30, TODELIVERQTY = 13, TOCONSUMEQTY = 5, FIRMALLOCATIONQTY = 18,"
    " TORECEIVEQTY = 0, TOPRODUCEQTY = 0, TEMPALLOCATIONQTY = 0 WHERE ITEMID = 800001;"
    "UPDATE M_COLINEITEM SET DELIVEREDQTY = 3, TODELIVERQTY = 5 WHERE COLINEITEMID = 800001;"
    "UPDATE M_COLINEITEM SET DELIVEREDQTY = 2, TODELIVERQTY = 5 WHERE COLINEITEMID = 800002;"
    "UPDATE M_COLINEITEM SET DELIVEREDQTY = 0, TODELIVERQTY = 8 WHERE COLINEITEMID = 800003;"
    "UPDATE M_POLINEITEM SET RECEIVEDQTY = 3 WHERE POLINEITEMID = 800001;"
    "UPDATE M_MO SET PROCESSEDQTY = 0 WHERE MOID = 800001; UPDATE M_MO SET PROCESSEDQTY = 4 WHERE MOID = 800002;"
    "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, COLINEITEMID, MOID, MOSTEPID, QTY, ORGFIRMALLOCQTY,"
    " INVFIRMALLOCQTY, TRANSACTIONTYPE, TRANSACTIONDATE, MULQTYUOM, PCTREQUIRED, CONSUMPTIONTYPE) VALUES"
    " (800101, 800001, 800001, 800001, NULL, NULL, 5, 5, 5, 3, '2026-03-04 00:00:00', 1, 0, NULL),"
    " (800102, 800001, 800001, 800003, NULL, NULL, 8, 8, 8, 3, '2026-03-04 00:00:00', 1, 0, NULL),"
    " (800103, 800001, 800001, NULL, 800001, 800001, 5, 5, 5, 5, '2026-03-04 00:00:00', 1, 100, 0),"
    " (800104, 800001, 800001, NULL, 800001, 800001, 2, 0, 0, 6, '2026-03-04 00:00:00', 1, 0, NULL),"
    " (800105, 800001, 800001, NULL, 800002, 800002, 2, 0, 0, 8, '2026-03-04 00:00:00', 1, 0, NULL);";

// How Run submits the transaction of a case. The difference matters to the expected number: a rule
// that holds only for clients is not met by a writer's post.
enum class Action {
    // A client's save: both validations.
    CLIENT_POST,
    // A writer's post: the internal validation only.
    WRITER_POST,
    // Each case with this action stores its transaction first, so that there is a row to delete.
    CLIENT_DELETE
};

// Declared ahead because RuleCase names the fixture in its maker, while the fixture's Run takes a
// RuleCase.
class TransactionRulesTest;

// One row of theRuleCases, filled by position. The members after the refusal have defaults and may
// be left out, but a row that sets a later one must spell out those before it: a case with only a
// context is written as 0, 0, {}, context.
struct RuleCase {
    const char* itsNameP;
    // Chosen by who would do it: Run turns this into Post(0), Post(SKIP_EXTERNAL_VALIDATION) or
    // Delete().
    Action itsAction;
    // The transaction to post or delete; an existing one is posted by a
    // writer first and then changed.
    std::function<Trn(TransactionRulesTest&)> itsMakeF;
    // The refusal, or 0 when the transaction passes.
    int itsRefusal;
    // The number of the single warning expected, or 0 for none. It is checked for refused cases
    // too, so a refusal that also warned would fail.
    int itsWarning = 0;
    // Pairs of system parameter number and value, set before the transaction is made and set to 0
    // after the case. In the cases for over-delivery, negative stock and firm stock, 1 turns the
    // rule into a warning and 2 into a refusal.
    std::vector<std::pair<int, int>> itsParameters = {};
    // The client context in force while the transaction is made and submitted. ZQV_CLIENT, for
    // example, lets a client change the date of a planned consumption, which is refused with
    // 205026 under 0.
    int itsContext = 0;
};

// Runs the table of cases against one set of rows. Of builds a transaction that fits its type,
// Stored also saves it, With spoils or adjusts one field, and Run submits the result, compares
// refusal and warnings, and puts the rows back. A case therefore starts from something acceptable
// and departs from it in the point under test.
class TransactionRulesTest : public TransactionTest {
public:
    // A transaction of BOLT, dated in the past, with the links its type needs.
    Trn Of(std::int32_t prmType, double prmQty)
    {
        Trn theTransactionE = NewTransaction(prmType, prmQty);
        BRTransactionStruct& theRecord = theTransactionE->Record();
        // Adjustment and receipt need no link and fall to the default, as does an unknown type
        // such as 9, which must reach the validation as it is.
        switch (prmType) {
        case T::TRN_TO_RECEIVE:
            // A planned receipt needs either a purchase order line or a recommendation, but not
            // both. Cases about the recommendation must therefore clear this line first.
            theRecord.POLineItemID = 800001;
            break;
        case T::TRN_TO_DELIVER:
            theRecord.COLineItemID = 800001;
            break;
        case T::TRN_DELIVERY:
            theRecord.COLineItemID = 800001;
            break;
        case T::TRN_TO_CONSUME:
            theRecord.MOID = 800001;
            theRecord.MOStepID = 800001;
            // Both values are required of a planned consumption: a percentage of 0 is refused with
            // 205020 and a consumption type of -1 with 205040.
            theRecord.PctRequired = 100;
            theRecord.ConsumptionType.itsValue = 0;
            break;
        case T::TRN_CONSUMPTION:
        case T::TRN_TO_PRODUCE:
            // MO 800001 makes NUT while the transaction is of BOLT, so a planned production built
            // here is not of the MO's own item and a client may post it. Cases about the MO's own
            // item switch to MO 800002 and its step.
            theRecord.MOID = 800001;
            theRecord.MOStepID = 800001;
            break;
        case T::TRN_PRODUCTION:
            // MO 800002 makes BOLT, and its step has already produced 2. That is what a returned
            // production is measured against: -3 would leave -1 and is refused with 205015.
            theRecord.MOID = 800002;
            theRecord.MOStepID = 800002;
            break;
        default:
            break;
        }
        return theTransactionE;
    }

    // Stored by a writer, to be changed by the case.
    Trn Stored(std::int32_t prmType, double prmQty)
    {
        // Posted past both validations, so that types a client may not create, such as a planned
        // delivery, can still be stored. The object returned is the one just saved, and a change
        // to it followed by a post is an update of that row.
        Trn theTransactionE = Of(prmType, prmQty);
        EXPECT_TRUE(theTransactionE->Post(BRBaseObj::SKIP_VALIDATIONS)) << ErrorText(*theTransactionE.GetPtr());
        return theTransactionE;
    }

    static Trn With(Trn prmTransactionE, const std::function<void(BRTransactionStruct&)>& prmChangeF)
    {
        // The change goes straight into the record, so a value that no valid transaction has, such
        // as a type of 9 or a percentage of 101, reaches the validation. The envelope is handed
        // back so that calls can be nested.
        prmChangeF(prmTransactionE->Record());
        return prmTransactionE;
    }

protected:
    void SetUp() override
    {
        // The base comes first because the rows below name its item BOLT and its unit, and update
        // that item.
        TransactionTest::SetUp();
        // Registered before the rows go in. Its order follows the links: transactions before the
        // steps they name, and the process only after the MO and the item have let go of it.
        RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER IN (58, 122, 133);"
                      "DELETE FROM M_TRANSACTION WHERE ITEMID BETWEEN 800001 AND 800002;"
                      "DELETE FROM M_MOSTEP WHERE MOSTEPID BETWEEN 800001 AND 800002;"
                      "DELETE FROM M_PURCHASERCM WHERE PURCHASERCMID = 800001;"
                      "UPDATE M_MO SET PROCESSID = NULL WHERE MOID = 800002;"
                      "UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID = 800001;"
                      "DELETE FROM M_PROCESS WHERE PROCESSID = 800001");
        Database().RunClient(theRows);
        // Runs second because these transactions name the lines, MOs and steps just inserted. The
        // three plans hold 5, 8 and 5 firmly, which is the 18 set on BOLT. With 30 on hand, 12
        // remain free, so a new demand that asks for 13 is refused with 205030.
        Database().RunClient(theTransactions);
    }

    // Runs the case; the transactions it stored are taken back.
    void Run(const RuleCase& prmCase)
    {
        // Puts the name of the case on each failure reported below, including those from Stored,
        // as all cases share one test.
        SCOPED_TRACE(prmCase.itsNameP);
        // Set before the maker runs, because a case may post inside its maker.
        for (const auto& [theNumber, theValue] : prmCase.itsParameters)
            SetSysParam(theNumber, theValue);
        bool theDone = false;
        // Declared outside the block, since its errors and warnings are read after the client
        // context has ended.
        Trn theTransactionE;
        {
            // Covers the making as well as the submitting, so a row stored by the case is written
            // in the same context in which it is changed. The closing brace ends the context
            // before any check.
            const ClientContextScope theContext(prmCase.itsContext);
            theTransactionE = prmCase.itsMakeF(*this);
            switch (prmCase.itsAction) {
            case Action::CLIENT_POST:
                // No skip flag is given, so the external and the internal validation both run.
                theDone = theTransactionE->Post(0);
                break;
            case Action::WRITER_POST:
                theDone = theTransactionE->Post(BRBaseObj::SKIP_EXTERNAL_VALIDATION);
                break;
            case Action::CLIENT_DELETE:
                theDone = theTransactionE->Delete();
                break;
            }
        }
        const std::string theError = ErrorText(*theTransactionE.GetPtr());
        // An accepted case must succeed; a refused one must fail and also carry the expected
        // number, so that a refusal by some other rule does not pass for the right one.
        if (prmCase.itsRefusal == 0)
            EXPECT_TRUE(theDone) << theError;
        else
            EXPECT_TRUE(!theDone && HasMessage(theError.c_str(), prmCase.itsRefusal)) << theError;
        const std::vector<DBMessage*> theWarnings = theTransactionE->GetWarnings();
        // The number of warnings is compared as well as their text: exactly one when a warning is
        // expected, otherwise none.
        EXPECT_EQ(theWarnings.size(), prmCase.itsWarning == 0 ? 0U : 1U);
        for (const DBMessage* theWarningP : theWarnings)
            EXPECT_TRUE(HasMessage(theWarningP->GetText(), prmCase.itsWarning)) << theWarningP->GetText();
        // Parameters go back to 0 and not to a remembered value, so 0 is the state in which each
        // case without parameters of its own is judged.
        for (const auto& [theNumber, theValue] : prmCase.itsParameters)
            SetSysParam(theNumber, 0);
        // Reached after a failed check too, since the checks above are EXPECTs. Without it, an
        // accepted delivery would change the stock and the delivered quantity that later cases
        // count on.
        TakeBack();
    }

    // The rows go back to how they were set up.
    void TakeBack() { Database().RunClient(theTransactions); }
};

// Each realized type but the adjustment, stored, then posted again by a client.
Trn Reposted(TransactionRulesTest& prmTest, std::int32_t prmType)
{
    // Nothing is changed between the two posts. The cases use it for the five realized types,
    // adjustment included, and each has a refusal number of its own. A receipt whose reference was
    // altered after this call is accepted, so it is the unchanged repeat that is refused.
    return prmTest.Stored(prmType, 1);
}

// Dated a day after the current date.
Trn Tomorrow(TransactionRulesTest& prmTest, std::int32_t prmType)
{
    // The date counts seconds, so 86400 is one day. An adjustment so dated is refused with 205019
    // unless MOD_FutureSeconds allows enough: 2 * 86400 covers it. A planned consumption may lie
    // in the future without that.
    return prmTest.With(prmTest.Of(prmType, 1),
                        [](auto& r) { r.TransactionDate = BRBaseObj::GetCurrentDate().Value() + 86400; });
}

// The cases run in this order, but none relies on another, as Run restores the rows in between. A
// refusal of 0 marks a case that must pass, often the near neighbour of a refused one, to show
// where the limit lies. The calls to SysParamNumber are made when this table is initialised,
// before the SetUp of any test here, so they cannot count on the fixture's database.
const RuleCase theRuleCases[] = {
    // What a client may not post.
    {"NewToReceive", Action::CLIENT_POST, [](auto& t) { return t.Of(T::TRN_TO_RECEIVE, 1); }, 205005},
    {"NewToDeliver", Action::CLIENT_POST, [](auto& t) { return t.Of(T::TRN_TO_DELIVER, 1); }, 205006},
    {"NewToProduceOfTheMOsOwnItem", Action::CLIENT_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_TO_PRODUCE, 1), [](auto& r) { r.MOID = 800002; r.MOStepID = 800002; }); },
     205012},
    {"NewToProduceOfAnotherItem", Action::CLIENT_POST, [](auto& t) { return t.Of(T::TRN_TO_PRODUCE, 1); }, 0},
    // What a client may not change.
    {"InvTempAllocQtyChanged", Action::CLIENT_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_TO_CONSUME, 4), [](auto& r) { r.InvTempAllocQty = 1; }); }, 205029},
    {"FirmAllocationQtyChanged", Action::CLIENT_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_TO_CONSUME, 4), [](auto& r) { r.FirmAllocationQty = 1; }); },
     205028},
    {"TempAllocationQtyChanged", Action::CLIENT_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_TO_CONSUME, 4), [](auto& r) { r.TempAllocationQty = 1; }); },
     205027},
    {"DateChanged", Action::CLIENT_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_TO_CONSUME, 4), [](auto& r) { r.TransactionDate += 3600; }); },
     205026},
    {"DateChangedInContext4", Action::CLIENT_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_TO_CONSUME, 4), [](auto& r) { r.TransactionDate += 3600; }); }, 0,
     0, {}, BRClientContext::ZQV_CLIENT},
    {"TypeChanged", Action::CLIENT_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_TO_CONSUME, 4), [](auto& r) { r.TransactionType = 6; }); }, 205008},
    {"POLineChanged", Action::CLIENT_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_RECEIPT, 1), [](auto& r) { r.POLineItemID = 800001; }); }, 100049},
    {"COLineChanged", Action::CLIENT_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_DELIVERY, 1), [](auto& r) { r.COLineItemID = 800003; }); }, 100048},
    {"PurchaseRcmChanged", Action::CLIENT_POST,
     [](auto& t) {
         // The order line that Of fills in is cleared, because a planned receipt may not name both
         // a line and a recommendation.
         Trn theReceiptE = t.With(t.Of(T::TRN_TO_RECEIVE, 1), [](auto& r) {
             r.POLineItemID = INV_ID;
             r.PurchaseRcmID = 800001;
         });
         // Saved here and not by Stored, which would save the transaction as Of builds it, with
         // the order line.
         EXPECT_TRUE(theReceiptE->Post(BRBaseObj::SKIP_VALIDATIONS));
         // Taking the link away counts as changing it, just as naming another recommendation
         // would.
         return t.With(theReceiptE, [](auto& r) { r.PurchaseRcmID = INV_ID; });
     },
     100047},
    {"ReceiptPostedAgain", Action::CLIENT_POST, [](auto& t) { return Reposted(t, T::TRN_RECEIPT); }, 205022},
    {"DeliveryPostedAgain", Action::CLIENT_POST, [](auto& t) { return Reposted(t, T::TRN_DELIVERY); }, 205021},
    {"ConsumptionPostedAgain", Action::CLIENT_POST, [](auto& t) { return Reposted(t, T::TRN_CONSUMPTION); }, 205034},
    {"ProductionPostedAgain", Action::CLIENT_POST, [](auto& t) { return Reposted(t, T::TRN_PRODUCTION); }, 205033},
    {"AdjustmentPostedAgain", Action::CLIENT_POST, [](auto& t) { return Reposted(t, T::TRN_ADJUSTMENT); }, 205023},
    {"ReceiptPostedAgainWithAReference", Action::CLIENT_POST,
     [](auto& t) { return t.With(Reposted(t, T::TRN_RECEIPT), [](auto& r) { r.Reference[0] = 'R'; }); }, 0},
    {"MOStepChanged", Action::CLIENT_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_TO_CONSUME, 4), [](auto& r) { r.MOStepID = 800002; }); }, 100017},
    {"MOChanged", Action::CLIENT_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_TO_CONSUME, 4), [](auto& r) { r.MOID = 800002; }); }, 100062},
    // What a client may not delete.
    {"DeleteOfTheMOsOwnPlannedProduction", Action::CLIENT_DELETE,
     [](auto& t) {
         // Moved to the MO that makes BOLT and to its step before it is stored, which makes this
         // the MO's own planned production. Stored would keep it on MO 800001, which makes NUT.
         Trn theTransactionE =
             t.With(t.Of(T::TRN_TO_PRODUCE, 1), [](auto& r) { r.MOID = 800002; r.MOStepID = 800002; });
         // Both validations are skipped because a client's post of this same transaction is
         // refused with 205012, and the case needs it to exist.
         EXPECT_TRUE(theTransactionE->Post(BRBaseObj::SKIP_VALIDATIONS));
         return theTransactionE;
     },
     205032},
    {"DeleteOfAConsumption", Action::CLIENT_DELETE, [](auto& t) { return t.Stored(T::TRN_CONSUMPTION, 1); }, 205037},
    {"DeleteOfAReceipt", Action::CLIENT_DELETE, [](auto& t) { return t.Stored(T::TRN_RECEIPT, 1); }, 205037},
    {"DeleteOfAPlannedConsumption", Action::CLIENT_DELETE, [](auto& t) { return t.Stored(T::TRN_TO_CONSUME, 1); }, 0},
    {"DeleteOfAnAdjustment", Action::CLIENT_DELETE, [](auto& t) { return t.Stored(T::TRN_ADJUSTMENT, 1); }, 0},
    // What no post may change.
    {"ItemChanged", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_RECEIPT, 1), [](auto& r) { r.ItemID = 800002; }); }, 100018},
    {"ItemOfAPlannedConsumptionChanged", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_TO_CONSUME, 1), [](auto& r) { r.ItemID = 800002; }); }, 0},
    {"ReceiptGivenAPOLine", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_RECEIPT, 1), [](auto& r) { r.POLineItemID = 800001; }); }, 100049},
    {"PlannedDeliveryGivenAnotherLine", Action::WRITER_POST,
     [](auto& t) {
         // Both lines are of BOLT and of the same order, so the changed link is the only thing to
         // object to.
         return t.With(t.Stored(T::TRN_TO_DELIVER, 1), [](auto& r) { r.COLineItemID = 800003; });
     },
     100048},
    {"UserInfoChanged", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_ADJUSTMENT, 1), [](auto& r) { r.UserInfo[0] = '#'; }); }, 205024},
    {"TypeOutOfRange", Action::WRITER_POST, [](auto& t) { return t.Of(9, 1); }, 205018},
    // The rule table.
    {"NoItem", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_ADJUSTMENT, 1), [](auto& r) { r.ItemID = INV_ID; }); }, 100015},
    {"NoUnit", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_ADJUSTMENT, 1), [](auto& r) { r.UOMID = INV_ID; }); }, 100014},
    {"PlannedConsumptionWithoutStep", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_TO_CONSUME, 1), [](auto& r) { r.MOStepID = INV_ID; }); }, 100002},
    {"AdjustmentOfAStep", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_ADJUSTMENT, 1), [](auto& r) { r.MOStepID = 800001; }); }, 100003},
    {"AdjustmentOfAPOLine", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_ADJUSTMENT, 1), [](auto& r) { r.POLineItemID = 800001; }); }, 100004},
    {"PlannedDeliveryWithoutLine", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_TO_DELIVER, 1), [](auto& r) { r.COLineItemID = INV_ID; }); }, 100016},
    {"ReceiptOfACOLine", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_RECEIPT, 1), [](auto& r) { r.COLineItemID = 800001; }); }, 100008},
    {"ReceiptOfARecommendation", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_RECEIPT, 1), [](auto& r) { r.PurchaseRcmID = 800001; }); }, 100051},
    {"PlannedProductionWithoutMO", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_TO_PRODUCE, 1), [](auto& r) { r.MOID = INV_ID; }); }, 100067},
    {"DeliveryOfAnMO", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_DELIVERY, 1), [](auto& r) { r.MOID = 800001; }); }, 100007},
    {"AdjustmentOfNothing", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_ADJUSTMENT, 0); }, 100039},
    {"ReceiptOfNothing", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_RECEIPT, 0); }, 0},
    {"ReceiptWithStockAllocated", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_RECEIPT, 1), [](auto& r) { r.InvFirmAllocQty = 1; }); }, 205002},
    {"ReceiptWithStockTemporarilyAllocated", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_RECEIPT, 1), [](auto& r) { r.InvTempAllocQty = 1; }); }, 205001},
    {"AdjustmentFirmlyAllocated", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_ADJUSTMENT, 1), [](auto& r) { r.FirmAllocationQty = 1; }); }, 205010},
    {"DeliveryTemporarilyAllocated", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_DELIVERY, 1), [](auto& r) { r.TempAllocationQty = 1; }); }, 205009},
    {"NoDate", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_ADJUSTMENT, 1), [](auto& r) { r.TransactionDate = 0; }); }, 205038},
    {"PlannedConsumptionWithoutPercentage", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_TO_CONSUME, 1), [](auto& r) { r.PctRequired = 0; }); }, 205020},
    {"ConsumptionWithPercentage", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_CONSUMPTION, 1), [](auto& r) { r.PctRequired = 50; }); }, 205025},
    // Values.
    {"UnknownItem", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_ADJUSTMENT, 1), [](auto& r) { r.ItemID = 800009; }); }, 100031},
    {"UnitOfAnotherClass", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_ADJUSTMENT, 1), [](auto& r) { r.UOMID = 800003; }); }, 100044},
    {"ConsumptionTypeOutOfRange", Action::WRITER_POST,
     [](auto& t) {
         // A type of 3 is out of range and gets this number, whereas -1 counts as missing and has
         // its own refusal in a case further down.
         return t.With(t.Of(T::TRN_TO_CONSUME, 1), [](auto& r) { r.ConsumptionType.itsValue = 3; });
     },
     205007},
    {"DeliveryWithAConsumptionType", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_DELIVERY, 1), [](auto& r) { r.ConsumptionType.itsValue = 1; }); },
     205035},
    {"PlannedConsumptionWithoutConsumptionType", Action::WRITER_POST,
     [](auto& t) {
         // Puts back the -1 of a new object, which Of had replaced by 0.
         return t.With(t.Of(T::TRN_TO_CONSUME, 1), [](auto& r) { r.ConsumptionType.itsValue = -1; });
     },
     205040},
    {"PercentageOutOfRange", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_TO_CONSUME, 1), [](auto& r) { r.PctRequired = 101; }); }, 205011},
    {"NegativePlannedDelivery", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_TO_DELIVER, -1); }, 205031},
    {"NegativePlannedDeliveryUnder125", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_TO_DELIVER, -1); },
     205031, 0, {{SysParamNumber("MOD_ZQVInterface"), 1}}},
    {"NegativePlannedReceipt", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_TO_RECEIVE, -1); }, 205031},
    {"NegativePlannedReceiptUnder125", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_TO_RECEIVE, -1); }, 0,
     0, {{SysParamNumber("MOD_ZQVInterface"), 1}}},
    {"NegativePlannedReceiptInContext4", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_TO_RECEIVE, -1); }, 0,
     0, {}, BRClientContext::ZQV_CLIENT},
    {"NegativeAllocation", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_TO_DELIVER, 2), [](auto& r) { r.InvTempAllocQty = -1; }); }, 220007},
    {"AlternateItemMark", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_ADJUSTMENT, 1), [](auto& r) { r.AlternateItem = 2; }); }, 205047},
    {"ConsumptionOfAStepOfAnotherMO", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_CONSUMPTION, 1), [](auto& r) { r.MOStepID = 800002; }); }, 205036},
    {"ConsumptionOfAnMOWithoutStep", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_CONSUMPTION, 1), [](auto& r) { r.MOStepID = INV_ID; }); }, 205036},
    {"PlannedReceiptOfNothing", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_TO_RECEIVE, 1), [](auto& r) { r.POLineItemID = INV_ID; }); }, 100050},
    {"PlannedReceiptOfBoth", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_TO_RECEIVE, 1), [](auto& r) { r.PurchaseRcmID = 800001; }); }, 100004},
    // Deliveries.
    {"OverDeliveryOfAnMTOLineWarned", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_DELIVERY, 3), [](auto& r) { r.COLineItemID = 800002; }); }, 0, 205064,
     {{SysParamNumber("MOD_MTOOverDelivery"), 1}}},
    {"OverDeliveryOfAnMTOLineRefused", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_DELIVERY, 3), [](auto& r) { r.COLineItemID = 800002; }); }, 205064, 0,
     {{SysParamNumber("MOD_MTOOverDelivery"), 2}}},
    {"DeliveryOfAnMTOLineWithinWhatWasMade", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_DELIVERY, 2), [](auto& r) { r.COLineItemID = 800002; }); }, 0, 0,
     {{SysParamNumber("MOD_MTOOverDelivery"), 2}}},
    {"ReturnBeyondTheDelivered", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_DELIVERY, -5); }, 205017},
    {"ReturnWithinTheDelivered", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_DELIVERY, -3); }, 0},
    {"DeliveryBeyondStockWarned", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_DELIVERY, 32); }, 0, 205014,
     {{SysParamNumber("MOD_NegativeQty"), 1}}},
    {"DeliveryBeyondStockRefused", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_DELIVERY, 32); }, 205014, 0,
     {{SysParamNumber("MOD_NegativeQty"), 2}}},
    {"DeliveryBeyondFirmStockRefused", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_DELIVERY, 8); }, 205062,
     0, {{SysParamNumber("MOD_FirmAllocCheck"), 2}}},
    {"DeliveryBeyondFirmStockWarned", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_DELIVERY, 8); }, 0,
     205062, {{SysParamNumber("MOD_FirmAllocCheck"), 1}}},
    {"DeliveryWithinFirmStock", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_DELIVERY, 8), [](auto& r) { r.COLineItemID = 800003; }); }, 0, 0,
     {{SysParamNumber("MOD_FirmAllocCheck"), 2}}},
    // Consumptions, receipts and productions.
    {"ReturnBeyondTheConsumed", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_CONSUMPTION, -3); }, 205016},
    {"ReturnWithinTheConsumed", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_CONSUMPTION, -2); }, 0},
    {"ConsumptionBeyondStockRefused", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_CONSUMPTION, 31); },
     205013, 0, {{SysParamNumber("MOD_NegativeQty"), 2}}},
    {"ConsumptionBeyondFirmStockRefused", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_CONSUMPTION, 6); },
     205061, 0, {{SysParamNumber("MOD_FirmAllocCheck"), 2}}},
    {"ConsumptionBeyondFirmStockWarned", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_CONSUMPTION, 6); }, 0,
     205061, {{SysParamNumber("MOD_FirmAllocCheck"), 1}}},
    {"ReturnedReceiptBeyondTheReceived", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_RECEIPT, -4), [](auto& r) { r.POLineItemID = 800001; }); }, 205041},
    {"ReturnedReceiptWithoutLine", Action::WRITER_POST, [](auto& t) { return t.Of(T::TRN_RECEIPT, -1); }, 205041},
    {"ReturnedProductionBeyondTheProduced", Action::WRITER_POST,
     [](auto& t) { return t.Of(T::TRN_PRODUCTION, -3); }, 205015},
    // A changed row is measured against the others of its step only.
    {"ConsumptionTurnedIntoAReturnOfTheOthers", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_CONSUMPTION, 3), [](auto& r) { r.Qty = -2; }); }, 0},
    {"ProductionTurnedIntoAReturnBeyondTheOthers", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_PRODUCTION, 2), [](auto& r) { r.Qty = -3; }); }, 205015},
    // Stock allocated to demands.
    {"StockAllocatedBeyondTheFree", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Of(T::TRN_TO_DELIVER, 14), [](auto& r) { r.InvFirmAllocQty = 13; }); }, 205030},
    {"StockAllocatedBeyondTheQty", Action::WRITER_POST,
     [](auto& t) { return t.With(t.Stored(T::TRN_TO_DELIVER, 3), [](auto& r) { r.InvFirmAllocQty = 5; }); }, 205051},
    // Dates.
    {"AdjustmentInTheFuture", Action::WRITER_POST,
     [](auto& t) { return Tomorrow(t, T::TRN_ADJUSTMENT); },
     205019},
    {"AdjustmentWithinParameter58", Action::WRITER_POST,
     [](auto& t) { return Tomorrow(t, T::TRN_ADJUSTMENT); },
     0, 0, {{SysParamNumber("MOD_FutureSeconds"), 2 * 86400}}},
    {"PlannedConsumptionInTheFuture", Action::WRITER_POST,
     [](auto& t) { return Tomorrow(t, T::TRN_TO_CONSUME); },
     0},
};

TEST_F(TransactionRulesTest, EachRuleRefusesOrWarnsWithItsMessage)
{
    // A unit of a second class, for the case that gives BOLT the unit 800003. It is added here
    // because the other tests of this fixture do not use it.
    Database().RunClient(
        "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (800002, 'WEIGHT');"
        "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (800002, 800002, 'METRIC', 1);"
        "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (800003, 800002, 'KG', 1);");
    // A failing case does not end the loop. The consumption cases measure against step 800001,
    // with 2 consumed and 5 held firmly: a return of 2 passes, 3 is refused, and a consumption of
    // 6 is one more than is held. A stored row is left out of its own measure: a production of 2
    // turned into -3 is set against the other 2 only and refused, though with itself counted 4
    // would have covered it.
    for (const RuleCase& theCase : theRuleCases)
        Run(theCase);
}

// Stock that fell below what is promised (on hand 2, firmly allocated 18)
// refuses only a demand whose own firm allocation grows: one that keeps or
// gives back its allocation is saved.
TEST_F(TransactionRulesTest, OnlyAGrowingAllocationDrawsOnStockThatIsShort)
{
    // Done after SetUp, so the plans keep their allocations while the stock under them shrinks: 2
    // on hand less 18 promised leaves nothing free.
    Database().RunClient("UPDATE M_ITEM SET ONHANDQTY = 2 WHERE ITEMID = 800001");
    // Against the allocations set up, the first case keeps 5, the second goes from 5 to 2, and the
    // third grows from 8 to 9 and is refused. Rows are not put back in between, but each case has
    // a transaction of its own, and even with the 3 given back by the second, 15 would still be
    // promised against 2 on hand.
    const struct {
        std::int32_t itsTransactionID;
        double itsInvFirmAllocQty;
        int itsRefusal;
    } theCases[] = {{800101, 5, 0}, {800103, 2, 0}, {800102, 9, 205030}};
    for (const auto& theCase : theCases) {
        const Trn theTransactionE = BRTransaction::GetByID(SQLNullableLong(theCase.itsTransactionID), Session());
        // Ends the test if the row is not found, since the lines below write into its record.
        ASSERT_FALSE(theTransactionE.IsNull()) << theCase.itsTransactionID;
        theTransactionE->Record().InvFirmAllocQty = theCase.itsInvFirmAllocQty;
        // Changes a field in each case, also in the first, where the allocation written is the 5
        // already stored.
        std::strcpy(theTransactionE->Record().Reference, "short");
        // The internal validation alone, where the check of free stock is made.
        const bool thePosted = theTransactionE->Post(BRBaseObj::SKIP_EXTERNAL_VALIDATION);
        const std::string theError = ErrorText(*theTransactionE.GetPtr());
        if (theCase.itsRefusal == 0)
            EXPECT_TRUE(thePosted) << theCase.itsTransactionID << ": " << theError;
        else
            EXPECT_TRUE(!thePosted && HasMessage(theError.c_str(), theCase.itsRefusal))
                << theCase.itsTransactionID << ": " << theError;
    }
}

// A delivery within the firmly allocated stock draws on it, and says so.
TEST_F(TransactionRulesTest, ADeliveryWithinFirmStockIsMarked)
{
    // At 2 the check refuses and does not merely warn, so the post below succeeds only if the
    // delivery is covered by firm stock.
    SetSysParam(SysParamNumber("MOD_FirmAllocCheck"), 2);
    Trn theDeliveryE = Of(T::TRN_DELIVERY, 8);
    theDeliveryE->Record().COLineItemID = 800003;
    ASSERT_TRUE(theDeliveryE->Post(BRBaseObj::SKIP_EXTERNAL_VALIDATION)) << ErrorText(*theDeliveryE.GetPtr());
    // The value is a mark and not a quantity: a delivery of 8 from firm stock leaves 1 here, not
    // 8.
    EXPECT_EQ(theDeliveryE->Record().OrgFirmAllocQty, 1.0);
}

} // namespace
