// Every list field that names the column linking its elements (ElementsBy) is
// loaded by that column alone: it must be an ID column of the elements' own
// table other than their identity, and where the elements' column table says
// which type the column refers to, the list's owner. A misspelt or misplaced
// column would leave the list empty or fail on its first read; here it fails
// naming the list.
#include "BRAPIObj.h"
#include "BRObjectTypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LinkedList {
    std::string itsOwnerType;
    std::string itsField;
    std::string itsElementType;
    std::string itsLink;
};

// The lists of every registered type with a table that name their link.
std::vector<LinkedList> LinkedLists()
{
    std::vector<LinkedList> theLists;
    for (const auto& [theKey, theEntry] : GetObjectTypeMap()) {
        if (theEntry.itsTableName[0] == '\0' || theEntry.itsFactoryP == nullptr)
            continue;
        const MCEnvelope<BRAPIObj> theOwnerE = theEntry.itsFactoryP(nullptr);
        for (const BRFieldEntry* theFieldP : theOwnerE->GetFieldMap()) {
            const BRField& theField = theFieldP->GetField();
            if (theField.GetType() == BRField::BR_VECTOR && theField.GetElementsBy().Length() > 0)
                theLists.push_back({theEntry.itsName, theField.GetName(), theField.GetLinkedTypeName(),
                                    theField.GetElementsBy().CStr()});
        }
    }
    return theLists;
}

// The elements' field stored in that column; null when none is.
const BRFieldEntry* FieldOfColumn(BRAPIObj& prmElement, const std::string& prmColumn)
{
    for (const BRFieldEntry* theFieldP : prmElement.GetFieldMap()) {
        if (theFieldP->GetField().HasColumn() && prmColumn == theFieldP->GetField().GetColumn())
            return theFieldP;
    }
    return nullptr;
}

TEST(ListLinkTest, EveryLinkIsAnIDColumnOfTheElementsTableReferringToTheOwner)
{
    const std::vector<LinkedList> theLists = LinkedLists();
    ASSERT_FALSE(theLists.empty());
    for (const LinkedList& theList : theLists) {
        const std::string theName = theList.itsOwnerType + "." + theList.itsField + " by " + theList.itsLink;
        const BRObjectTypeEntry* theElementTypeP = FindObjectTypeEntry(theList.itsElementType.c_str());
        if (theElementTypeP == nullptr || theElementTypeP->itsFactoryP == nullptr) {
            ADD_FAILURE() << theName << ": the element type " << theList.itsElementType << " is not registered";
            continue;
        }
        EXPECT_EQ(theList.itsLink.substr(0, theList.itsLink.find('.')), theElementTypeP->itsTableName)
            << theName << ": not a column of the table of " << theList.itsElementType;
        const MCEnvelope<BRAPIObj> theElementE = theElementTypeP->itsFactoryP(nullptr);
        const BRFieldEntry* theEntryP = FieldOfColumn(*theElementE.GetPtr(), theList.itsLink);
        if (theEntryP == nullptr) {
            ADD_FAILURE() << theName << ": no field of " << theList.itsElementType << " is stored there";
            continue;
        }
        EXPECT_FALSE(theEntryP->HasFlag(BRFieldEntry::IDENTITY)) << theName << ": the elements' own identity";
        const BRField* theLinkP = &theEntryP->GetField();
        EXPECT_EQ(theLinkP->GetType(), BRField::BR_ID) << theName << ": the column holds no ID";
        if (!theLinkP->GetFkObjectType().IsNull()) {
            EXPECT_EQ(theLinkP->GetFkObjectType(), GetObjectTypeIDByName(theList.itsOwnerType.c_str()))
                << theName << ": the column refers to another type";
        }
    }
}

} // namespace
