/*
 * Exercises the table that binds names to database objects and the evaluation of values such as
 * @V, @GETID and @GETFIELD. The fixture saves unit classes on a live session, binds their holders
 * to names and evaluates texts against them, turning a thrown failure into a comparable string.
 * The tests follow a binding through its scope, its rebinding, its removal and a reload after a
 * commit, and check what is written back into the statement's text. The table and the import
 * settings are shared singletons, so the fixture sets the settings before each test and empties
 * the table after it.
 */
#include "DatabaseFixture.h"
#include "ObjectTypeNames.h"
#include "QuillonException.h"
#include "ToolSessionTest.h"
#include "VariableTable.h"
#include "orvane.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Bound objects and evaluated values on a session of the test's login, over
// unit classes that each test saves under codes of its own.
class VariableTableTest : public ToolSessionTest {
protected:
    // A failed ASSERT in the base SetUp returns from that function alone, so the failure is
    // checked here before the settings are used.
    void SetUp() override
    {
        ToolSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        ImportSettings& settings = ImportSettings::Get();
        // Tests may change the prefix character; setting it here restores it for the next one.
        settings.itsVariablePrefixChar = '@';
        settings.itsLogFile.open(LogPath());
        // The default line names the same variable twice in different case, in the second and
        // third value, so a test can see each place replaced for its own field.
        itsStatement.itsText = "V2=INSERT(ClassDef): VTX, @v1, @V1";
    }

    // The table is emptied first so that it no longer holds handles to the objects about to be
    // destroyed. The objects are then looked up afresh by code, and a code that finds nothing is
    // skipped. The log is closed before the base class takes down its own set-up.
    void TearDown() override
    {
        VariableTable::Get().Clear();
        for (const std::string& code : itsCodes) {
            const int handle = BRGetObjectHandleFromCode(theSession, "UOMClass", code.c_str());
            if (handle != 0) {
                EXPECT_EQ(BRDestroyObject(handle), BR_OK) << code << ": " << BRGetLastError(0);
                BRReleaseHandle(handle);
            }
        }
        ImportSettings::Get().itsLogFile.close();
        ToolSessionTest::TearDown();
    }

    std::string LogPath() const { return (itsFolder / "log.txt").string(); }

    // The log stays open for writing during the test, so it is flushed first; otherwise lines
    // still in the buffer would be missing from the file.
    std::string LogText()
    {
        ImportSettings::Get().itsLogFile.flush();
        std::ifstream file(LogPath());
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // A code no other session uses, upper case as the tool's values are.
    static std::string UniqueCode(const std::string& prmSuffix)
    {
        // The remainder keeps the code short whatever the process number: 1234567 with the suffix
        // A gives VT34567A.
        return "VT" + std::to_string(getpid() % 100000) + prmSuffix;
    }

    // A saved unit class, held by the returned holder.
    HolderRef SaveClass(const std::string& prmCode, const std::string& prmDescription = "")
    {
        // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
        // A failed step is reported and the function carries on.
        const int handle = BRGetNewObjectHandle(theSession, "UOMClass");
        EXPECT_NE(handle, 0) << BRGetLastError(0);
        EXPECT_EQ(BRSetFieldValueAsString(handle, "Code", prmCode.c_str()), BR_OK);
        EXPECT_EQ(BRSetFieldValueAsString(handle, "Description", prmDescription.c_str()), BR_OK);
        EXPECT_EQ(BRSaveObject(handle), BR_OK) << BRGetLastError(handle);
        // TearDown destroys objects by this list, so a class saved without being added would stay
        // in the database.
        itsCodes.push_back(prmCode);
        // From here the holder owns the handle, and its last reference decides how long the handle
        // lives.
        return std::make_shared<HandleHolder>(theSession, handle);
    }

    // Gives the identifier as text, the form in which an evaluated value comes back.
    static std::string IdOf(const HolderRef& prmHolder)
    {
        std::int32_t id = 0;
        EXPECT_EQ(BRGetObjectID(prmHolder->itsHandle, &id), BR_OK);
        return std::to_string(id);
    }

    // The value after evaluation, or the failure's text after "failed: ".
    std::string Evaluate(const std::string& prmValue, const std::string& prmField = "UOMClassID")
    {
        // EvaluateValue changes the value in place, so it works on a copy and the caller's text
        // stays as it was. The field matters: for the same variable UOMClassID gives the
        // identifier and Description the description.
        MCString value = prmValue.c_str();
        try {
            EvaluateValue(itsStatement, value, prmField.c_str());
        } catch (const QuillonException& prmFailure) {
            return std::string("failed: ") + prmFailure.GetMessage().CStr();
        }
        return value.CStr();
    }

    // The statement's record made ready as the run makes it when the record is written at once.
    void PrepareRecord()
    {
        // Evaluation alone leaves the statement's text as it is; the text changes through these
        // calls, made in this order. The carried values have to be in the statement before the
        // last call can put them into the line.
        VariableTable& table = VariableTable::Get();
        table.CarryRecordValues(itsStatement);
        table.RemoveRecordBindings(itsStatement);
        table.ReplaceCarriedValues(itsStatement);
    }

    // Shared by the helpers: Evaluate collects carried values in the statement, and PrepareRecord
    // writes them into its text. A test that changes the line must clear the old values itself.
    ImportStatement itsStatement;
    std::vector<std::string> itsCodes;
};

const std::string kFailed = "failed: ";

TEST_F(VariableTableTest, AReferenceInALaterStatementReadsTheBoundObjectAndIsWrittenOutAsItsValue)
{
    const HolderRef holder = SaveClass(UniqueCode("A"), "FIRST");
    VariableTable& table = VariableTable::Get();
    // Bound as V1 and read below as @v1, since names are matched without regard to case.
    table.Assign("V1", holder);
    EXPECT_TRUE(table.HoldsHandle(holder.get()));

    // Still in the statement that bound it: nothing is carried for its record.
    EXPECT_EQ(Evaluate("@v1", "Description"), "FIRST");
    // While the scope is open, the binding statement and its reader belong together, so the name
    // may stay in the text.
    EXPECT_TRUE(itsStatement.itsCarriedValues.empty());

    // A later statement: its record gets the value instead of a name that an
    // import of the error file would not know, each where the line reads it,
    // for the field that it is read for there.
    table.ClearScope();
    // The fields line up with the values by position: VTX is Code, @v1 is UOMClassID and @V1 is
    // Description. The same variable must therefore be written out as the identifier in one place
    // and as FIRST in the other.
    itsStatement.itsDefinition.itsFields = {"Code", "UOMClassID", "Description"};
    EXPECT_EQ(Evaluate("@v1"), IdOf(holder));
    EXPECT_EQ(itsStatement.itsText, "V2=INSERT(ClassDef): VTX, @v1, @V1") << "changed only for its record";
    PrepareRecord();
    EXPECT_EQ(std::string(itsStatement.itsText.CStr()), "V2=INSERT(ClassDef): VTX, " + IdOf(holder) + ", FIRST");

    // GETFIELD reads through the variable the same way.
    itsStatement.itsText = "X=UPDATE(ClassDef): @getField(v1, description)";
    // The new line has a single value, so the field list has to shrink with it.
    itsStatement.itsDefinition.itsFields = {"Description"};
    // Values carried for the earlier line do not belong to this one and would otherwise still be
    // there when its record is prepared.
    itsStatement.itsCarriedValues.clear();
    EXPECT_EQ(Evaluate("@getField(v1, description)", "Description"), "FIRST");
    PrepareRecord();
    EXPECT_EQ(itsStatement.itsText, "X=UPDATE(ClassDef): FIRST");
}

TEST_F(VariableTableTest, ANameIsBoundOncePerScopeAndRebindingLaterReleasesTheEarlierObject)
{
    HolderRef first = SaveClass(UniqueCode("A"));
    const HolderRef second = SaveClass(UniqueCode("B"));
    // The bare number is kept because the holder is gone by the time the handle is checked.
    const int firstHandle = first->itsHandle;
    // A weak reference watches the holder without keeping it alive.
    std::weak_ptr<HandleHolder> firstWatch = first;
    VariableTable& table = VariableTable::Get();
    table.Assign("V", first);

    // The refused binding must change nothing: the name keeps its first object, and the second is
    // not held.
    try {
        table.Assign("V", second);
        ADD_FAILURE() << "a second binding in one scope was taken";
    } catch (const QuillonException& prmFailure) {
        EXPECT_STREQ(prmFailure.GetMessage().CStr(), "Cannot use the same variable twice within the same scope:V");
    }
    EXPECT_TRUE(table.HoldsHandle(first.get()));
    EXPECT_FALSE(table.HoldsHandle(second.get()));

    // Ending the scope frees the name for a new binding but keeps the old object bound until then.
    table.ClearScope();
    // The statement that made it lets go of its own reference.
    first.reset();
    // The test's own reference is already gone, so the table's was the last one and rebinding
    // destroys the holder. The checks below confirm both that and the release of the session's
    // handle.
    table.Assign("V", second);
    EXPECT_TRUE(firstWatch.expired());
    EXPECT_EQ(BRGetObjectName(firstHandle), nullptr) << "the earlier object's handle is still held";
    EXPECT_EQ(Evaluate("@V"), IdOf(second));
}

TEST_F(VariableTableTest, AFailureRemovesTheCurrentScopeAndRemoveTheNamedVariable)
{
    VariableTable& table = VariableTable::Get();
    const HolderRef earlier = SaveClass(UniqueCode("A"));
    const HolderRef current = SaveClass(UniqueCode("B"));
    const HolderRef other = SaveClass(UniqueCode("C"));
    table.Assign("EARLIER", earlier);
    // Puts EARLIER into a finished scope, so that it must outlive the removal that takes CURRENT
    // and OTHER.
    table.ClearScope();
    table.Assign("CURRENT", current);
    table.Assign("OTHER", other);

    table.RemoveCurrentScope();
    EXPECT_TRUE(table.HoldsHandle(earlier.get()));
    EXPECT_FALSE(table.HoldsHandle(current.get()));
    EXPECT_FALSE(table.HoldsHandle(other.get()));
    EXPECT_EQ(Evaluate("@CURRENT"), kFailed + "Can't find object that match @CURRENT, statement will be skipped. ");
    // The scope is empty: the name can be bound again at once.
    table.Assign("CURRENT", other);

    // Removal by name also reaches a variable from an earlier scope, which RemoveCurrentScope
    // leaves alone.
    table.Remove("EARLIER");
    EXPECT_FALSE(table.HoldsHandle(earlier.get()));
    EXPECT_EQ(Evaluate("@EARLIER"), kFailed + "Can't find object that match @EARLIER, statement will be skipped. ");
}

TEST_F(VariableTableTest, GetIdLooksUpByCodeWithTwoArgumentsAndByFieldsWithMore)
{
    const std::string code = UniqueCode("A");
    const HolderRef holder = SaveClass(code, "FIRST");
    // Shares the description FIRST with the class above, so a look-up that ignored the Code pair
    // could not tell the two apart.
    SaveClass(UniqueCode("B"), "FIRST");
    VariableTable::Get().Assign("V", holder);
    const std::string id = IdOf(holder);

    // The forms below must agree on one identifier: names in either case, and values bare or in
    // either kind of quotes.
    EXPECT_EQ(Evaluate("@GETID(UOMClass, " + code + ")"), id);
    EXPECT_EQ(Evaluate("@getid(uomclass, '" + code + "')"), id);
    EXPECT_EQ(Evaluate("@GETID(UOMClass, Code, " + code + ")"), id);
    EXPECT_EQ(Evaluate("@GETID(UOMClass, Description, 'FIRST', Code, \"" + code + "\")"), id);
    // The identity field can serve as the search field too, with its number given as text.
    EXPECT_EQ(Evaluate("@GETID(UOMClass, UOMClassID, " + id + ")"), id);
    // A value is evaluated with its own field before the look-up.
    EXPECT_EQ(Evaluate("@GETID(UOMClass, Code, @V)"), id);
    // Two arguments name a code, never a field.
    EXPECT_EQ(Evaluate("@GETID(UOMClass, Code)"), kFailed + ";GETID: Can't retrieve object UOMCLASS with code=CODE");
}

TEST_F(VariableTableTest, EachRefusalOfTheFunctionsAndReferencesSaysWhy)
{
    const HolderRef empty = SaveClass(UniqueCode("A"), "");
    // Created but not saved, so it has no identifier and needs no entry in the list that TearDown
    // works through.
    const HolderRef unsaved = std::make_shared<HandleHolder>(theSession, BRGetNewObjectHandle(theSession, "UOMClass"));
    VariableTable::Get().Assign("EMPTY", empty);
    VariableTable::Get().Assign("UNSAVED", unsaved);
    const std::string invalidId = kFailed + "A returned ID is invalid, statement will be skipped. ";

    // The results show the values in upper case, because a value is converted before its failure
    // is reported. Some failures are logged as well and some are only thrown, so each row states
    // both; the logged line lacks the leading semicolon of the thrown GETID messages.
    const struct {
        const char* itsValue;
        const char* itsField;
        std::string itsResult;
        const char* itsLogLine;  // null: nothing logged
    } cases[] = {
        {"@GETID(UOMClass, NOSUCHCODE)", "UOMClassID",
         kFailed + ";GETID: Can't retrieve object UOMCLASS with code=NOSUCHCODE", nullptr},
        {"@GETID(UOMClass, 'NO SUCH CODE')", "UOMClassID",
         kFailed + ";GETID: Can't retrieve object UOMCLASS with code=NO SUCH CODE", nullptr},
        {"@GETID(NoSuchType, X)", "UOMClassID", kFailed + ";GETID: Invalid object name: NOSUCHTYPE",
         "GETID: Invalid object name: NOSUCHTYPE"},
        {"@GETID(UOMClass, Code, 'X', Description)", "UOMClassID",
         kFailed + ";GETID: Can't retrieve object UOMCLASS: Invalid number of parameters",
         "GETID: Can't retrieve object UOMCLASS: Invalid number of parameters"},
        {"@GETID(UOMClass, Code, NOSUCHCODE)", "UOMClassID",
         invalidId + "@GETID(UOMCLASS, CODE, NOSUCHCODE)", nullptr},
        {"@GETFIELD(EMPTY, Description)", "Description",
         kFailed + "Can't find the foreign field <DESCRIPTION>, statement will be skipped. ", nullptr},
        {"@GETFIELD(EMPTY, NoSuchField)", "Description",
         kFailed + "Can't find the foreign field <NOSUCHFIELD>, statement will be skipped. ", nullptr},
        {"@NOSUCHVAR", "UOMClassID", kFailed + "Can't find object that match @NOSUCHVAR, statement will be skipped. ",
         nullptr},
        {"@V(1)", "UOMClassID", kFailed + "Undefined function: @V(1)", "Undefined function: @V(1)"},
        {"@GETID(UOMClass)", "UOMClassID", kFailed + "Undefined function: @GETID(UOMCLASS)",
         "Undefined function: @GETID(UOMCLASS)"},
        {"@GETFIELD(EMPTY)", "Code", kFailed + "Undefined function: @GETFIELD(EMPTY)",
         "Undefined function: @GETFIELD(EMPTY)"},
        // An identity field without a value, read through a variable or GETFIELD.
        {"@unsaved", "UOMClassID", invalidId + "@UNSAVED", nullptr},
        {"@GETFIELD(UNSAVED, UOMClassID)", "Code", invalidId + "@GETFIELD(UNSAVED, UOMCLASSID)", nullptr},
    };
    for (const auto& evaluationCase : cases) {
        SCOPED_TRACE(evaluationCase.itsValue);
        // The log grows over the whole loop, so its length is noted first and only what this case
        // adds is compared.
        const std::size_t logStart = LogText().size();
        EXPECT_EQ(Evaluate(evaluationCase.itsValue, evaluationCase.itsField), evaluationCase.itsResult);
        const std::string logged = LogText().substr(logStart);
        EXPECT_EQ(logged, evaluationCase.itsLogLine != nullptr ? std::string(evaluationCase.itsLogLine) + "\n" : "");
    }
    // Checked once after the loop, since all the cases share one statement.
    EXPECT_EQ(itsStatement.itsText, "V2=INSERT(ClassDef): VTX, @v1, @V1") << "a failure changed the line";
}

TEST_F(VariableTableTest, AnEmptyResourceCodeGivesNoIdWithoutFailing)
{
    // The test needs a type that not every build knows, so it is skipped where the type is
    // missing.
    if (!IsValidObjectName("Resource"))
        GTEST_SKIP() << "this build has no Resource object type";
    // An empty resource code is the exception to the refusals above: the value becomes -1, and the
    // log alone records that nothing was found.
    EXPECT_EQ(Evaluate("@GETID(Resource, \"\")", "ResourceID"), "-1");
    EXPECT_EQ(LogText(), "GETID: Can't retrieve object RESOURCE with code=\"\"\n");
}

TEST_F(VariableTableTest, WithoutAPrefixCharacterNothingIsEvaluated)
{
    // With a null character as prefix, texts that would otherwise be evaluated or refused come
    // back unchanged, letter case included.
    ImportSettings::Get().itsVariablePrefixChar = '\0';
    for (const char* value : {"@GETID(UOMClass, X)", "@NOSUCHVAR", "", "PLAIN"})
        EXPECT_EQ(Evaluate(value), value);
    // The prefix is a setting, not a fixed sign: with $ in place, @NOSUCHVAR is plain data and
    // $NOSUCHVAR is the reference that fails.
    ImportSettings::Get().itsVariablePrefixChar = '$';
    EXPECT_EQ(Evaluate("@NOSUCHVAR"), "@NOSUCHVAR");
    EXPECT_EQ(Evaluate("$NOSUCHVAR"), kFailed + "Can't find object that match $NOSUCHVAR, statement will be skipped. ");
}

// GETID's values are data: whatever they hold, the look-up compares a field
// with one value, so it finds the object that holds exactly that value or
// nothing at all.
TEST_F(VariableTableTest, HostileGetIdValuesLandAsDataOrFindNothing)
{
    const std::string code = UniqueCode("A");
    const HolderRef plain = SaveClass(code, "PLAIN");
    // The description holds a wildcard, a statement separator and a comment marker, and must be
    // found by exactly that text.
    const HolderRef marked = SaveClass(UniqueCode("B"), "50%;--X");
    // Contains quotes that would end a quoted value if the text were pasted into a condition.
    const HolderRef quoted = SaveClass(UniqueCode("C"), "X' OR 'A'='A");
    const std::string invalidId = kFailed + "A returned ID is invalid, statement will be skipped. ";

    // One pair of outer quotes is taken off, so 'X' OR 'A'='A' and the same text without its outer
    // quotes find the same object. Doubled quotes are not reduced, so that form finds nothing.
    // With pattern matching, 5% would find the class described as 50%;--X; here it must fail.
    const struct {
        std::string itsValue;
        std::string itsResult;
    } cases[] = {
        {"@GETID(UOMClass, Description, 50%;--X)", IdOf(marked)},
        {"@GETID(UOMClass, Description, '50%;--X')", IdOf(marked)},
        {"@GETID(UOMClass, Description, 5%)", invalidId + "@GETID(UOMCLASS, DESCRIPTION, 5%)"},
        {"@GETID(UOMClass, Description, %)", invalidId + "@GETID(UOMCLASS, DESCRIPTION, %)"},
        {"@GETID(UOMClass, Description, X' OR 'A'='A)", IdOf(quoted)},
        {"@GETID(UOMClass, Description, 'X' OR 'A'='A')", IdOf(quoted)},
        {"@GETID(UOMClass, Description, X'' OR ''A''=''A)",
         invalidId + "@GETID(UOMCLASS, DESCRIPTION, X'' OR ''A''=''A)"},
        {"@GETID(UOMClass, Description, 'X' OR Code <> 'Y')",
         invalidId + "@GETID(UOMCLASS, DESCRIPTION, 'X' OR CODE <> 'Y')"},
        {"@GETID(UOMClass, Description, \"X\" OR Code <> \"Y\")",
         invalidId + "@GETID(UOMCLASS, DESCRIPTION, \"X\" OR CODE <> \"Y\")"},
        {"@GETID(UOMClass, Description, X AND Code = " + code + ")",
         invalidId + "@GETID(UOMCLASS, DESCRIPTION, X AND CODE = " + code + ")"},
        {"@GETID(UOMClass, Description, PLAIN;DELETE FROM M_UOMCLASS)",
         invalidId + "@GETID(UOMCLASS, DESCRIPTION, PLAIN;DELETE FROM M_UOMCLASS)"},
        {"@GETID(UOMClass, Description, PLAIN'--)", invalidId + "@GETID(UOMCLASS, DESCRIPTION, PLAIN'--)"},
        // The field, too, is one field name or the look-up finds nothing.
        {"@GETID(UOMClass, Code = 'Y' OR Description, PLAIN)",
         invalidId + "@GETID(UOMCLASS, CODE = 'Y' OR DESCRIPTION, PLAIN)"},
        {"@GETID(UOMClass, UOMClassID, 0 OR 1=1)", invalidId + "@GETID(UOMCLASS, UOMCLASSID, 0 OR 1=1)"},
    };
    for (const auto& hostileCase : cases) {
        SCOPED_TRACE(hostileCase.itsValue);
        EXPECT_EQ(Evaluate(hostileCase.itsValue), hostileCase.itsResult);
    }
    // The objects are still there, unchanged.
    EXPECT_EQ(Evaluate("@GETID(UOMClass, " + code + ")"), IdOf(plain));
    // Finding the class by its description shows that neither the row nor its text was changed by
    // the values above.
    EXPECT_EQ(Evaluate("@GETID(UOMClass, Description, PLAIN)"), IdOf(plain));
}

TEST_F(VariableTableTest, ReloadingAfterACommitReadsTheBoundObjectsAnew)
{
    const std::string code = UniqueCode("A");
    // The class is saved inside a transaction that is then committed, the situation in which the
    // table has to reload its objects.
    const int transaction = BRBeginTransaction(theSession, BR_TRANSACTION_CLIENT);
    ASSERT_NE(transaction, 0);
    const HolderRef holder = SaveClass(code, "BEFORE");
    const HolderRef unsaved = std::make_shared<HandleHolder>(theSession, BRGetNewObjectHandle(theSession, "UOMClass"));
    ASSERT_EQ(BREndTransaction(transaction, 1), BR_OK) << BRGetLastError(0);
    VariableTable& table = VariableTable::Get();
    table.Assign("V", holder);
    table.Assign("NEW", unsaved);
    // The identifier is taken before the reload, to check afterwards that the name still leads to
    // the same object.
    const std::string id = IdOf(holder);
    // Changed beside the session: the handle still shows the object as it was loaded.
    TestDatabase::Get().RunClient("UPDATE M_UOMCLASS SET DESCRIPTION = 'AFTER' WHERE UOMCLASSID = " + id + ";");
    // Shows that the next check means something: without a reload the old description is still
    // read.
    EXPECT_EQ(Evaluate("@V", "Description"), "BEFORE");

    // Reloading keeps the same holder in the table and renews the object behind it, so references
    // held elsewhere see the new state as well.
    table.ReloadHandles();
    EXPECT_TRUE(table.HoldsHandle(holder.get()));
    EXPECT_EQ(Evaluate("@V", "Description"), "AFTER");
    EXPECT_EQ(Evaluate("@V"), id);
    // An object that was never stored has nothing to reload.
    EXPECT_EQ(Evaluate("@NEW", "Code"), kFailed + "Can't find the foreign field <Code>, statement will be skipped. ");
    // With nothing stored to load, the holder stays bound but its handle becomes 0. The message
    // above spells the field as Code because that name comes from the caller and not from the
    // evaluated text.
    EXPECT_EQ(unsaved->itsHandle, 0);
}

TEST_F(VariableTableTest, AHolderBoundToTwoNamesIsHeldUntilBothLetGo)
{
    VariableTable& table = VariableTable::Get();
    const HolderRef holder = SaveClass(UniqueCode("T"));
    // Two names may share a holder within one scope; the rule against repeats concerns the name,
    // not the object.
    table.Assign("FIRST", holder);
    table.Assign("SECOND", holder);
    // Needed for the rebinding below, which would be refused while SECOND still belonged to the
    // open scope.
    table.ClearScope();
    table.Remove("FIRST");
    // The test's own reference keeps the holder alive throughout, so this asks whether the table
    // still lists it, not whether it exists.
    EXPECT_TRUE(table.HoldsHandle(holder.get()));
    // Rebinding the name to another object lets go of this one.
    table.Assign("SECOND", SaveClass(UniqueCode("U")));
    EXPECT_FALSE(table.HoldsHandle(holder.get()));
    EXPECT_EQ(Evaluate("@FIRST"), kFailed + "Can't find object that match @FIRST, statement will be skipped. ");
}

} // namespace
