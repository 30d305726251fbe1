// Every column that a registered type declares is in the database's catalog,
// of the kind and, for a text, the length that the type binds it with: a
// column table that disagrees with db/schema.sql fails here, naming the type,
// the field and the column, rather than in a bind on some later read.
#include "BRAPIObj.h"
#include "BRObjectTypeRegistry.h"
#include "DatabaseFixture.h"
#include "ODBCCatalogConnection.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The SQL types that hold a field of the kind.
std::set<SQLSMALLINT> TypesOfKind(int prmKind)
{
    switch (prmKind) {
    case BRField::BR_STRING:
        // SQLite's driver gives the long ones as SQL_LONGVARCHAR, of the declared size.
        return {SQL_VARCHAR, SQL_CHAR, SQL_WVARCHAR, SQL_WCHAR, SQL_LONGVARCHAR, SQL_WLONGVARCHAR};
    case BRField::BR_DOUBLE:
    case BRField::BR_QTY:
        return {SQL_DOUBLE, SQL_FLOAT};
    case BRField::BR_DATETIME:
        return {SQL_TYPE_TIMESTAMP, SQL_TIMESTAMP};
    // An unsigned 32-bit number needs more than an INTEGER.
    case BRField::BR_ULONG:
        return {SQL_BIGINT};
    default:
        return {SQL_INTEGER};
    }
}

struct DeclaredColumn {
    std::string itsType;
    std::string itsField;
    std::string itsTable;
    std::string itsColumn;
    int itsKind = 0;
    // Characters of a text, without the terminator.
    int itsLength = 0;
    std::uint32_t itsFlags = 0;
};

// Every field with a column of every registered type with a table, as the
// type's field map binds it.
std::vector<DeclaredColumn> DeclaredColumns()
{
    std::vector<DeclaredColumn> theColumns;
    for (const auto& [theKey, theEntry] : GetObjectTypeMap()) {
        if (theEntry.itsTableName[0] == '\0' || theEntry.itsFactoryP == nullptr)
            continue;
        MCEnvelope<BRAPIObj> theObjectE = theEntry.itsFactoryP(nullptr);
        for (const BRFieldEntry* theFieldP : theObjectE->GetFieldMap()) {
            const BRField& theField = theFieldP->GetField();
            if (!theField.HasColumn())
                continue;
            const std::string theReference = theField.GetColumn();
            const std::size_t thePoint = theReference.find('.');
            theColumns.push_back({theEntry.itsName, theField.GetName(), theReference.substr(0, thePoint),
                                  theReference.substr(thePoint + 1), theField.GetType(),
                                  theField.GetType() == BRField::BR_STRING ? theField.GetBufLen() - 1 : 0,
                                  theFieldP->GetFlags()});
        }
    }
    return theColumns;
}

const char* KindName(int prmKind)
{
    static constexpr const char* theNames[] = {"",     "STRING", "INT",  "ID",       "LONG", "ULONG", "DOUBLE",
                                               "QTY",  "VECTOR", "DATE", "DATETIME", "MEMO", "BOOL",  "NULLABLELONG"};
    return BRField::IsValidType(prmKind) ? theNames[prmKind] : "?";
}

std::string Described(const DeclaredColumn& prmColumn)
{
    std::ostringstream theText;
    theText << prmColumn.itsType << "." << prmColumn.itsField << " (" << prmColumn.itsTable << "."
            << prmColumn.itsColumn << ", " << KindName(prmColumn.itsKind);
    if (prmColumn.itsKind == BRField::BR_STRING)
        theText << ", " << prmColumn.itsLength << " characters";
    return theText.str() + ")";
}

// A batch's quantity is an integer column, as the schema upgrade that makes
// the table gives it; the field reads it through the driver's conversion.
bool IsIntegerByUpgrade(const DeclaredColumn& prmColumn, SQLSMALLINT prmDataType)
{
    return prmColumn.itsTable == "M_SCHBATCH" && prmColumn.itsColumn == "QTY" && prmDataType == SQL_INTEGER;
}

class ColumnCatalogTest : public DatabaseTest {};

TEST_F(ColumnCatalogTest, EveryDeclaredColumnIsInTheCatalogOfItsKindAndLength)
{
    const std::unique_ptr<DatabaseConnection> theSessionP = Database().Connect();
    ODBCCatalogConnection theCatalog(Database());
    ASSERT_TRUE(theCatalog.IsConnected()) << "no ODBC connection to " << Database().DataSource();
    const std::vector<DeclaredColumn> theColumns = DeclaredColumns();
    ASSERT_FALSE(theColumns.empty());
    for (const DeclaredColumn& theDeclared : theColumns) {
        const std::optional<CatalogColumn> theFound = theCatalog.Column(theDeclared.itsTable, theDeclared.itsColumn);
        if (!theFound) {
            ADD_FAILURE() << Described(theDeclared) << ": no such column in the catalog";
            continue;
        }
        EXPECT_TRUE(TypesOfKind(theDeclared.itsKind).contains(theFound->itsDataType)
                    || IsIntegerByUpgrade(theDeclared, theFound->itsDataType))
            << Described(theDeclared) << ": the catalog's SQL type is " << theFound->itsDataType;
        if (theDeclared.itsKind == BRField::BR_STRING) {
            EXPECT_EQ(theFound->itsSize, theDeclared.itsLength)
                << Described(theDeclared) << ": the catalog's length is " << theFound->itsSize;
        }
    }
}


// Where a field's flags and its column's NOT NULL part. The flags are what
// clients are told of a field (the schema listings show them), so each stays:
// a NOT NULL column of a field that is neither MANDATORY nor the identity is
// filled by a default or refused empty by a rule; a MANDATORY field of a
// nullable column leaves the rows that others write free of it.
const std::set<std::string> theNotNullButOptional{
    "M_BOMALTITEM.MULQTYUOM", "M_BOMALTITEM.PRIORITY",    "M_BOMALTITEM.QTY",  "M_BOMITEM.ALTSELTYPE",
    "M_BOMITEM.BOMITEMTYPE",  "M_BOMITEM.CONSUMPTIONTYPE", "M_BOMITEM.MULQTYUOM", "M_BOMITEM.MULTIPLEITEMS",
    "M_BOMITEM.PCTREQUIRED",  "M_BOMITEM.QTY",            "M_CALENDAR.CODE",   "M_COHEADER.CODE",
    "M_CUSTOMER.CODE",        "M_ITEM.USEUP",             "M_ITEMUOM.ITEMID",  "M_MO.CODE",
    "M_MOSTEPGROUP.CODE",     "M_OPRBLKSETUP.OPERATIONBLOCKID", "T_TESTLINK.PARENTID"};
const std::set<std::string> theMandatoryButNullable{
    "M_ALTMOSTEP.ALTMOSTEPROUTEID", "M_CROSSREFCUST.CUSTOMERID", "M_CROSSREFCUST.ITEMID", "M_CROSSREFSUP.ITEMID",
    "M_CROSSREFSUP.SUPPLIERID", "M_FIRMALLOCATION.QTY", "M_ITEM.UOMID", "M_LVLCONSTRAINT.CONSOFMOSTEPID",
    "M_LVLCONSTRAINT.ITEMID", "M_LVLCONSTRAINT.LVLCONSTRAINTTYPE", "M_LVLCONSTRAINT.MOSTEPID",
    "M_LVLCONSTRAINT.RESOURCEID", "M_LVLCONSTRAINT.STARTDATE", "M_LVLWORKTEAM.MOSTEPID", "M_LVLWORKTEAM.RESOURCEID",
    "M_MO.ITEMID", "M_MO.PROCESSID", "M_MO.TOPROCESSQTY", "M_MOCHANGERCM.MOID", "M_MOSTEP.MOID",
    "M_POCHANGERCM.POLINEITEMID", "M_POHEADER.REQUESTEDDATE", "M_POHEADER.SUPPLIERID", "M_POLINEITEM.ITEMID",
    "M_POLINEITEM.POHEADERID", "M_POLINEITEM.TOTALQTY", "M_POLINEITEM.UOMID", "M_PROCESS.ITEMID",
    "M_PURCHASERCM.ITEMID", "M_PURCHASERCM.QTY", "M_RESOURCE.WORKCENTERID", "M_RSCMODELLIST.RESOURCEID",
    "M_RSCMODELLIST.RSCMODELID", "M_SCHCONSTRAINT.RESOURCEID", "M_SCHCONSTRAINT.STARTDATE", "M_SCHWORKTEAM.ENDDATE",
    "M_SCHWORKTEAM.STARTDATE", "M_SETUPDURATION.RESOURCEID", "M_TEMPALLOCATION.QTY", "M_TRANSACTION.COLINEITEMID",
    "M_TRANSACTION.ITEMID", "M_TRANSACTION.MOID", "M_TRANSACTION.MOSTEPID", "M_TRANSACTION.POLINEITEMID",
    "M_TRANSACTION.PURCHASERCMID", "M_TRANSACTION.QTY", "M_TRANSACTION.TRANSACTIONDATE",
    "M_TRANSACTION.TRANSACTIONTYPE", "M_TRANSACTION.UOMID", "M_UOM.MULTIPLIER", "M_UOM.UOMSYSTEMID",
    "M_UOMSYSTEM.MULTIPLIER", "M_UOMSYSTEM.UOMCLASSID", "M_USERMOSTEPMOVE.NEWDATE"};

// Every other column is NOT NULL exactly where its field is MANDATORY (or the
// identity, which the library fills), and each difference above still holds.
TEST_F(ColumnCatalogTest, MandatoryFieldsAreTheNotNullColumns)
{
    const std::unique_ptr<DatabaseConnection> theSessionP = Database().Connect();
    ODBCCatalogConnection theCatalog(Database());
    ASSERT_TRUE(theCatalog.IsConnected()) << "no ODBC connection to " << Database().DataSource();
    std::set<std::string> theOptional;
    std::set<std::string> theNullable;
    for (const DeclaredColumn& theDeclared : DeclaredColumns()) {
        const std::optional<CatalogColumn> theFound = theCatalog.Column(theDeclared.itsTable, theDeclared.itsColumn);
        ASSERT_TRUE(theFound) << Described(theDeclared);
        const std::string theName = theDeclared.itsTable + "." + theDeclared.itsColumn;
        const bool theMandatory = (theDeclared.itsFlags & BRFieldEntry::MANDATORY) != 0;
        const bool theIdentity = (theDeclared.itsFlags & BRFieldEntry::IDENTITY) != 0;
        if (theFound->itsNotNull && !theMandatory && !theIdentity) {
            theOptional.insert(theName);
            EXPECT_TRUE(theNotNullButOptional.contains(theName)) << Described(theDeclared) << ": NOT NULL, not MANDATORY";
        }
        if (theMandatory && !theFound->itsNotNull) {
            theNullable.insert(theName);
            EXPECT_TRUE(theMandatoryButNullable.contains(theName)) << Described(theDeclared) << ": MANDATORY, nullable";
        }
    }
    EXPECT_EQ(theOptional, theNotNullButOptional) << "a listed difference no longer holds";
    EXPECT_EQ(theNullable, theMandatoryButNullable) << "a listed difference no longer holds";
}

} // namespace
