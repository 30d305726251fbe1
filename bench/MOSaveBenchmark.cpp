// MOs of a chain process of 10, 20 and 40 blocks, each block consuming one
// component and the last producing the item: 1,000 new MOs posted with their
// structure in one transaction, next to the same MO, step, link and
// transaction rows written by SQLArrayInsert in one transaction (the floor).
// The two alternate round by round; prints the medians, the time per MO, its
// growth with the blocks and the ratio.
#include "MOSaveBenchmark.h"

#include "BRMO.h"
#include "BenchmarkRun.h"
#include "DBTransaction.h"
#include "DatabaseFixture.h"
#include "MCOREdouble.h"
#include "SQLArrayInsert.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Times two ways of writing the same kind of rows for processes of growing size. RunMOBenchmark
// stores the shared unit of measure, then StoreProcess lays down one process for each size, and
// each round runs PostMOs, ArrayInsertMOs and RemoveMOs in that order. The round has to end with
// the removal, because the floor starts from the same first ID each time and the tables should not
// grow between rounds. One ID names the process, its product item and its operation, so both
// writers need only that number, and the floor reaches a block or component by adding the block's
// number to it.
constexpr int MO_COUNT = 1000;
// An odd number, so that the median is the time of a real round and one slow round cannot move it.
constexpr int MO_ROUNDS = 3;
constexpr double MO_QTY = 10.0;
// The process of each size: its ID, and its blocks' and items' IDs from it on.
constexpr std::int32_t PLANT_ID = 900000;
// The first ID of the floor's rows, far from the IDs the object manager takes.
constexpr std::int32_t MO_FLOOR_FIRST_ID = 60000000;

using Clock = std::chrono::steady_clock;

// The clock is a steady one, so a change of the system time during a round of many seconds does
// not distort the result.
double Since(Clock::time_point prmStart)
{
    return std::chrono::duration<double>(Clock::now() - prmStart).count();
}

// Gives digits only, with a minus sign at most, so the result can be joined into the SQL text
// without quotes. The 32-bit IDs and the int counts widen to the parameter without loss.
std::string Text(std::int64_t prmValue)
{
    return std::to_string(prmValue);
}

// Process P of item P with blocks P+1..P+n in a chain; block P+k runs the
// operation P, consumes one of item P+k and the last block produces item P.
std::int32_t StoreProcess(const TestDatabase& prmDatabase, int prmBlocks)
{
    // 10, 20 and 40 blocks give 901000, 902000 and 904000. The IDs used from there on end at +99,
    // so the ranges of the three sizes do not meet.
    const std::int32_t theID = PLANT_ID + prmBlocks * 100;
    // The statements are gathered into one text, with a row placed before the rows that refer to
    // it. The unit 900000 named here must already be stored, which RunMOBenchmark does before its
    // first call.
    std::string theSQL = "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (" + Text(theID)
                         + ", 900000, 'BENCH-" + Text(prmBlocks) + "', 0);"
                         "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, MINIMUMQTY, MAXIMUMQTY,"
                         " DEFAULTRANGE, ASPECTRATIO) VALUES (" + Text(theID) + ", " + Text(theID) + ", 'BENCH-"
                         + Text(prmBlocks) + "', " + Text(prmBlocks) + ", 1, 0, 0, 0, 100);"
                         "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED)"
                         " VALUES (" + Text(theID) + ", 'BENCH-" + Text(prmBlocks) + "', 0, 1, 0, 1);";
    // Each block adds its component item, the block itself, its tie to the operation and a
    // bill-of-material line of quantity 2. The four rows can share one number, as each is the key
    // of a different table or a reference to it: block 3 of 901000 uses 901003 throughout.
    for (int theBlock = 1; theBlock <= prmBlocks; ++theBlock) {
        const std::string theBlockID = Text(theID + theBlock);
        theSQL += "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (" + theBlockID + ", 900000, 'PART-"
                  + theBlockID + "', 1);"
                  "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, MULTIPLIERTYPE)"
                  " VALUES (" + theBlockID + ", " + Text(theID) + ", 'B" + Text(theBlock) + "', 1, 0);"
                  "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, REJECTMULTIPLIER, REJECTCONSTANT,"
                  " USEOPRREJECTS) VALUES (" + Text(theID) + ", " + theBlockID + ", 1, 1, 0, 0);"
                  "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
                  " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES (" + theBlockID + ", 900000, "
                  + theBlockID + ", " + theBlockID + ", 2, 100, 0, 0, 1, 0, 0);";
        // The first block has no predecessor, so n blocks get n - 1 links. For block 3 of process
        // 901000 the row 901003 leads from 901002 to 901003.
        if (theBlock > 1)
            theSQL += "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES ("
                      + theBlockID + ", " + Text(theID) + ", " + Text(theID + theBlock - 1) + ", " + theBlockID + ");";
    }
    // The product's line hangs on the last block, with quantity 1 and BOMITEMTYPE 1 where the
    // components have 0. Its ID is +99 because +1 to +n are taken by the component lines; a
    // process of 99 blocks or more would collide with it.
    theSQL += "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
              " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES (" + Text(theID + 99) + ", 900000, "
              + Text(theID) + ", " + Text(theID + prmBlocks) + ", 1, 100, 1, 0, 1, 0, 0);";
    prmDatabase.RunClient(theSQL);
    return theID;
}

// The MOs are posted in the one transaction of the round; the first post of
// each makes its structure.
double PostMOs(DatabaseConnection& prmConnection, std::int32_t prmProcessID, int prmRound)
{
    // Taken before the transaction scope is opened, so that opening it, the posts and the commit
    // all count.
    const auto theStart = Clock::now();
    DBTransaction theScope(&prmConnection);
    theScope.MarkAsClientTransaction();
    for (int theIndex = 1; theIndex <= MO_COUNT; ++theIndex) {
        // A new object for each MO, released at the end of the pass; theMO refers into its record
        // and must not outlive it.
        const MCEnvelope<BRMO> theMOE(BRMO::Create(&prmConnection));
        BRMOStruct& theMO = theMOE->Record();
        // Process and product item have the same ID by the numbering of StoreProcess, so one
        // argument fills both fields.
        theMO.ProcessID = prmProcessID;
        theMO.ItemID = prmProcessID;
        theMO.UOMID = 900000;
        // Process, round and index make the code differ for each MO: the first of process 901000
        // is MO901000-0-0001. The floor's codes start with FL, so the two sets stay apart while
        // both are in the table.
        std::snprintf(theMO.Code, sizeof theMO.Code, "MO%d-%d-%04d", prmProcessID, prmRound, theIndex);
        theMO.ToProcessQty = theMO.TotalQty = MO_QTY;
        theMO.MulQtyUOM = 1.0;
        // A refused post ends the whole benchmark with the object's own error text, before the
        // commit is reached; a round with fewer MOs would give a time that cannot be compared.
        if (!theMOE->Post(0))
            throw std::runtime_error(theMOE->GetErrObj()->GetText());
    }
    if (!theScope.Commit())
        throw std::runtime_error("the MOs were not committed");
    // The time is read before theScope is destroyed, so the scope's own clean-up is not part of
    // it.
    return Since(theStart);
}

// The rows of one MO as the floor writes them, bound once.
struct FloorRows {
    // Binds columns to the addresses of this object's members, before they have their values. A
    // row is then made by setting members and calling AddRow, and the object must stay where it is
    // while the inserts are in use. Several columns share a member where their values agree:
    // itsProcessID feeds the process and item of the MO and the operation of the step, which holds
    // only with StoreProcess's numbering.
    explicit FloorRows(DatabaseConnection& prmConnection)
        : itsMO(&prmConnection), itsSteps(&prmConnection), itsLinks(&prmConnection), itsTransactions(&prmConnection)
    {
        itsMO.AddTable("M_MO");
        itsMO.BindNullableLong("M_MO.MOID", &itsMOID);
        itsMO.BindNullableLong("M_MO.PROCESSID", &itsProcessID);
        itsMO.BindNullableLong("M_MO.ITEMID", &itsProcessID);
        itsMO.BindNullableLong("M_MO.UOMID", &itsUOMID);
        itsMO.BindString("M_MO.CODE", itsCode, sizeof itsCode);
        itsMO.BindDouble("M_MO.TOPROCESSQTY", &itsQty);
        itsMO.BindDouble("M_MO.TOTALQTY", &itsQty);
        itsMO.BindDouble("M_MO.MULQTYUOM", &itsOne);
        itsMO.BindInt("M_MO.MOSTATUS", &itsZero);
        itsMO.BindInt("M_MO.PRIORITY", &itsZero);
        itsMO.BindTime("M_MO.CREATIONDATE", &itsNow);
        itsMO.BindTime("M_MO.MODIFICATIONDATE", &itsNow);
        itsSteps.AddTable("M_MOSTEP");
        itsSteps.BindNullableLong("M_MOSTEP.MOSTEPID", &itsStepID);
        itsSteps.BindNullableLong("M_MOSTEP.MOID", &itsMOID);
        itsSteps.BindNullableLong("M_MOSTEP.OPERATIONBLOCKID", &itsBlockID);
        itsSteps.BindNullableLong("M_MOSTEP.OPERATIONID", &itsProcessID);
        itsSteps.BindDouble("M_MOSTEP.MULTIPLIER", &itsOne);
        itsSteps.BindDouble("M_MOSTEP.TOTALQTY", &itsQty);
        itsSteps.BindDouble("M_MOSTEP.TOPROCESSQTY", &itsQty);
        itsSteps.BindInt("M_MOSTEP.STEPNUMBER", &itsStepNumber);
        itsSteps.BindInt("M_MOSTEP.MOSTEPSTATUS", &itsZero);
        itsSteps.BindString("M_MOSTEP.MOCODE", itsCode, sizeof itsCode);
        itsSteps.BindTime("M_MOSTEP.CREATIONDATE", &itsNow);
        itsSteps.BindTime("M_MOSTEP.MODIFICATIONDATE", &itsNow);
        itsLinks.AddTable("M_MOSTEPSUCCPRED");
        itsLinks.BindNullableLong("M_MOSTEPSUCCPRED.MOSTEPSUCCPREDID", &itsLinkID);
        itsLinks.BindNullableLong("M_MOSTEPSUCCPRED.MOSTEPSUCCID", &itsStepID);
        itsLinks.BindNullableLong("M_MOSTEPSUCCPRED.MOSTEPPREDID", &itsPredID);
        itsLinks.BindNullableLong("M_MOSTEPSUCCPRED.MOID", &itsMOID);
        itsTransactions.AddTable("M_TRANSACTION");
        itsTransactions.BindNullableLong("M_TRANSACTION.TRANSACTIONID", &itsTransactionID);
        itsTransactions.BindNullableLong("M_TRANSACTION.ITEMID", &itsItemID);
        itsTransactions.BindNullableLong("M_TRANSACTION.UOMID", &itsUOMID);
        itsTransactions.BindNullableLong("M_TRANSACTION.MOSTEPID", &itsStepID);
        itsTransactions.BindNullableLong("M_TRANSACTION.MOID", &itsMOID);
        itsTransactions.BindDouble("M_TRANSACTION.MULQTYUOM", &itsOne);
        itsTransactions.BindDouble("M_TRANSACTION.QTY", &itsTransactionQty);
        itsTransactions.BindInt("M_TRANSACTION.TRANSACTIONTYPE", &itsTransactionType);
        itsTransactions.BindTime("M_TRANSACTION.TRANSACTIONDATE", &itsNow);
    }

    SQLArrayInsert itsMO;
    SQLArrayInsert itsSteps;
    SQLArrayInsert itsLinks;
    SQLArrayInsert itsTransactions;
    SQLNullableLong itsMOID;
    SQLNullableLong itsProcessID;
    SQLNullableLong itsUOMID{900000};
    // Written as the step's own key, as the successor of a link and as the step of a transaction,
    // so it must be set before any of these rows is added.
    SQLNullableLong itsStepID;
    SQLNullableLong itsPredID;
    SQLNullableLong itsBlockID;
    SQLNullableLong itsLinkID;
    SQLNullableLong itsTransactionID;
    SQLNullableLong itsItemID;
    // Goes into both the MO's CODE and the step's MOCODE, so it is set once for each MO and left
    // alone while its steps are added.
    char itsCode[251] = {};
    double itsQty = MO_QTY;
    double itsOne = 1.0;
    double itsTransactionQty = 0.0;
    std::int32_t itsZero = 0;
    std::int32_t itsStepNumber = 0;
    std::int32_t itsTransactionType = 0;
    // One moment for all the date columns of a round, set by ArrayInsertMOs before the first row.
    std::time_t itsNow = 0;
};

double ArrayInsertMOs(DatabaseConnection& prmConnection, std::int32_t prmProcessID, int prmBlocks, int prmRound)
{
    // One batch a table, flushed parents first.
    const std::int32_t theBatch = MO_COUNT * (prmBlocks + 2);
    const auto theStart = Clock::now();
    // One counter serves all four tables. An MO of n blocks takes 3n + 1 numbers, 31 for 10
    // blocks, so 1,000 MOs use 60000001 to 60031000. It restarts with each call, which works only
    // because RemoveMOs has emptied the tables since the last one.
    std::int32_t theNextID = MO_FLOOR_FIRST_ID;
    {
        // Made after the clock starts, so binding the columns is part of the floor's time. The
        // block ends its life before the commit.
        FloorRows theRows(prmConnection);
        theRows.itsProcessID = prmProcessID;
        theRows.itsNow = MCDateTime::LocalStandardNow().Value();
        for (int theIndex = 1; theIndex <= MO_COUNT; ++theIndex) {
            theRows.itsMOID = ++theNextID;
            std::snprintf(theRows.itsCode, sizeof theRows.itsCode, "FL%d-%d-%04d", prmProcessID, prmRound, theIndex);
            theRows.itsMO.AddRow(theBatch);
            for (int theBlock = 1; theBlock <= prmBlocks; ++theBlock) {
                // Must come before the new step ID is set, since it keeps the previous one. In the
                // first MO, block 1 takes step 60000002 and transaction 60000003; block 2 then has
                // predecessor 60000002 and step 60000004. At block 1 the value is left over from
                // the MO before, or unset, but no link is written there.
                theRows.itsPredID = theRows.itsStepID;
                theRows.itsStepID = ++theNextID;
                theRows.itsBlockID = prmProcessID + theBlock;
                theRows.itsStepNumber = theBlock * 10;
                theRows.itsSteps.AddRow(theBatch);
                if (theBlock > 1) {
                    theRows.itsLinkID = ++theNextID;
                    theRows.itsLinks.AddRow(theBatch);
                }
                theRows.itsTransactionID = ++theNextID;
                theRows.itsItemID = prmProcessID + theBlock;
                // The component's line asks for 2 of it for each unit of the product, so an MO of
                // 10 consumes 20.
                theRows.itsTransactionQty = 2 * MO_QTY;
                theRows.itsTransactionType = 5;
                theRows.itsTransactions.AddRow(theBatch);
            }
            // After the last block itsStepID still holds the last step, so the product's row is
            // tied to the step that produces it, with the full MO quantity.
            theRows.itsTransactionID = ++theNextID;
            theRows.itsItemID = prmProcessID;
            theRows.itsTransactionQty = MO_QTY;
            theRows.itsTransactionType = 7;
            theRows.itsTransactions.AddRow(theBatch);
        }
        // The order follows the references: steps name their MO, links name two steps, and
        // transactions name both an MO and a step.
        theRows.itsMO.Flush();
        theRows.itsSteps.Flush();
        theRows.itsLinks.Flush();
        theRows.itsTransactions.Flush();
    }
    prmConnection.Commit();
    return Since(theStart);
}

// Empties the tables whole, rows that refer to others first, and the object log with them. It runs
// outside both timings. The process, its items and the unit stay, as the next round needs them.
void RemoveMOs(const TestDatabase& prmDatabase)
{
    prmDatabase.RunClient("DELETE FROM M_TRANSACTION; DELETE FROM M_MOSTEPSUCCPRED; DELETE FROM M_MOSTEP;"
                          " DELETE FROM M_INDVISMOSTEP; DELETE FROM M_MO; DELETE FROM M_OBJECTSLOG;");
}

} // namespace

void RunMOBenchmark(const TestDatabase& prmDatabase, DatabaseConnection& prmConnection)
{
    MCDouble::SetStarted(true);
    // Class, system and unit all take the number 900000, the UOMID that the items, the bill lines
    // and the MOs name. They are stored once, for all sizes.
    prmDatabase.RunClient("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (900000, 'BENCH');"
                          "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER)"
                          " VALUES (900000, 900000, 'BENCH', 1);"
                          "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (900000, 900000, 'BU', 1);");
    // Zero means that no size has been measured yet; the first one, 10 blocks, replaces it and
    // becomes the base of the growth figure.
    double theFirstPerMO = 0.0;
    for (const int theBlocks : {10, 20, 40}) {
        const std::int32_t theProcessID = StoreProcess(prmDatabase, theBlocks);
        std::vector<double> thePosts, theFloor;
        for (int theRound = 0; theRound < MO_ROUNDS; ++theRound) {
            // The posts go first in every round, so the floor always writes into tables that
            // already hold the round's posted MOs.
            thePosts.push_back(PostMOs(prmConnection, theProcessID, theRound));
            theFloor.push_back(ArrayInsertMOs(prmConnection, theProcessID, theBlocks, theRound));
            RemoveMOs(prmDatabase);
            std::printf("%d blocks, round %d: MOs posted %.3f s, array insert %.3f s\n", theBlocks, theRound + 1,
                        thePosts.back(), theFloor.back());
        }
        const double thePostMedian = Median(thePosts);
        const double theFloorMedian = Median(theFloor);
        const double thePerMO = thePostMedian / MO_COUNT;
        // The base gives x1.00 for 10 blocks. A cost in proportion to the blocks would then show
        // about x2.00 for 20 and x4.00 for 40; larger figures mean that it grows faster than the
        // structure.
        if (theFirstPerMO == 0.0)
            theFirstPerMO = thePerMO;
        // The steps, links and transactions are worked out from the number of blocks, not counted
        // in the database: 10 blocks give 10, 9 and 11.
        std::printf("%s, %d MOs of %d blocks (%d steps, %d links, %d transactions each): posted %.3f s"
                    " (%.2f ms an MO, x%.2f of 10 blocks), SQLArrayInsert alone %.3f s, ratio %.2f\n",
                    prmDatabase.IsPostgreSQL() ? "PostgreSQL" : "SQLite", MO_COUNT, theBlocks, theBlocks,
                    theBlocks - 1, theBlocks + 1, thePostMedian, thePerMO * 1000.0, thePerMO / theFirstPerMO,
                    theFloorMedian, thePostMedian / theFloorMedian);
    }
}
