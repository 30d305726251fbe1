/*
 * Creates the trigger through the database's client and drops it the same way, so the TestDatabase
 * must outlive the object. PostgreSQL also needs a function to raise the error; it shares the
 * trigger's name, is created before it and is dropped after it, because the trigger depends on it.
 * The other kinds take SQLite's form, with RAISE in the trigger's own body.
 */
#include "RefusingTrigger.h"

RefusingTrigger::RefusingTrigger(const TestDatabase& prmDatabase, const std::string& prmName,
                                 const std::string& prmEvent, const std::string& prmTable,
                                 const std::string& prmCondition)
    : itsDatabase(prmDatabase), itsName(prmName), itsTable(prmTable)
{
    const std::string theTrigger = "CREATE TRIGGER " + itsName + " BEFORE " + prmEvent + " ON " + itsTable;
    if (itsDatabase.IsPostgreSQL())
        itsDatabase.RunClient("CREATE FUNCTION " + itsName + "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                              " RAISE EXCEPTION '" + itsName + "'; END $$;" + theTrigger + " FOR EACH ROW WHEN ("
                              + prmCondition + ") EXECUTE FUNCTION " + itsName + "();");
    else
        itsDatabase.RunClient(theTrigger + " WHEN " + prmCondition + " BEGIN SELECT RAISE(ABORT, '" + itsName
                              + "'); END;");
}

RefusingTrigger::~RefusingTrigger()
{
    itsDatabase.RunClient(itsDatabase.IsPostgreSQL()
                              ? "DROP TRIGGER " + itsName + " ON " + itsTable + "; DROP FUNCTION " + itsName + "();"
                              : "DROP TRIGGER " + itsName + ";");
}
