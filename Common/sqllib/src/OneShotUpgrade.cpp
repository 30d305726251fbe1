/*
 * Brings a database schema up to date through numbered steps and remembers in M_ONESHOT which of
 * them are done. Run reads those records, walks theSteps in table order, calls each step not yet
 * marked as applied, then records and commits it. At the end SetVersionDescription stamps the
 * schema version. What differs between back ends, such as type names, drop clauses and the ability
 * to drop a column, comes from DBUpgradeDialect. An SQLException in a step leaves Run at once, so
 * that step stays unrecorded and is tried again by the next Run.
 */
#include "OneShotUpgrade.h"

#include "DBConnectionOperations.h"
#include "MCOREdebug.h"
#include "SQLException.h"
#include "SQLInsertStatement.h"
#include "SQLNullIndicator.h"
#include "SQLRunText.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "SQLUpdateStatement.h"

#include <cstdlib>
#include <string>

namespace {

// ENU has to stay in this list: ParameterNamesFromTypes looks the parameter names up in the rows
// of that language.
constexpr const char* theLanguages[] = {"CSY", "DAN", "DEU", "ENU", "ESP", "FRA", "JPN", "NLD", "PTB"};

constexpr const char* theSetupPriorityDescription =
    "Define the setup order to use when computing the setup times.\r\n\r\n"
    "1: state to state, state to default, default to state, default to default (Zentrova style)\r\n"
    "2: state to state, default to state, state to defaul, default to default (VESKO style)";

// The column list is left open on purpose. ScheduleBatches appends the dialect's key clause, which
// has to complete the statement and is not passed through the type name conversion.
constexpr const char* theScheduleBatchColumns =
    "create table M_SCHBATCH (SCHBATCHID float(126) not null,STARTDATE date not null,ENDDATE date not null,"
    "QTY number(10) not null,NUMBEROFWORKTEAMS number(10) not null,NUMBEROFBATCHES number(10) not null,";

} // namespace

// The numbers are the keys stored in M_ONESHOT, so a number in use must keep its meaning, and gaps
// do no harm. The order matters too: step 5 creates M_SCHBATCH before step 6 refers to it and step
// 14 extends it, and step 12 adds the PARAMNAME columns that step 15 fills.
const OneShotUpgrade::NumberedStep OneShotUpgrade::theSteps[] = {
    {1, &OneShotUpgrade::PurchaseReceiptLine},
    {2, &OneShotUpgrade::NothingToDo},
    {3, &OneShotUpgrade::InfiniteCapacity},
    {4, &OneShotUpgrade::UseUpOnItems},
    {5, &OneShotUpgrade::ScheduleBatches},
    {6, &OneShotUpgrade::WorkTeamBatches},
    {7, &OneShotUpgrade::NoSetupSavingForOperationType2},
    {8, &OneShotUpgrade::DropPassFailLinks},
    {9, &OneShotUpgrade::DefaultSetupPriorityParameter},
    {12, &OneShotUpgrade::ParameterNames},
    {13, &OneShotUpgrade::ItemLabelType},
    {14, &OneShotUpgrade::ScheduleBatchDates},
    {15, &OneShotUpgrade::ParameterNamesFromTypes},
    {16, &OneShotUpgrade::DropUserParameters},
    {17, &OneShotUpgrade::NoZeroRemainingSetup},
    {23, &OneShotUpgrade::AlternateStepColumnsNullable},
};

OneShotUpgrade::OneShotUpgrade(DatabaseConnection* prmConnectionP) : itsConnectionP(prmConnectionP)
{
    MCASSERT(itsConnectionP != nullptr);
}

void OneShotUpgrade::Run()
{
    MCTRACE("OneShotUpgrade::Run");
    // Setting the variable to any value, even an empty one, skips the whole upgrade, including the
    // creation of M_ONESHOT.
    if (std::getenv("ZENTNOONESHOT") != nullptr)
        return;
    const std::map<int, bool> theApplied = ReadAppliedSteps();
    for (const NumberedStep& theStep : theSteps) {
        // A step has three possible states: no row means run and insert a record, a row with
        // APPLIED 0 means run and update it, and a row with another value means skip.
        const auto theRecord = theApplied.find(theStep.itsNumber);
        const bool theRowExists = theRecord != theApplied.end();
        if (theRowExists && theRecord->second)
            continue;
        (this->*theStep.itsStepP)();
        // Reached only when the step has returned without an exception, so a failed step is never
        // marked as applied.
        RecordStep(theStep.itsNumber, true, theRowExists);
    }
    SetVersionDescription();
}

const DBUpgradeDialect& OneShotUpgrade::Dialect() const
{
    return DBBackEndAccess::Operations(*itsConnectionP).UpgradeDialect(*itsConnectionP);
}

// The statements are written with Oracle type names such as number(10) and float(126), which are
// replaced here by those of the connected back end.
MCString OneShotUpgrade::WithDialectTypes(const MCString& prmText) const
{
    return DBWithTypeNames(prmText, Dialect().itsTypeNames);
}

// Maps each recorded step number to whether it was applied. When the select fails, the table is
// created, and the normally empty map makes Run call all the steps; if the creation fails as well,
// its exception goes to the caller.
std::map<int, bool> OneShotUpgrade::ReadAppliedSteps()
{
    std::map<int, bool> theApplied;
    try {
        std::int32_t theAppliedFlag = 0;
        std::int32_t theNumber = 0;
        const std::int32_t theNullDefault = 0;
        SQLSelectStatement theSelect(itsConnectionP);
        theSelect.BindInt("M_ONESHOT.APPLIED", &theAppliedFlag, &theNullDefault);
        theSelect.BindInt("M_ONESHOT.ONESHOTNUMBER", &theNumber, &theNullDefault);
        theSelect.AddTable("M_ONESHOT");
        theSelect.Execute();
        while (theSelect.Fetch())
            theApplied[theNumber] = theAppliedFlag != 0;
    } catch (const SQLException&) {
        // Normally because M_ONESHOT does not exist yet.
        CreateOneShotTable();
    }
    return theApplied;
}

void OneShotUpgrade::RunText(const MCString& prmText) { SQLRunText(*itsConnectionP, prmText); }

// Accepts the column with or without its table: "M_ITEM.USEUP" is cut after the dot to "USEUP".
// Some steps ask for a table's ID column in order to learn whether the table itself exists.
bool OneShotUpgrade::ColumnExists(const MCString& prmTable, const MCString& prmColumn)
{
    const std::uint32_t theDot = prmColumn.Find('.');
    const MCString theColumn = theDot == MCNPOS ? prmColumn : prmColumn.SubString(theDot + 1);
    return DBBackEndAccess::Operations(*itsConnectionP).ColumnExists(*itsConnectionP, prmTable, theColumn);
}

void OneShotUpgrade::AlterTable(const MCString& prmTable, const MCString& prmClause)
{
    RunText("alter table " + prmTable + " " + WithDialectTypes(prmClause));
}

// The same column name is used on both sides of the key, so this suits only references where both
// tables name the column alike.
void OneShotUpgrade::AddForeignKey(const MCString& prmTable, const MCString& prmColumn,
                                   const MCString& prmReferencedTable, const MCString& prmName)
{
    RunText("alter table " + prmTable + " add constraint " + prmName + " foreign key (" + prmColumn + ") references "
            + prmReferencedTable + " (" + prmColumn + ")");
}

// Where a column default is a constraint with a name of its own, it has to go before the column
// can be dropped. The dialect's query takes table and column in that order and returns the name; a
// dialect without such a query needs nothing done.
void OneShotUpgrade::DropDefaultConstraint(const MCString& prmTable, const MCString& prmColumn)
{
    const char* theQueryP = Dialect().itsDefaultConstraintQueryP;
    if (theQueryP == nullptr)
        return;
    const std::optional<DBRow> theRow =
        DBBackEndAccess::Operations(*itsConnectionP).QueryRow(*itsConnectionP, DBQuery{theQueryP, {prmTable, prmColumn}});
    if (theRow && (*theRow)[0])
        AlterTable(prmTable, "drop constraint " + *(*theRow)[0]);
}

// A dialect without a query can always drop columns. Otherwise the query returns a row only if the
// connected database is able to, and callers rebuild the table when it returns none.
bool OneShotUpgrade::CanDropColumn()
{
    const char* theQueryP = Dialect().itsDropColumnQueryP;
    return theQueryP == nullptr
           || DBBackEndAccess::Operations(*itsConnectionP).QueryRow(*itsConnectionP, DBQuery{theQueryP, {}}).has_value();
}

void OneShotUpgrade::DropTable(const MCString& prmTable)
{
    // The suffix follows the table name directly, so one that isn't empty must begin with its own
    // space.
    RunText("drop table " + prmTable + Dialect().itsDropTableSuffixP);
}

// ONESHOTNUMBER is the primary key, so a second insert for a number would fail; prmRowExists,
// taken from the records read at the start of Run, chooses the update instead.
void OneShotUpgrade::RecordStep(int prmNumber, bool prmApplied, bool prmRowExists)
{
    const int theApplied = prmApplied ? 1 : 0;
    if (prmRowExists) {
        SQLUpdateStatement theUpdate(itsConnectionP);
        theUpdate.AddTable("M_ONESHOT");
        theUpdate.SetInt("M_ONESHOT.APPLIED", theApplied);
        SQLAppendInt(SQLAppendText(theUpdate.GetWhereText(), "M_ONESHOT.ONESHOTNUMBER="), prmNumber);
        theUpdate.Execute();
    } else {
        SQLInsertStatement theInsert(itsConnectionP);
        theInsert.AddTable("M_ONESHOT");
        theInsert.SetInt("M_ONESHOT.ONESHOTNUMBER", prmNumber);
        theInsert.SetInt("M_ONESHOT.APPLIED", theApplied);
        theInsert.Execute();
    }
    // Commits the step's data changes together with its record, so neither is kept without the
    // other. Databases such as Oracle commit schema changes by themselves, before this point.
    itsConnectionP->Commit();
}

void OneShotUpgrade::CreateOneShotTable()
{
    RunText(WithDialectTypes("create table M_ONESHOT (ONESHOTNUMBER number(10) not null primary key, "
                             "APPLIED number(10) not null)"));
}

// The column serves both as the selected value and as the condition, for example
// M_LABELTYPE.TYPENUMBER=6. Only the first fetch matters, so duplicates make no difference.
bool OneShotUpgrade::RowExists(const char* prmTableP, const char* prmColumnP, int prmValue)
{
    std::int32_t theValue = 0;
    const std::int32_t theNullDefault = 0;
    SQLSelectStatement theSelect(itsConnectionP);
    theSelect.BindInt(prmColumnP, &theValue, &theNullDefault);
    theSelect.AddTable(prmTableP);
    SQLAppendInt(SQLAppendText(SQLAppendText(theSelect.GetWhereText(), prmColumnP), "="), prmValue);
    theSelect.Execute();
    return theSelect.Fetch();
}

// One row per language, the same English texts in each.
void OneShotUpgrade::InsertTypeTexts(const char* prmTableP, const char* prmIdentityColumnP, int prmNumber,
                                     const char* prmNameP, const char* prmDescriptionP)
{
    const MCString theTable(prmTableP);
    // A new type gets nine rows that differ in language and identity only. Callers check with
    // RowExists first, because nothing here looks for rows already present.
    for (const char* theLanguageP : theLanguages) {
        SQLInsertStatement theInsert(itsConnectionP);
        theInsert.AddTable(theTable);
        theInsert.SetIdentityColumn(prmIdentityColumnP);
        theInsert.SetString(theTable + ".TYPEDESCRIPTION", prmDescriptionP);
        theInsert.SetString(theTable + ".TYPELANGUAGE", theLanguageP);
        theInsert.SetString(theTable + ".TYPENAME", prmNameP);
        theInsert.SetInt(theTable + ".TYPENUMBER", prmNumber);
        theInsert.Execute();
    }
}

// Rows that already read "R03" are left alone: a connect to a database at the
// current schema writes nothing, so it never waits for another session's write.
void OneShotUpgrade::SetVersionDescription()
{
    // The null test is needed because in SQL a null compared with <> is not true, so such rows
    // would be missed.
    if (DBBackEndAccess::Operations(*itsConnectionP)
            .QueryRow(*itsConnectionP, DBQuery{"SELECT 1 FROM M_KXVVERSION WHERE DESCRIPTION IS NULL OR DESCRIPTION <> 'R03'", {}})) {
        // Without a where text the update reaches every row of the table, not just those the query
        // found.
        SQLUpdateStatement theUpdate(itsConnectionP);
        theUpdate.AddTable("M_KXVVERSION");
        theUpdate.SetString("M_KXVVERSION.DESCRIPTION", "R03");
        theUpdate.Execute();
    }
    // Runs even when nothing was written, which also ends a transaction the query may have opened.
    itsConnectionP->Commit();
}

void OneShotUpgrade::PurchaseReceiptLine()
{
    if (!ColumnExists("M_PURCHASERCM", "M_PURCHASERCM.POLINEITEMID"))
        AlterTable("M_PURCHASERCM", "add POLINEITEMID float(126) null");
}

// Keeps number 2 in the sequence: it is recorded as applied like the other steps.
void OneShotUpgrade::NothingToDo() {}

void OneShotUpgrade::InfiniteCapacity()
{
    // The default gives existing rows their 0; without it a not null column could not be added to
    // a table that holds rows.
    if (!ColumnExists("M_RESOURCE", "M_RESOURCE.INFINITECAPACITY"))
        AlterTable("M_RESOURCE", "add INFINITECAPACITY number(10) default 0 not null");
}

// The USEUP flag moves from the BOM lines to the items.
void OneShotUpgrade::UseUpOnItems()
{
    if (ColumnExists("M_ITEM", "M_ITEM.USEUP"))
        return;
    // Has to come before the column is dropped below, since a default constraint would block that.
    DropDefaultConstraint("M_BOMITEM", "USEUP");
    AlterTable("M_ITEM", "add USEUP number(10) default 0 not null");
    AlterTable("M_ITEM", "add CHANGEOVERDATE date null");
    // Counts the flagged BOM lines of each item, so it must run while M_BOMITEM still has its
    // USEUP column. An item with three flagged lines gets 3 and one with none gets 0.
    RunText("update m_item set useup = (select count(*) from m_bomitem where m_bomitem.itemid = m_item.itemid and "
            "m_bomitem.useup != 0)");
    // Turns the counts into a flag: the 3 becomes 1, while 0 and 1 stay.
    RunText("update m_item set useup = 1 where useup > 1");
    if (CanDropColumn())
        AlterTable("M_BOMITEM", "drop column USEUP");
    else
        RebuildBOMItemWithoutUseUp();
}

// Oracle before 8.1, which cannot drop a column.
void OneShotUpgrade::RebuildBOMItemWithoutUseUp()
{
    // The old table is moved aside, a new one is created under its name without USEUP, the rows
    // are copied, and only then is the old table dropped. The texts go to RunText unconverted
    // because this path is for Oracle alone.
    RunText("rename M_BOMITEM to M_BOMITEM_TMP");
    RunText("create table M_BOMItem (BOMItemID        FLOAT      not null,UOMID            FLOAT      not null,"
            "ItemID           FLOAT      not null,OperationBlockID FLOAT      not null,Qty              FLOAT      "
            "not null,EffecStartDate   DATE       null    ,EffecEndDate     DATE       null    ,PctRequired      "
            "NUMBER(10) not null,BOMItemType      NUMBER(10) not null,ConsumptionType  NUMBER(10) not null,"
            "MulQtyUOM        FLOAT      not null,MultipleItems    NUMBER(10) not null,AltSelType       NUMBER(10) "
            "not null) tablespace KXV_DATA storage (pctincrease 50)");
    // Both column lists name the same columns in the same order; a column added to one has to be
    // added to the other and to the create statement.
    RunText("insert into M_BOMITEM(BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID,QTY, EFFECSTARTDATE, EFFECENDDATE, "
            "PCTREQUIRED, BOMITEMTYPE, CONSUMPTIONTYPE,MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) select BOMITEMID, UOMID, "
            "ITEMID, OPERATIONBLOCKID,QTY, EFFECSTARTDATE, EFFECENDDATE, PCTREQUIRED, BOMITEMTYPE, CONSUMPTIONTYPE,"
            "MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE from M_BOMITEM_TMP");
    // The cascade also removes foreign keys in other tables that point at the old table and would
    // otherwise prevent the drop.
    RunText("drop table M_BOMITEM_TMP cascade constraints");
    // Oracle keeps constraint names unique within a schema, and they survive a table rename. The
    // keys are therefore added only once the old table, which may still hold these names, is gone.
    AlterTable("M_BOMITEM", "add constraint BOMITEM_P primary key (BOMItemID) using index tablespace KXV_INDEX storage "
                            "(pctincrease 50)");
    AddForeignKey("M_BOMITEM", "UOMID", "M_UOM", "FK_M_BOMITE_BOMITEMUO_M_UOM");
    AddForeignKey("M_BOMITEM", "ItemID", "M_ITEM", "FK_M_BOMITE_ITEMBOMIT_M_ITEM");
    AddForeignKey("M_BOMITEM", "OperationBlockID", "M_OPERATIONBLOCK", "FK_M_BOMITE_OPRBLOCKB_M_OPERAT");
}

void OneShotUpgrade::ScheduleBatches()
{
    // SCHBATCHID is the table's first column, so its absence is taken to mean that the table has
    // yet to be created.
    if (!ColumnExists("M_SCHBATCH", "M_SCHBATCH.SCHBATCHID"))
        RunText(WithDialectTypes(theScheduleBatchColumns) + Dialect().itsScheduleBatchKeyP);
}

// The work teams of a schedule batch: BatchingNumber gives way to SCHBATCHID.
void OneShotUpgrade::WorkTeamBatches()
{
    if (ColumnExists("M_SCHWORKTEAM", "M_SCHWORKTEAM.BatchingNumber")) {
        if (CanDropColumn())
            AlterTable("M_SCHWORKTEAM", "drop column BATCHINGNUMBER");
        else
            RebuildWorkTeamWithoutBatchingNumber();
    }
    // Tested apart from BATCHINGNUMBER, so a run that stopped after removing the old column still
    // adds the new one.
    if (ColumnExists("M_SCHWORKTEAM", "M_SCHWORKTEAM.SCHBATCHID"))
        return;
    // Some back ends take the foreign key in the same clause as the new column; the others need a
    // second statement. Either way M_SCHBATCH must already exist, and the column allows null
    // because existing work teams have no batch.
    if (Dialect().itsKeysComeWithColumns) {
        AlterTable("M_SCHWORKTEAM", "add SCHBATCHID float(126) null constraint FK_SCHWORKTEAM_SCHBATCH references "
                                    "M_SCHBATCH (SCHBATCHID)");
        return;
    }
    AlterTable("M_SCHWORKTEAM", "add SCHBATCHID float(126) null");
    AddForeignKey("M_SCHWORKTEAM", "SCHBATCHID", "M_SCHBATCH", "FK_SCHWORKTEAM_SCHBATCH");
}

// Oracle before 8.1, which cannot drop a column.
void OneShotUpgrade::RebuildWorkTeamWithoutBatchingNumber()
{
    // Works like RebuildBOMItemWithoutUseUp: rename, create, copy, drop, then add the keys.
    RunText("rename M_SCHWORKTEAM to M_SCHWORKTEAM_TMP");
    // SCHBATCHID is absent here on purpose, since WorkTeamBatches adds it right after the rebuild.
    RunText("create table M_SCHWORKTEAM (SCHWORKTEAMID FLOAT not null,MOSTEPID     FLOAT not null,QTY          FLOAT "
            "not null,STARTDATE    DATE not null,ENDDATE      DATE not null,DURATION     NUMBER(10) null,TEAMSTATUS   "
            "NUMBER(10) not null,CREATIONDATE DATE not null,MODIFICATIONDATE DATE not null) tablespace KXV_DATA "
            "storage (pctincrease 50)");
    RunText("insert into M_SCHWORKTEAM(SCHWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE,DURATION, TEAMSTATUS, "
            "CREATIONDATE, MODIFICATIONDATE) select SCHWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE, DURATION, "
            "TEAMSTATUS, CREATIONDATE, MODIFICATIONDATE from M_SCHWORKTEAM_TMP");
    RunText("drop table M_SCHWORKTEAM_TMP cascade constraints");
    AlterTable("M_SCHWORKTEAM", "add constraint SCHWORKTEAM_P primary key (SCHWORKTEAMID) using index storage "
                                "(pctincrease 50) tablespace KXV_INDEX");
    AlterTable("M_SCHWORKTEAM", "add constraint FK_M_SCHWOR_HASSCHWOR_M_MOSTEP foreign key (MOStepID) references "
                                "M_MOSTEP (MOStepID)");
}

void OneShotUpgrade::NoSetupSavingForOperationType2()
{
    SQLUpdateStatement theUpdate(itsConnectionP);
    theUpdate.AddTable("M_OPERATION");
    theUpdate.SetInt("M_OPERATION.SAVESETUP", 0);
    // Limits the update to operations of type 2. Repeating the step gives the same result.
    SQLAppendInt(SQLAppendText(theUpdate.GetWhereText(), "M_OPERATION.OPRTYPE="), 2);
    theUpdate.Execute();
}

void OneShotUpgrade::DropPassFailLinks()
{
    // The two tables are tested one by one, so a run that dropped only the first can still finish
    // with the second.
    if (ColumnExists("M_OBPASSFAILLINKS", "M_OBPASSFAILLINKS.PROCESSID"))
        DropTable("M_OBPASSFAILLINKS");
    if (ColumnExists("M_LINKTYPE", "M_LINKTYPE.LINKTYPEID"))
        DropTable("M_LINKTYPE");
}

// System parameter 159, "MOD_DefaultSetupPriority", and its texts.
void OneShotUpgrade::DefaultSetupPriorityParameter()
{
    constexpr int PARAMETER = 159;
    // The parameter row and its texts are checked separately, so whichever is present is left as
    // it is. PARAMNAME isn't set because step 12 has yet to add it; step 15 then copies
    // "MOD_DefaultSetupPriority" from the ENU text.
    if (!RowExists("M_SYSPARAM", "M_SYSPARAM.PARAMNUMBER", PARAMETER)) {
        SQLInsertStatement theInsert(itsConnectionP);
        theInsert.AddTable("M_SYSPARAM");
        theInsert.SetIdentityColumn("M_SYSPARAM.SYSPARAMID");
        theInsert.SetInt("M_SYSPARAM.DEFAULTVALUE", 1);
        theInsert.SetInt("M_SYSPARAM.PARAMGROUP", 2);
        // The range 1 to 2 matches the two choices in theSetupPriorityDescription, and a new row
        // starts with choice 1.
        theInsert.SetInt("M_SYSPARAM.PARAMMAXVALUE", 2);
        theInsert.SetInt("M_SYSPARAM.PARAMMINVALUE", 1);
        theInsert.SetInt("M_SYSPARAM.PARAMNUMBER", PARAMETER);
        theInsert.SetInt("M_SYSPARAM.PARAMTYPE", 1);
        theInsert.SetInt("M_SYSPARAM.PARAMVALUE", 1);
        theInsert.Execute();
    }
    if (!RowExists("M_SYSPARAMTYPE", "M_SYSPARAMTYPE.TYPENUMBER", PARAMETER))
        InsertTypeTexts("M_SYSPARAMTYPE", "M_SYSPARAMTYPE.SYSPARAMTYPEID", PARAMETER, "MOD_DefaultSetupPriority",
                        theSetupPriorityDescription);
}

void OneShotUpgrade::ParameterNames()
{
    // The new column has no default, so existing rows hold null until ParameterNamesFromTypes
    // fills them.
    for (const char* theTableP : {"M_SYSPARAM", "M_INTERPARAM"}) {
        if (!ColumnExists(theTableP, MCString(theTableP) + ".PARAMNAME"))
            AlterTable(theTableP, "add PARAMNAME varchar2(60)");
    }
}

void OneShotUpgrade::ItemLabelType()
{
    constexpr int LABEL_TYPE = 6;
    if (!RowExists("M_LABELTYPE", "M_LABELTYPE.TYPENUMBER", LABEL_TYPE))
        InsertTypeTexts("M_LABELTYPE", "M_LABELTYPE.LABELTYPEID", LABEL_TYPE, "LBL_ITEM", "Item");
}

void OneShotUpgrade::ScheduleBatchDates()
{
    // Both dates allow null and have no default, so batches that already exist are left without
    // them.
    if (!ColumnExists("M_SCHBATCH", "M_SCHBATCH.CREATIONDATE"))
        AlterTable("M_SCHBATCH", "add CREATIONDATE date");
    if (!ColumnExists("M_SCHBATCH", "M_SCHBATCH.MODIFICATIONDATE"))
        AlterTable("M_SCHBATCH", "add MODIFICATIONDATE date");
}

void OneShotUpgrade::ParameterNamesFromTypes()
{
    // The type tables hold one row per language, so the ENU condition is what keeps the subquery
    // to a single name; several rows would make the update fail. A parameter without an ENU text
    // gets null, and any name already stored is overwritten.
    RunText("update m_sysparam set paramname = (select typename from m_sysparamtype where  m_sysparam.paramnumber = "
            "m_sysparamtype.typenumber and typelanguage = 'ENU')");
    RunText("update m_interparam set paramname = (select typename from m_interparamtype where  "
            "m_interparam.paramnumber = m_interparamtype.typenumber and typelanguage = 'ENU')");
}

void OneShotUpgrade::DropUserParameters()
{
    if (ColumnExists("m_userparam", "m_userparam.userparamid"))
        DropTable("m_userparam");
    if (ColumnExists("m_userparamtype", "m_userparamtype.userparamtypeid"))
        DropTable("m_userparamtype");
}

void OneShotUpgrade::NoZeroRemainingSetup()
{
    // The indicator makes the bound value null, so the 0 in itsValue is not what gets stored. The
    // statement is given the address of theNull, which must therefore live until Execute has run.
    SQLIntWithIndicator theNull{};
    theNull.itsValue = 0;
    SQLSetNullIndicator(theNull.itsIndicator);
    SQLUpdateStatement theUpdate(itsConnectionP);
    theUpdate.AddTable("M_MOSTEP");
    theUpdate.BindNullableInt("M_MOSTEP.REMAININGSETUP", &theNull);
    theUpdate.GetWhereText() = "M_MOSTEP.REMAININGSETUP=0";
    theUpdate.Execute();
}

// Where the database can change a column's nullability.
void OneShotUpgrade::AlternateStepColumnsNullable()
{
    const DBUpgradeDialect& theDialect = Dialect();
    if (theDialect.itsNullablePrefixP == nullptr)
        return;
    // Each clause is prefix, column, suffix. With a prefix "modify " and a suffix " null", for
    // instance, it would read "modify operationblockid null". A dialect that supplies a prefix
    // must supply a suffix too.
    for (const char* theColumnP : {"operationblockid", "altmosteprouteid"})
        AlterTable("M_ALTMOSTEP", theDialect.itsNullablePrefixP + MCString(theColumnP) + theDialect.itsNullableSuffixP);
}
