// Every registered type has an object type number of its own, and every
// business type a table number of its own: the in-process list tells objects
// apart by table number and ID, so two types sharing one would take each
// other's marks.
// A class that repeats a number fails here, naming both types.
#include "BRBaseObj.h"
#include "BRObjectTypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TypeNumbers {
    std::string itsName;
    int itsObjectTypeID = 0;
    // Only a business object has one.
    std::optional<int> itsTableID;

    bool operator==(const TypeNumbers&) const = default;
};

// The numbers of every registered type of a stored object.
std::vector<TypeNumbers> RegisteredTypeNumbers()
{
    std::vector<TypeNumbers> theTypes;
    for (const auto& [theKey, theEntry] : GetObjectTypeMap()) {
        if (theEntry.itsFactoryP == nullptr)
            continue;
        const MCEnvelope<BRAPIObj> theObjectE = theEntry.itsFactoryP(nullptr);
        const auto* theStoredP = dynamic_cast<const BRDBBaseObj*>(theObjectE.GetPtr());
        if (theStoredP == nullptr)
            continue;
        const auto* theBusinessP = dynamic_cast<const BRBaseObj*>(theStoredP);
        theTypes.push_back({theEntry.itsName, theStoredP->GetObjectTypeID(),
                            theBusinessP != nullptr ? std::optional<int>(theBusinessP->GetTableId()) : std::nullopt});
    }
    return theTypes;
}

// "<what> <number>: <type>, <type>" for each number that more than one type has.
std::vector<std::string> Repeats(const char* prmWhatP, const std::map<int, std::set<std::string>>& prmTypes)
{
    std::vector<std::string> theRepeats;
    for (const auto& [theNumber, theTypes] : prmTypes) {
        if (theTypes.size() < 2)
            continue;
        std::string theText = std::string(prmWhatP) + " " + std::to_string(theNumber) + ":";
        for (const std::string& theType : theTypes)
            theText += (theText.back() == ':' ? " " : ", ") + theType;
        theRepeats.push_back(theText);
    }
    return theRepeats;
}

// The object type numbers that two types share, then the table numbers.
std::vector<std::string> RepeatedNumbers(const std::vector<TypeNumbers>& prmTypes)
{
    std::map<int, std::set<std::string>> theByObjectTypeID;
    std::map<int, std::set<std::string>> theByTableID;
    for (const TypeNumbers& theType : prmTypes) {
        theByObjectTypeID[theType.itsObjectTypeID].insert(theType.itsName);
        if (theType.itsTableID)
            theByTableID[*theType.itsTableID].insert(theType.itsName);
    }
    std::vector<std::string> theRepeats = Repeats("OBJECT_TYPE_ID", theByObjectTypeID);
    for (std::string& theRepeat : Repeats("TABLE_ID", theByTableID))
        theRepeats.push_back(std::move(theRepeat));
    return theRepeats;
}

TEST(TypeNumberTest, EveryTypeAndEveryTableHasANumberOfItsOwn)
{
    const std::vector<TypeNumbers> theTypes = RegisteredTypeNumbers();
    ASSERT_NE(std::ranges::find(theTypes, TypeNumbers{"COLineItem", 16, 2}), theTypes.end())
        << "the business classes are registered, their numbers read";
    EXPECT_EQ(RepeatedNumbers(theTypes), std::vector<std::string>{});
}

TEST(TypeNumberTest, ARepeatedNumberIsFoundWithTheTypesThatShareIt)
{
    const std::vector<TypeNumbers> theTypes = {
        {"Item", 37, 16}, {"COLineItem", 16, 2}, {"Copy", 37, 40}, {"Other", 41, 2}, {"Link", 37, std::nullopt},
    };
    EXPECT_EQ(RepeatedNumbers(theTypes), (std::vector<std::string>{"OBJECT_TYPE_ID 37: Copy, Item, Link",
                                                                   "TABLE_ID 2: COLineItem, Other"}));
    EXPECT_EQ(RepeatedNumbers({theTypes[0], theTypes[1]}), std::vector<std::string>{})
        << "an object type number may be another type's table number";
}

} // namespace
