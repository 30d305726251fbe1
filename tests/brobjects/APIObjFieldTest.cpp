/*
 * Checks how an object's fields are set, read, described and copied by name, on objects built
 * without a session. Each test gets a fresh TestParent from the fixture and reaches it through
 * Object(), while Text() turns a read into a string that can be compared. Typed access passes the
 * address of a variable whose type must suit the field; text access converts. The clone tests at
 * the end extend the same fixture with a filled record. Client context, message library and the
 * started flag of MCDouble are shared by the whole process, so a test that changes one has to put
 * it back.
 */
#include "BRClientContext.h"
#include "MCOREdouble.h"
#include "MCOREexception.h"
#include "MessageLib.h"
#include "SQLNullIndicator.h"
#include "TestChild.h"
#include "TestParent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace {

// A parent built by its type name, with no session.
class APIObjFieldTest : public ::testing::Test {
protected:
    // The message library is started first because the value list of a boolean takes its texts
    // from it. The failed assertion of a null object keeps GoogleTest from running the test body,
    // which would dereference it.
    void SetUp() override
    {
        MessageLib::StartDefault("enu", "");
        itsObjectE = BRAPIObj::ConstructNewObject("testparent", nullptr);
        ASSERT_FALSE(itsObjectE.IsNull());
    }

    // One test switches the client context, which is not part of the object. Resetting it here
    // also works when that test stops early at a failed assertion.
    void TearDown() override { BRClientContext::Set(0); }

    BRAPIObj& Object() { return *itsObjectE.GetPtr(); }

    // Returns "<false>" for a refused read, so that a refusal can be told from an empty value. The
    // length includes the terminator: 10 leaves room for nine characters.
    std::string Text(const char* prmNameP, int prmBufferLength = 64)
    {
        // Filled with '#' rather than zeros, so a read that reports success without writing cannot
        // pass for an empty text.
        std::vector<char> theBuffer(static_cast<std::size_t>(prmBufferLength), '#');
        if (!Object().GetFieldValueAsString(prmNameP, theBuffer.data(), prmBufferLength))
            return "<false>";
        return theBuffer.data();
    }

    MCEnvelope<BRAPIObj> itsObjectE;
};

// The fixture asks for "testparent" in small letters, and the object answers with its registered
// spelling. An object that was never stored has a null ID.
TEST_F(APIObjFieldTest, ATypeNameBuildsAnObjectOfThatType)
{
    EXPECT_STREQ(Object().GetObjectName().CStr(), "TestParent");
    EXPECT_NE(dynamic_cast<TestParent*>(&Object()), nullptr);
    EXPECT_TRUE(Object().IsKindOfBRDBBaseObj());
    EXPECT_TRUE(Object().IsKindOfBRBaseObj());
    EXPECT_TRUE(Object().GetID().IsNull());
}

TEST_F(APIObjFieldTest, EveryKindOfFieldIsStoredAndReadTypedByName)
{
    const std::int32_t thePriority = 42;
    const std::int32_t theCounter = -7;
    const std::uint32_t theCapacity = 3000000;
    const double theRate = 2.25;
    const double theQty = 12.5;
    const std::int32_t theDueDay = 86400;
    const std::time_t theStart = 1700000000;
    const std::int32_t theActive = 0;
    // Value and null indicator are separate members, so setting the number alone would not mark
    // the field as filled.
    SQLIntWithIndicator theBatch;
    theBatch.itsValue = 77;
    SQLSetNotNullIndicator(theBatch.itsIndicator);

    // A text is passed directly, every other value by its address. The names vary in case on
    // purpose of the check: "priority", "COUNTER" and "Capacity" must each find their field.
    EXPECT_TRUE(Object().SetBRFieldValue("Code", "ABC"));
    EXPECT_TRUE(Object().SetBRFieldValue("priority", &thePriority));
    EXPECT_TRUE(Object().SetBRFieldValue("COUNTER", &theCounter));
    EXPECT_TRUE(Object().SetBRFieldValue("Capacity", &theCapacity));
    EXPECT_TRUE(Object().SetBRFieldValue("Rate", &theRate));
    EXPECT_TRUE(Object().SetBRFieldValue("Qty", &theQty));
    EXPECT_TRUE(Object().SetBRFieldValue("DueDay", &theDueDay));
    EXPECT_TRUE(Object().SetBRFieldValue("StartDate", &theStart));
    EXPECT_TRUE(Object().SetBRFieldValue("Active", &theActive));
    EXPECT_TRUE(Object().SetBRFieldValue("Batch", &theBatch));

    char theCode[21] = {};
    std::int32_t theInt = 0;
    std::uint32_t theUnsigned = 0;
    double theDouble = 0.0;
    std::time_t theTime = 0;
    SQLIntWithIndicator theNullable;
    // The text read is given the size of its buffer, here 20 characters and the terminator; the
    // reads of fixed-size values pass 0.
    EXPECT_TRUE(Object().GetBRFieldValue("CODE", theCode, sizeof(theCode)));
    EXPECT_STREQ(theCode, "ABC");
    EXPECT_TRUE(Object().GetBRFieldValue("Priority", &theInt, 0));
    EXPECT_EQ(theInt, 42);
    EXPECT_TRUE(Object().GetBRFieldValue("Counter", &theInt, 0));
    EXPECT_EQ(theInt, -7);
    EXPECT_TRUE(Object().GetBRFieldValue("Capacity", &theUnsigned, 0));
    EXPECT_EQ(theUnsigned, 3000000u);
    EXPECT_TRUE(Object().GetBRFieldValue("Rate", &theDouble, 0));
    EXPECT_EQ(theDouble, 2.25);
    EXPECT_TRUE(Object().GetBRFieldValue("Qty", &theDouble, 0));
    EXPECT_EQ(theDouble, 12.5);
    EXPECT_TRUE(Object().GetBRFieldValue("DueDay", &theInt, 0));
    EXPECT_EQ(theInt, 86400);
    EXPECT_TRUE(Object().GetBRFieldValue("StartDate", &theTime, 0));
    EXPECT_EQ(theTime, 1700000000);
    // Preset to 5 so that a read which wrote nothing would be noticed. The comparison looks at the
    // low byte alone and so does not depend on the bytes above it being written.
    theInt = 5;
    EXPECT_TRUE(Object().GetBRFieldValue("Active", &theInt, 0));
    EXPECT_EQ(theInt & 0xFF, 0);
    EXPECT_TRUE(Object().GetBRFieldValue("Batch", &theNullable, 0));
    EXPECT_EQ(theNullable.itsValue, 77);
    EXPECT_FALSE(SQLIsNullIndicator(theNullable.itsIndicator));
    EXPECT_FALSE(Object().GetBRFieldValue("NoSuchField", &theInt, 0));
}

TEST_F(APIObjFieldTest, EveryKindOfFieldIsWrittenAndReadAsText)
{
    // The text read is kept apart from the text set because they can differ: "NULL" set on Counter
    // reads as "-1".
    struct Case {
        const char* itsField;
        const char* itsText;
        const char* itsRead;
    };
    // The word for null counts in capitals: "NULL" gives -1, while "null" leaves 0. The rows run
    // in order on one object, and each sets its field before reading it, so Counter goes from 123
    // to -1 to 0.
    const Case theCases[] = {
        {"Code", "XYZ", "XYZ"},        {"Priority", "17", "17"},     {"Counter", "123", "123"},
        {"Counter", "NULL", "-1"},     {"Counter", "null", "0"},     {"Capacity", "4000", "4000"},
        {"Rate", "0.125", "0.125"},    {"Qty", "3.5", "3.5"},        {"Active", "1", "1"},
        {"Active", "0", "0"},          {"Batch", "77", "77"},        {"Description", "Main line", "Main line"},
    };
    for (const Case& theCase : theCases) {
        EXPECT_TRUE(Object().SetFieldValueAsString(theCase.itsField, theCase.itsText)) << theCase.itsField;
        EXPECT_EQ(Text(theCase.itsField), theCase.itsRead) << theCase.itsField << " = " << theCase.itsText;
    }
    // A null pointer clears a nullable field, which then reads as "-1" in place of the 77 set by
    // the table.
    EXPECT_TRUE(Object().SetFieldValueAsString("Batch", nullptr));
    EXPECT_EQ(Text("Batch"), "-1");
}

TEST_F(APIObjFieldTest, DatesReadAsTextButAreNotWrittenFromText)
{
    // 1700000000 seconds after the start of 1970 is 22:13:20 on 14 November 2023 in UTC, so the
    // text must not be shifted to a local time zone.
    const std::time_t theStart = 1700000000;
    ASSERT_TRUE(Object().SetBRFieldValue("StartDate", &theStart));
    EXPECT_EQ(Text("StartDate"), "2023/11/14 22:13:20");
    // Even the exact text that the field has just given is refused as input. DueDay goes further
    // and has no text form in either direction, although its typed read and write work.
    EXPECT_FALSE(Object().SetFieldValueAsString("StartDate", "2023/11/14 22:13:20"));
    EXPECT_EQ(Text("DueDay"), "<false>");
    EXPECT_FALSE(Object().SetFieldValueAsString("DueDay", "3"));
    // Five seconds before 1970: the typed store takes it, and the text read succeeds with an empty
    // string instead of a date.
    const std::time_t theOutOfRange = -5;
    ASSERT_TRUE(Object().SetBRFieldValue("StartDate", &theOutOfRange));
    EXPECT_EQ(Text("StartDate"), "");
}

TEST_F(APIObjFieldTest, ADoubleIsWrittenWithThePrecisionItsBufferAllows)
{
    const double theValue = 12.345678901234567;
    ASSERT_TRUE(Object().SetBRFieldValue("Rate", &theValue));
    // The digits follow the buffer, less two bytes for the point and the terminator: 10 bytes give
    // 8 significant digits, 17 give 15. More room adds nothing, as the 64-byte read shows, because
    // 15 digits is the limit.
    EXPECT_EQ(Text("Rate", 10), "12.345679");
    EXPECT_EQ(Text("Rate", 17), "12.3456789012346");
    EXPECT_EQ(Text("Rate", 64), "12.3456789012346");
    // Eight digits of a third need eleven bytes: the text is cut to the buffer.
    const double theThird = 1.0 / 3.0;
    ASSERT_TRUE(Object().SetBRFieldValue("Rate", &theThird));
    EXPECT_EQ(Text("Rate", 10), "0.3333333");
}

// Follows one reference field from unset to 12 and back to null. As text, null and unset both read
// "-1", so the typed read at the end is what proves a real null.
TEST_F(APIObjFieldTest, IDsAndNullsReadAsMinusOne)
{
    const MCEnvelope<BRAPIObj> theChildE = BRAPIObj::ConstructNewObject("TestChild", nullptr);
    char theBuffer[16] = {};
    ASSERT_TRUE(theChildE->GetFieldValueAsString("ParentID", theBuffer, sizeof(theBuffer)));
    EXPECT_STREQ(theBuffer, "-1");
    ASSERT_TRUE(theChildE->SetFieldValueAsString("ParentID", "12"));
    ASSERT_TRUE(theChildE->GetFieldValueAsString("ParentID", theBuffer, sizeof(theBuffer)));
    EXPECT_STREQ(theBuffer, "12");
    ASSERT_TRUE(theChildE->SetFieldValueAsString("ParentID", nullptr));
    // Starts at 5, so IsNull() can become true only if the read writes the null.
    SQLNullableLong theID(5);
    ASSERT_TRUE(theChildE->GetBRFieldValue("ParentID", &theID, 0));
    EXPECT_TRUE(theID.IsNull());
    EXPECT_EQ(Text("Batch"), "-1");
}

TEST_F(APIObjFieldTest, ALongTextIsCutToTheFieldAndLosesTrailingBlanks)
{
    // The field reports a maximum length of 251, so a cut of these 300 characters falls among the
    // blanks. Dropping the blanks that are left gives 248, the count of the x's.
    std::string theText(248, 'x');
    theText += std::string(52, ' ');
    ASSERT_EQ(theText.size(), 300u);
    ASSERT_TRUE(Object().SetBRFieldValue("Description", theText.c_str()));
    EXPECT_EQ(Text("Description", 300), std::string(248, 'x'));
    int theLength = 0;
    ASSERT_TRUE(Object().GetBRFieldLength("Description", theLength));
    EXPECT_EQ(theLength, 248);
}

TEST_F(APIObjFieldTest, AQuantityNearZeroIsStoredAsZeroOnceTheLibraryHasStarted)
{
    // The flag is static and outlives the test, so its old value is kept and put back at the end.
    // The checks between are EXPECT and not ASSERT, which would return early and skip the restore.
    const bool theWasStarted = MCDouble::IsStarted();
    MCDouble::SetStarted(true);
    const double theTiny = 1e-9;
    EXPECT_TRUE(Object().SetBRFieldValue("Qty", &theTiny));
    double theRead = 1.0;
    EXPECT_TRUE(Object().GetBRFieldValue("Qty", &theRead, 0));
    EXPECT_EQ(theRead, 0.0);
    // The same 1e-9 survives in Rate, so the rounding to zero belongs to the kind of field that
    // Qty is and not to every double.
    EXPECT_TRUE(Object().SetBRFieldValue("Rate", &theTiny));
    EXPECT_TRUE(Object().GetBRFieldValue("Rate", &theRead, 0));
    EXPECT_EQ(theRead, 1e-9);
    MCDouble::SetStarted(theWasStarted);
}

// A refused store must leave no trace: neither change flag is set and the values stay empty. The
// store to Code then shows that the flags do react to an accepted one.
TEST_F(APIObjFieldTest, ReadOnlyAndIdentityFieldsRefuseStoresAndLeaveTheObjectUnchanged)
{
    const SQLNullableLong theID(9);
    EXPECT_FALSE(Object().SetBRFieldValue("CreatedBy", "me"));
    EXPECT_FALSE(Object().SetBRFieldValue("ParentID", &theID));
    EXPECT_FALSE(Object().IsModifiedFlagSet());
    EXPECT_FALSE(Object().IsChanged());
    EXPECT_EQ(Text("CreatedBy"), "");
    EXPECT_TRUE(Object().GetID().IsNull());
    EXPECT_TRUE(Object().SetBRFieldValue("Code", "A"));
    EXPECT_TRUE(Object().IsModifiedFlagSet());
    EXPECT_TRUE(Object().IsChanged());
}

TEST_F(APIObjFieldTest, AFieldIsFoundInAnyCaseAndInContextFourByExactNameFirst)
{
    BRFieldEntry* theEntryP = Object().FindField("CODE", false, false);
    // Later lookups are compared with this pointer, so each spelling must lead to the very same
    // entry and not to an equal one.
    ASSERT_NE(theEntryP, nullptr);
    EXPECT_EQ(Object().FindField("code", false, false), theEntryP);
    EXPECT_EQ(Object().FindField("Code", false, false), theEntryP);
    EXPECT_EQ(Object().FindField("Code", false, true), theEntryP);
    // In this context a spelling that matches no name exactly must still be found without regard
    // to case. TearDown sets the context back.
    BRClientContext::Set(BRClientContext::ZQV_CLIENT);
    EXPECT_EQ(Object().FindField("CODE", false, false), theEntryP);
    EXPECT_EQ(Object().FindField("cOdE", false, false), theEntryP);
    EXPECT_EQ(Object().FindField("NoSuchField", false, false), nullptr);
    // An unknown name has type 0, which callers can use as the answer for a missing field.
    EXPECT_EQ(Object().GetBRFieldType("NoSuchField"), 0);
}

TEST_F(APIObjFieldTest, TheFieldListLeavesOutHiddenFieldsAndKeepsMapOrder)
{
    std::vector<MCString> theNames;
    // The returned count covers the listed names alone, so adding a field to the test parent
    // changes this number unless the field is hidden.
    EXPECT_EQ(Object().GetFieldNames(theNames), 18) << "every field of the test parent but the hidden one";
    std::vector<std::string> theListed;
    for (const MCString& theName : theNames)
        theListed.emplace_back(theName.CStr());
    EXPECT_EQ(std::count(theListed.begin(), theListed.end(), "INTERNALMARK"), 0);
    std::vector<std::string> theMapOrder;
    // The expected order is taken from the object's own map with hidden entries skipped, so the
    // test does not fix an order of its own.
    for (const BRFieldEntry* theEntryP : Object().GetFieldMap()) {
        if (!theEntryP->HasFlag(BRFieldEntry::HIDDEN))
            theMapOrder.emplace_back(theEntryP->GetName());
    }
    EXPECT_EQ(theListed, theMapOrder);
    const MCEnvelope<BRAPIObj> theOtherE = BRAPIObj::ConstructNewObject("TestParent", nullptr);
    std::vector<MCString> theOtherNames;
    theOtherE->GetFieldNames(theOtherNames);
    // Another object of the type must list the same names in the same order, so a caller can apply
    // one list to all of them.
    EXPECT_TRUE(std::equal(theNames.begin(), theNames.end(), theOtherNames.begin(), theOtherNames.end()));
}

TEST_F(APIObjFieldTest, ObjectsOfATypeShareItsDescriptorsAndEachKeepsItsOwnValues)
{
    const MCEnvelope<BRAPIObj> theOtherE = BRAPIObj::ConstructNewObject("TestParent", nullptr);
    ASSERT_TRUE(Object().SetFieldValueAsString("Code", "FIRST"));
    ASSERT_TRUE(theOtherE->SetFieldValueAsString("Code", "SECOND"));
    std::size_t theFields = 0;
    for (const BRFieldEntry* theEntryP : Object().GetFieldMap()) {
        const BRFieldEntry* theOtherP = theOtherE->FindField(theEntryP->GetName(), false, true);
        ASSERT_NE(theOtherP, nullptr) << theEntryP->GetName();
        // Comparing addresses shows that the descriptor is shared, where equal contents would not.
        // The entries belong to each object, and their flags must agree.
        EXPECT_EQ(&theOtherP->GetField(), &theEntryP->GetField()) << theEntryP->GetName();
        EXPECT_EQ(theOtherP->GetFlags(), theEntryP->GetFlags()) << theEntryP->GetName();
        // Entries without a local buffer have no address to compare. Where there is one, it must
        // differ, or a store to one object would change the other.
        if (theEntryP->GetLocalValueBufP() != nullptr) {
            EXPECT_NE(theOtherP->GetLocalValueBufP(), theEntryP->GetLocalValueBufP()) << theEntryP->GetName();
        }
        ++theFields;
    }
    // The loop shows that every field of the first object exists in the second; equal counts then
    // show that the second has no further ones.
    EXPECT_EQ(theFields, theOtherE->GetFieldMap().size());
    EXPECT_EQ(Text("Code"), "FIRST");
    char theBuffer[16] = {};
    ASSERT_TRUE(theOtherE->GetFieldValueAsString("Code", theBuffer, sizeof theBuffer));
    EXPECT_STREQ(theBuffer, "SECOND");
}

TEST_F(APIObjFieldTest, DescriptionsComeFromTheDescriptorAndTheEntry)
{
    char theBuffer[32] = {};
    Object().GetBRFieldDefaultValueAsString("Active", theBuffer, sizeof(theBuffer) - 1);
    EXPECT_STREQ(theBuffer, "TRUE");
    Object().GetBRFieldDefaultValueAsString("Rate", theBuffer, sizeof(theBuffer) - 1);
    // A default of a double is written with six decimals, unlike a field value, which takes the
    // shortest form such as "4.5".
    EXPECT_STREQ(theBuffer, "1.000000");
    // The length leaves out the terminator: 2 yields the two characters "no". That is why the
    // other calls pass the buffer size less one.
    Object().GetBRFieldDefaultValueAsString("Description", theBuffer, 2);
    EXPECT_STREQ(theBuffer, "no");
    Object().GetBRFieldNote("Description", theBuffer, sizeof(theBuffer) - 1);
    EXPECT_STREQ(theBuffer, "What the parent is for");
    std::int32_t thePriority = 0;
    Object().GetBRFieldDefaultValue("Priority", &thePriority);
    EXPECT_EQ(thePriority, 5);
    double theRate = 0.0;
    Object().GetBRFieldDefaultValue("Rate", &theRate);
    EXPECT_EQ(theRate, 1.0);

    EXPECT_EQ(Object().GetBRFieldType("StartDate"), BRField::BR_DATETIME);
    EXPECT_EQ(Object().GetMaxStringFieldLength("Description"), 251);
    // The masks are compared whole, so a flag too many fails as well as a missing one. ParentID of
    // the child must carry exactly the three flags joined below.
    EXPECT_EQ(Object().GetBRFieldFlagsMask("Active"), BRFieldEntry::VALUE_LIST);
    EXPECT_EQ(Object().GetBRFieldFlagsMask("CreatedBy"), BRFieldEntry::READ_ONLY);
    ASSERT_NE(Object().SearchIdentityField(), nullptr);
    EXPECT_STREQ(Object().SearchIdentityField()->GetName(), "PARENTID");

    const MCEnvelope<BRAPIObj> theChildE = BRAPIObj::ConstructNewObject("TestChild", nullptr);
    EXPECT_STREQ(theChildE->GetForeignObjectType("ParentID").CStr(), "TestParent");
    EXPECT_EQ(theChildE->GetBRFieldFlagsMask("ParentID"),
              BRFieldEntry::PARENT_REFERENCE | BRFieldEntry::MANDATORY | BRFieldEntry::FOREIGN_KEY);
    EXPECT_STREQ(Object().GetForeignObjectType("Code").CStr(), "");
}

TEST_F(APIObjFieldTest, ABooleanHasTheTwoMessageTextsAsItsValueList)
{
    // The starting values lie outside the range 0 to 1, so both limits must have been written by
    // the call.
    int theMinimum = -5;
    int theMaximum = -5;
    std::vector<MCString> theTexts;
    ASSERT_TRUE(Object().GetValueListFieldInfo("Active", theMinimum, theMaximum, theTexts));
    EXPECT_EQ(theMinimum, 0);
    EXPECT_EQ(theMaximum, 1);
    ASSERT_EQ(theTexts.size(), 2u);
    // The texts come from the message library, so the test holds in whatever language was started.
    // The order is crossed: the higher message number belongs to value 0, the lower one to value
    // 1.
    const MCString theNo = MessageLib::GetDefault()->GetMessageText(504011);
    const MCString theYes = MessageLib::GetDefault()->GetMessageText(504010);
    EXPECT_STREQ(theTexts[0].CStr(), (MCString("0- ") + theNo).CStr());
    EXPECT_STREQ(theTexts[1].CStr(), (MCString("1- ") + theYes).CStr());
    EXPECT_FALSE(Object().GetValueListFieldInfo("Code", theMinimum, theMaximum, theTexts));
}

// Copies.

class APIObjCloneTest : public APIObjFieldTest {
protected:
    void SetUp() override
    {
        APIObjFieldTest::SetUp();
        // Identity and read-only fields refuse a store by name, so ParentID and CreatedBy are
        // written straight into the record. The cast relies on the fixture having built a
        // TestParent.
        auto& theRecord = static_cast<TestParent&>(Object()).Record();
        theRecord.ParentID = 31;
        std::snprintf(theRecord.CreatedBy, sizeof(theRecord.CreatedBy), "%s", "loader");
        ASSERT_TRUE(Object().SetFieldValueAsString("Code", "P1"));
        ASSERT_TRUE(Object().SetFieldValueAsString("Rate", "4.5"));
    }
};

TEST_F(APIObjCloneTest, ACloneIsANewObjectWithEveryField)
{
    const MCEnvelope<BRAPIObj> theCloneE = Object().Clone();
    ASSERT_FALSE(theCloneE.IsNull());
    EXPECT_NE(theCloneE.GetPtr(), &Object());
    // A full clone takes over the ID as well, so original and copy both answer 31.
    EXPECT_EQ(theCloneE->GetID().Value(), 31);
    char theBuffer[32] = {};
    // CreatedBy covers a read-only field and Priority one that the fixture never set; both must
    // match the original's text.
    for (const char* theFieldP : {"Code", "Rate", "CreatedBy", "Priority"}) {
        ASSERT_TRUE(theCloneE->GetFieldValueAsString(theFieldP, theBuffer, sizeof(theBuffer)));
        EXPECT_EQ(std::string(theBuffer), Text(theFieldP)) << theFieldP;
    }
    EXPECT_TRUE(theCloneE->IsModifiedFlagSet());
    EXPECT_FALSE(theCloneE->MaySetReadOnly());
    EXPECT_FALSE(Object().MaySetReadOnly());
}

TEST_F(APIObjCloneTest, CloneIntoCopiesEveryFieldIntoTheGivenObject)
{
    const MCEnvelope<BRAPIObj> theTargetE = BRAPIObj::ConstructNewObject("TestParent", nullptr);
    // Passing true copies everything into an existing object, including the ID and CreatedBy that
    // a store by name would refuse.
    ASSERT_TRUE(Object().CloneInto(theTargetE, true));
    EXPECT_EQ(theTargetE->GetID().Value(), 31);
    char theBuffer[32] = {};
    ASSERT_TRUE(theTargetE->GetFieldValueAsString("CreatedBy", theBuffer, sizeof(theBuffer)));
    EXPECT_STREQ(theBuffer, "loader");
}

TEST_F(APIObjCloneTest, ACopyOfValuesOnlyKeepsTheTargetsIdentityReadOnlyAndParentFields)
{
    const MCEnvelope<BRAPIObj> theTargetE = BRAPIObj::ConstructNewObject("TestParent", nullptr);
    MCEnvelope<BRAPIObj> theResultE;
    // The two flags are false here: the target is used as it stands and returned through
    // theResultE, and protected fields are left out. Code arrives as "P1", while the ID stays null
    // and CreatedBy empty.
    Object().GenericClone(theResultE, false, theTargetE, false);
    ASSERT_EQ(theResultE.GetPtr(), theTargetE.GetPtr());
    EXPECT_TRUE(theTargetE->GetID().IsNull());
    char theBuffer[32] = {};
    ASSERT_TRUE(theTargetE->GetFieldValueAsString("CreatedBy", theBuffer, sizeof(theBuffer)));
    EXPECT_STREQ(theBuffer, "");
    ASSERT_TRUE(theTargetE->GetFieldValueAsString("Code", theBuffer, sizeof(theBuffer)));
    EXPECT_STREQ(theBuffer, "P1");

    const MCEnvelope<BRAPIObj> theChildE = BRAPIObj::ConstructNewObject("TestChild", nullptr);
    ASSERT_TRUE(theChildE->SetFieldValueAsString("ParentID", "8"));
    const MCEnvelope<BRAPIObj> theChildCopyE = BRAPIObj::ConstructNewObject("TestChild", nullptr);
    // The parent link counts as protected too: the source child has 8, yet the copy still reads
    // "-1". theResultE is used again and now refers to the child copy.
    theChildE->GenericClone(theResultE, false, theChildCopyE, false);
    EXPECT_TRUE(theChildCopyE->GetID().IsNull());
    ASSERT_TRUE(theChildCopyE->GetFieldValueAsString("ParentID", theBuffer, sizeof(theBuffer)));
    EXPECT_STREQ(theBuffer, "-1");
}

TEST_F(APIObjCloneTest, ACopyIntoAnObjectOfAnotherTypeIsRefused)
{
    const MCEnvelope<BRAPIObj> theChildE = BRAPIObj::ConstructNewObject("TestChild", nullptr);
    MCEnvelope<BRAPIObj> theResultE;
    // Even a copy of all fields is refused with an exception when the types differ, so the caller
    // cannot miss it as it could a returned false.
    EXPECT_THROW(Object().GenericClone(theResultE, true, theChildE, false), MCException);
}

} // namespace
