// Conversion factors between units: within a system, across the systems of a
// class, refused across classes and for a missing unit, and refused where the
// factor cannot be computed (a divisor the tolerance turned into zero, a
// factor beyond what a double holds).
#include "BRErrObj.h"
#include "MCOREdouble.h"
#include "UOMFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>

namespace {

// A weight class with a metric and an imperial system, a length class, a
// class of very small units and a class whose stored multipliers a client
// could never save (written in SQL).
class ConvertTest : public UOMTest {
protected:
    void SetUp() override
    {
        UOMTest::SetUp();
        const MCEnvelope<BRUOMClass> theWeightE = SaveClass("WEIGHT");
        const MCEnvelope<BRUOMSystem> theMetricE = SaveSystem(theWeightE, "METRIC", 1.0);
        // A unit's size is its own multiplier times its system's, and a factor is the first unit's
        // size divided by the second's. KG to OZ is 1000 * 1 / (0.0625 * 453.59237), about 35.27.
        const MCEnvelope<BRUOMSystem> theImperialE = SaveSystem(theWeightE, "IMPERIAL", 453.59237);
        Keep(SaveUnit(theMetricE, "G", 1.0));
        Keep(SaveUnit(theMetricE, "KG", 1000.0));
        Keep(SaveUnit(theImperialE, "LB", 1.0));
        Keep(SaveUnit(theImperialE, "OZ", 0.0625));
        const MCEnvelope<BRUOMClass> theLengthE = SaveClass("LENGTH");
        Keep(SaveUnit(SaveSystem(theLengthE, "SI", 1.0), "M", 1.0));
        const MCEnvelope<BRUOMClass> theTinyE = SaveClass("TINY");
        // Each multiplier of 1e-5 lies above the usual tolerance of 1e-6, but their product 1e-10
        // lies below it. T1 to T2 therefore gives zero, and T2 to T1 has a divisor that counts as
        // zero.
        Keep(SaveUnit(SaveSystem(theTinyE, "SMALLSCALE", 1e-5), "T1", 1e-5));
        Keep(SaveUnit(SaveSystem(theTinyE, "UNITSCALE", 1.0), "T2", 1.0));
        const MCEnvelope<BRUOMClass> theHugeE = SaveClass("HUGE");
        const MCEnvelope<BRUOMSystem> theVastE = SaveSystem(theHugeE, "VAST", 1.0);
        Keep(SaveUnit(theVastE, "BIG", 1.0));
        Keep(SaveUnit(theVastE, "BIGGER", 1.0));
        Keep(SaveUnit(theVastE, "MINI", 1e-5));
        Keep(SaveUnit(SaveSystem(theHugeE, "FINE", 1.0), "SMALL", 1e-5));
        const std::string theVast = std::to_string(theVastE->GetID().Value());
        // BIG becomes 1e300 * 1e300, beyond a double, once the system multiplier counts. BIGGER to
        // MINI stays within VAST, where that multiplier is ignored, and overflows through 1e305 /
        // 1e-5 = 1e310. The objects saved above still hold 1.0, so the cases must read the units
        // afresh through Stored.
        Rows("UPDATE M_UOMSYSTEM SET MULTIPLIER = 1e300 WHERE UOMSYSTEMID = " + theVast
             + "; UPDATE M_UOM SET MULTIPLIER = 1e300 WHERE CODE = 'BIG'"
             + "; UPDATE M_UOM SET MULTIPLIER = 1e305 WHERE CODE = 'BIGGER'");
    }

    void Keep(const MCEnvelope<BRUOM>& prmUnitE) { itsUnitIDs[prmUnitE->Record().Code] = prmUnitE->GetID(); }

    SQLNullableLong IDOf(const std::string& prmCode)
    {
        // A code that was never kept, such as NONE, gets an ID that no saved unit is expected to
        // have, which is how the missing unit case is made.
        const auto theFoundP = itsUnitIDs.find(prmCode);
        return theFoundP != itsUnitIDs.end() ? theFoundP->second : SQLNullableLong(999999);
    }

    // The unit as a later session reads it.
    MCEnvelope<BRUOM> Stored(const std::string& prmCode) { return BRUOM::GetByID(IDOf(prmCode), Reader()); }

    std::map<std::string, SQLNullableLong> itsUnitIDs;
};

struct ConvertCase {
    const char* itsName;
    const char* itsFrom;
    const char* itsTo;
    // Compared only when itsMessageNumber is 0; the refused cases leave it at 0.0.
    double itsFactor;
    // 0 when the conversion succeeds.
    int itsMessageNumber;
    int itsErrorCode;
};

void PrintTo(const ConvertCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsFrom << " to " << prmCase.itsTo;
}

const ConvertCase theConvertCases[] = {
    {"ToItself", "KG", "KG", 1.0, 0, 0},
    {"KilogramToGram", "KG", "G", 1000.0, 0, 0},
    {"GramToKilogram", "G", "KG", 0.001, 0, 0},
    {"WithinASystemIgnoresItsMultiplier", "LB", "OZ", 16.0, 0, 0},
    {"AcrossSystemsWithBothMultipliers", "LB", "G", 453.59237, 0, 0},
    {"AcrossSystemsTheOtherWay", "KG", "OZ", 1000.0 / (453.59237 * 0.0625), 0, 0},
    {"FactorBelowTheToleranceIsZero", "T1", "T2", 0.0, 0, 0},
    {"AcrossClassesIsRefused", "KG", "M", 0.0, 202007, 2},
    {"ToAMissingUnitIsRefused", "KG", "NONE", 0.0, 100087, 0},
    {"DivisorBelowTheToleranceIsRefused", "T2", "T1", 0.0, 202009, 0},
    {"FactorBeyondADoubleAcrossSystemsIsRefused", "BIG", "SMALL", 0.0, 202010, 0},
    {"FactorBeyondADoubleWithinASystemIsRefused", "BIGGER", "MINI", 0.0, 202010, 0},
};

// ConvertTest already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class ConvertCaseTest : public ConvertTest, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(ConvertCaseTest, GivesTheFactorOrRefuses)
{
    const ConvertCase& theCase = GetParam();
    const MCEnvelope<BRUOM> theFromE = Stored(theCase.itsFrom);
    ASSERT_FALSE(theFromE.IsNull());
    if (theCase.itsMessageNumber == 0) {
        const double theFactor = theFromE->Convert(IDOf(theCase.itsTo));
        // The allowance is relative to the expected factor. For an expected 0.0 it shrinks to
        // nothing, so T1 to T2 must give exactly zero and not 1e-10.
        EXPECT_NEAR(theFactor, theCase.itsFactor, 1e-9 * std::fabs(theCase.itsFactor));
        return;
    }
    // Caught by hand because both the text and the code of the error are checked. The brackets
    // around the number keep it from matching part of a longer one.
    try {
        const double theFactor = theFromE->Convert(IDOf(theCase.itsTo));
        ADD_FAILURE() << "converted with the factor " << theFactor;
    } catch (const BRErrObj& prmError) {
        const std::string theText = prmError.GetText();
        EXPECT_NE(theText.find("[" + std::to_string(theCase.itsMessageNumber) + "]"), std::string::npos) << theText;
        EXPECT_EQ(prmError.GetCode(), theCase.itsErrorCode) << theText;
    }
}

INSTANTIATE_TEST_SUITE_P(Units, ConvertCaseTest, ::testing::ValuesIn(theConvertCases),
                         [](const ::testing::TestParamInfo<ConvertCase>& prmInfo) { return prmInfo.param.itsName; });

TEST_F(ConvertTest, ANewUnitConvertsToItselfWithoutReadingAnything)
{
    // The unit is unsaved, has no system and has a multiplier of zero, which would be a zero
    // divisor. The answer 1.0 shows that equal IDs are settled before any of these matter.
    const MCEnvelope<BRUOM> theNewE = NewUnit(SQLNullableLong(INV_ID), "NEW", 0.0);
    EXPECT_EQ(static_cast<double>(theNewE->Convert(theNewE->GetID())), 1.0);
}

TEST_F(ConvertTest, ARaisedToleranceRefusesTheDivisorItTurnsIntoZero)
{
    const MCEnvelope<BRUOMClass> theClassE = SaveClass("VOLUME");
    const MCEnvelope<BRUOMSystem> theSystemE = SaveSystem(theClassE, "LITRES", 1.0);
    const SQLNullableLong theLitre = SaveUnit(theSystemE, "L", 1.0)->GetID();
    const SQLNullableLong theMillilitre = SaveUnit(theSystemE, "ML", 0.001)->GetID();
    // Raised only after both units are saved. The divisor 0.001 now lies below 0.01 and counts as
    // zero, where the usual tolerance would allow a factor of 1000. TearDown puts the tolerance
    // back for the next test.
    MCDouble::SetTolerance(0.01);
    const MCEnvelope<BRUOM> theLitreE = BRUOM::GetByID(theLitre, Reader());
    try {
        const double theFactor = theLitreE->Convert(theMillilitre);
        ADD_FAILURE() << "converted with the factor " << theFactor;
    } catch (const BRErrObj& prmError) {
        EXPECT_NE(std::string(prmError.GetText()).find("[202009]"), std::string::npos) << prmError.GetText();
    }
    EXPECT_EQ(static_cast<double>(BRUOM::GetByID(theMillilitre, Reader())->Convert(theLitre)), 0.0)
        << "a factor below the tolerance is zero";
}

TEST_F(ConvertTest, TheClassComesFromTheUnitsSystem)
{
    const MCEnvelope<BRUOM> theGramE = Stored("G");
    const MCEnvelope<BRUOM> thePoundE = Stored("LB");
    // G and LB belong to different systems of WEIGHT, so equal IDs here show that the class is
    // found through the system.
    EXPECT_EQ(theGramE->GetClassID(), thePoundE->GetClassID());
    EXPECT_FALSE(theGramE->GetClassID() == Stored("M")->GetClassID());
    const MCEnvelope<BRUOM> theOrphanE = NewUnit(SQLNullableLong(999999), "ORPHAN", 1.0);
    EXPECT_THROW(theOrphanE->GetClassID(), BRErrObj);
    // The refusal is not only thrown but also left in the unit's own error object, where ErrorText
    // reads it.
    EXPECT_NE(ErrorText(*theOrphanE.GetPtr()).find("[100087]"), std::string::npos) << ErrorText(*theOrphanE.GetPtr());
}

} // namespace
