// Adds that an owner refuses and vectors that only the library fills, as a
// client meets them through orvane.h on the program's database of the kind
// under test: a refused element stays as it was, owned by nobody, so that it
// outlives the owner's handle (the sanitizer build finds no fault in it); a
// read-only vector takes no add, no delete and no clear, and is still read.
#include "ApiTestSession.h"
#include "HeldReservation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::HasSubstr;

namespace {

class VectorRefusalClientTest : public KindSessionTest {
protected:
    // A new object of the type and a new one of its vector's elements.
    std::pair<int, int> NewOwnerAndElement(const std::string& prmType, const std::string& prmField)
    {
        return {BRGetNewObjectHandle(itsSession, prmType.c_str()),
                BRGetNewObjectHandle(itsSession, BRGetVectorObjectsName(prmType.c_str(), prmField.c_str()))};
    }
};

// An element that the owner's rules refuse, with the fields set first.
struct RefusedAdd {
    const char* itsNameP;
    const char* itsOwnerTypeP;
    const char* itsVectorP;
    const char* itsElementTypeP;
    std::vector<std::pair<const char*, const char*>> itsElementFields;
    const char* itsReasonP;
    // What the element's save answers once the owner is gone: the element's
    // own rules alone decide it.
    int itsSaveAnswer;
};

void PrintTo(const RefusedAdd& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class RefusedAddTest : public VectorRefusalClientTest, public ::testing::WithParamInterface<RefusedAdd> {};

TEST_P(RefusedAddTest, TheElementOutlivesTheOwnerThatRefusedIt)
{
    const RefusedAdd& theCase = GetParam();
    const int theOwner = BRGetNewObjectHandle(itsSession, theCase.itsOwnerTypeP);
    const int theElement = BRGetNewObjectHandle(itsSession, theCase.itsElementTypeP);
    ASSERT_NE(theOwner, 0) << LastAPIError();
    ASSERT_NE(theElement, 0) << LastAPIError();
    for (const auto& [theField, theValue] : theCase.itsElementFields)
        ASSERT_EQ(BRSetFieldValueAsString(theElement, theField, theValue), BR_OK) << theField;

    EXPECT_EQ(BRAddElementToVector(theOwner, theCase.itsVectorP, theElement), BR_FAILED);
    EXPECT_NE(std::string(BRGetLastError(theOwner)).find(theCase.itsReasonP), std::string::npos)
        << BRGetLastError(theOwner);
    int theCount = -1;
    EXPECT_EQ(BRGetElementCountOfVector(theOwner, theCase.itsVectorP, &theCount), BR_OK);
    EXPECT_EQ(theCount, 0) << "the refused element stays out of the vector";

    BRReleaseHandle(theOwner);
    // The element no longer knows the owner: its save checks it alone.
    EXPECT_EQ(BRSaveObject(theElement), theCase.itsSaveAnswer) << BRGetLastError(theElement);
    EXPECT_STREQ(BRGetObjectName(theElement), theCase.itsElementTypeP);
    BRReleaseHandle(theElement);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, RefusedAddTest,
    ::testing::Values(RefusedAdd{"RouteWithoutBlocksInAGroup", "AltBlockGroup", "ALTBLOCKROUTELIST", "AltBlockRoute",
                                 {}, "[232001]", BR_FAILED},
                      RefusedAdd{"LinkOfBlocksOutsideTheProcess",
                                 "Process",
                                 "OBPREDSUCCLIST",
                                 "OprBlkSuccPred",
                                 {{"OPRBLKPREDID", "870101"}, {"OPRBLKSUCCID", "870102"}},
                                 "[207029]",
                                 BR_OK}),
    [](const ::testing::TestParamInfo<RefusedAdd>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

// An add that the database breaks off, the block's identity meeting another
// writer's lock on its reservation: the block is left as it was, as by a
// refusal, and outlives the process (the sanitizer build finds no fault in
// its save).
TEST_F(VectorRefusalClientTest, AnAddBrokenOffByALockLeavesTheElementToItself)
{
    const int theProcess = BRGetNewObjectHandle(itsSession, "Process");
    const int theBlock = BRGetNewObjectHandle(itsSession, "OperationBlock");
    ASSERT_NE(theProcess, 0) << LastAPIError();
    ASSERT_NE(theBlock, 0) << LastAPIError();
    for (const auto& [theField, theValue] : {std::pair{"Code", "LOCKED"}, {"Multiplier", "1"}, {"MultiplierType", "0"}})
        ASSERT_EQ(BRSetFieldValueAsString(theBlock, theField, theValue), BR_OK) << theField;
    int theAnswer = BR_OK;
    {
        const HeldReservation theHeld(Database(), "M_OPERATIONBLOCK", std::chrono::seconds(30));
        theAnswer = BRAddElementToVector(theProcess, "OPERATIONBLOCKLIST", theBlock);
    }
    // The failure result, with the lock's message as the library's own text.
    EXPECT_EQ(theAnswer, BR_NOTHING_DONE);
    EXPECT_THAT(LastAPIError(), AnyOf(HasSubstr("lock"), HasSubstr("busy")));
    int theCount = -1;
    EXPECT_EQ(BRGetElementCountOfVector(theProcess, "OPERATIONBLOCKLIST", &theCount), BR_OK);
    EXPECT_EQ(theCount, 0) << "the block stays out of the vector";

    BRReleaseHandle(theProcess);
    const int theTransaction = BRBeginTransaction(itsSession, BR_TRANSACTION_CLIENT);
    ASSERT_NE(theTransaction, 0) << LastAPIError();
    EXPECT_EQ(BRSaveObject(theBlock), BR_OK) << BRGetLastError(theBlock);
    EXPECT_EQ(BREndTransaction(theTransaction, 0), BR_OK) << LastAPIError();
    BRReleaseHandle(theBlock);
}

// The vectors of every registered type, as type and field; with
// prmReadOnly those that the description marks read-only, else the others.
std::vector<std::pair<std::string, std::string>> Vectors(bool prmReadOnly)
{
    std::vector<std::pair<std::string, std::string>> theVectors;
    const std::string theTypes = BRGetObjectsName();
    for (std::size_t theStart = 0; theStart <= theTypes.size();) {
        const std::size_t theEnd = std::min(theTypes.find('\t', theStart), theTypes.size());
        const std::string theType = theTypes.substr(theStart, theEnd - theStart);
        const char* theFieldsP = theType.empty() ? nullptr : BRGetObjectFields(theType.c_str());
        const std::string theFields = theFieldsP != nullptr ? theFieldsP : "";
        for (std::size_t theAt = 0; !theFields.empty() && theAt <= theFields.size();) {
            const std::size_t theStop = std::min(theFields.find('\t', theAt), theFields.size());
            const std::string theField = theFields.substr(theAt, theStop - theAt);
            if (BRGetFieldType(theType.c_str(), theField.c_str()) == BR_APITYPE_VECTOR
                && ((BRGetFieldFlagsMask(theType.c_str(), theField.c_str()) & BR_FIELD_READ_ONLY) != 0) == prmReadOnly)
                theVectors.emplace_back(theType, theField);
            theAt = theStop + 1;
        }
        theStart = theEnd + 1;
    }
    return theVectors;
}

// A new element of the vector's type added to a new owner, as each vector's
// rules take or refuse it: a refused one is out of the vector and outlives
// the owner's handle, its save (rolled back) checking it alone.
TEST_F(VectorRefusalClientTest, EveryVectorLeavesARefusedNewElementToItself)
{
    const std::vector<std::pair<std::string, std::string>> theVectors = Vectors(false);
    EXPECT_GT(theVectors.size(), 40U);
    int theRefused = 0;
    for (const auto& [theType, theField] : theVectors) {
        SCOPED_TRACE(theType + "." + theField);
        const auto [theOwner, theElement] = NewOwnerAndElement(theType, theField);
        ASSERT_NE(theOwner, 0) << LastAPIError();
        ASSERT_NE(theElement, 0) << LastAPIError();
        int theBefore = -1;
        const bool theCounted = BRGetElementCountOfVector(theOwner, theField.c_str(), &theBefore) == BR_OK;
        if (BRAddElementToVector(theOwner, theField.c_str(), theElement) != BR_OK) {
            ++theRefused;
            int theAfter = -1;
            EXPECT_EQ(BRGetElementCountOfVector(theOwner, theField.c_str(), &theAfter) == BR_OK, theCounted);
            EXPECT_EQ(theAfter, theBefore);
        }
        BRReleaseHandle(theOwner);
        const int theTransaction = BRBeginTransaction(itsSession, BR_TRANSACTION_CLIENT);
        ASSERT_NE(theTransaction, 0) << LastAPIError();
        EXPECT_NE(BRSaveObject(theElement), BR_NOTHING_DONE) << "the element's handle holds";
        EXPECT_NE(BREndTransaction(theTransaction, 0), BR_NOTHING_DONE);
        BRReleaseHandle(theElement);
    }
    EXPECT_GT(theRefused, 0);
}

TEST_F(VectorRefusalClientTest, AReadOnlyVectorTakesNoAddNoDeleteAndNoClearButIsRead)
{
    const std::vector<std::pair<std::string, std::string>> theVectors = Vectors(true);
    const auto theListed = [&](const char* prmTypeP) {
        return std::any_of(theVectors.begin(), theVectors.end(), [&](const auto& prmVector) {
            return prmVector.first == prmTypeP && prmVector.second == "SCHWORKTEAMLIST";
        });
    };
    EXPECT_TRUE(theListed("MOStep") && theListed("Resource")) << "the scheduled teams of steps and resources";
    for (const auto& [theType, theField] : theVectors) {
        SCOPED_TRACE(theType + "." + theField);
        const auto [theOwner, theElement] = NewOwnerAndElement(theType, theField);
        ASSERT_NE(theOwner, 0) << LastAPIError();
        ASSERT_NE(theElement, 0) << LastAPIError();

        EXPECT_EQ(BRAddElementToVector(theOwner, theField.c_str(), theElement), BR_FAILED);
        const std::string theReason = BRGetLastError(theOwner);
        EXPECT_NE(theReason.find(theField), std::string::npos) << theReason;
        EXPECT_NE(theReason.find("read-only"), std::string::npos) << theReason;
        EXPECT_EQ(BRClearVector(theOwner, theField.c_str()), BR_NOTHING_DONE);
        EXPECT_EQ(BRDeleteVectorElement(theOwner, theField.c_str(), 0), BR_FAILED);
        EXPECT_NE(std::string(BRGetLastError(theOwner)).find("read-only"), std::string::npos);
        int theCount = -1;
        EXPECT_EQ(BRGetElementCountOfVector(theOwner, theField.c_str(), &theCount), BR_OK);
        EXPECT_EQ(theCount, 0);
        BRReleaseHandle(theElement);
        BRReleaseHandle(theOwner);
    }
}

} // namespace
