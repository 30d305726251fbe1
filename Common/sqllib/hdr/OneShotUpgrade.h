// Brings a database made for an earlier release up to the current schema at
// connect: numbered steps, each run once per database and recorded in
// M_ONESHOT. Every text it runs is the program's own. Setting ZENTNOONESHOT
// leaves the database untouched.
#ifndef ONESHOTUPGRADE_H
#define ONESHOTUPGRADE_H

#include "MCOREstring.h"

#include <map>

class DatabaseConnection;
struct DBUpgradeDialect;

class OneShotUpgrade {
public:
    explicit OneShotUpgrade(DatabaseConnection* prmConnectionP);

    // A step that raises leaves at once: the steps before it stay recorded, it
    // runs again at the next connect.
    void Run();

    // The column may be given as TABLE.COLUMN.
    bool ColumnExists(const MCString& prmTable, const MCString& prmColumn);
    // The clause is written with Oracle's type names; other databases get theirs.
    void AlterTable(const MCString& prmTable, const MCString& prmClause);
    // The referenced column has the same name.
    void AddForeignKey(const MCString& prmTable, const MCString& prmColumn, const MCString& prmReferencedTable,
                       const MCString& prmName);
    // Drops the column's default constraint, where the database keeps one that
    // would keep the column from being dropped (SQL Server).
    void DropDefaultConstraint(const MCString& prmTable, const MCString& prmColumn);
    bool CanDropColumn();
    void DropTable(const MCString& prmTable);
    // Commits.
    void RecordStep(int prmNumber, bool prmApplied, bool prmRowExists);
    void CreateOneShotTable();

private:
    using Step = void (OneShotUpgrade::*)();
    struct NumberedStep {
        int itsNumber;
        Step itsStepP;
    };
    static const NumberedStep theSteps[];

    const DBUpgradeDialect& Dialect() const;
    MCString WithDialectTypes(const MCString& prmText) const;
    // Step number -> applied; what could be read before an error.
    std::map<int, bool> ReadAppliedSteps();
    void RunText(const MCString& prmText);
    bool RowExists(const char* prmTableP, const char* prmColumnP, int prmValue);
    void InsertTypeTexts(const char* prmTableP, const char* prmIdentityColumnP, int prmNumber, const char* prmNameP,
                         const char* prmDescriptionP);
    void SetVersionDescription();

    void PurchaseReceiptLine();
    void NothingToDo();
    void InfiniteCapacity();
    void UseUpOnItems();
    void RebuildBOMItemWithoutUseUp();
    void ScheduleBatches();
    void WorkTeamBatches();
    void RebuildWorkTeamWithoutBatchingNumber();
    void NoSetupSavingForOperationType2();
    void DropPassFailLinks();
    void DefaultSetupPriorityParameter();
    void ParameterNames();
    void ItemLabelType();
    void ScheduleBatchDates();
    void ParameterNamesFromTypes();
    void DropUserParameters();
    void NoZeroRemainingSetup();
    void AlternateStepColumnsNullable();

    DatabaseConnection* itsConnectionP;
};

// Oracle's type names as SQL Server's, every occurrence; case-sensitive, so
// upper-case type names stay as they are.
MCString ToSQLServerTypes(const MCString& prmText);

#endif
