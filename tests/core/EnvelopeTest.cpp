/*
 * Checks how MCEnvelope shares ownership of objects derived from MCLetter. The usage count is kept
 * in the letter, goes up with each further envelope that holds it, and the letter is deleted when
 * the last one lets go. CountedLetter reports its destruction in an int of the test, so deletions
 * can be counted without touching a deleted object. Tests therefore declare the counter before the
 * envelopes, which makes it outlive them.
 */
#include "MCOREexception.h"
#include "MCOREletenv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace {

// A letter that counts its destructions in a counter of the test.
class CountedLetter : public MCLetter {
public:
    explicit CountedLetter(int* prmDeletionsP) : itsDeletionsP(prmDeletionsP) {}
    ~CountedLetter() override { ++*itsDeletionsP; }
    int Value() const { return 7; }

private:
    // Not owned, and must outlive the letter. A copied letter takes over the pointer, so its
    // destruction is counted in the same place.
    int* itsDeletionsP;
};

class DerivedLetter : public CountedLetter {
public:
    using CountedLetter::CountedLetter;
};

// A sibling of DerivedLetter: both fit in an envelope of CountedLetter, but neither is the other.
class OtherLetter : public CountedLetter {
public:
    using CountedLetter::CountedLetter;
};

} // namespace

TEST(Envelope, OneEnvelopeDeletesItsLetterOnce)
{
    int deletions = 0;
    {
        const MCEnvelope<CountedLetter> letterE(new CountedLetter(&deletions));
        EXPECT_EQ(letterE->GetUsageCount(), 1);
        EXPECT_EQ(letterE->Value(), 7);
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(Envelope, TheLastOfTwoEnvelopesDeletes)
{
    int deletions = 0;
    // Held by a unique_ptr so that the first envelope can be destroyed while the second still
    // exists.
    auto firstE = std::make_unique<MCEnvelope<CountedLetter>>(new CountedLetter(&deletions));
    {
        const MCEnvelope<CountedLetter> secondE(*firstE);
        EXPECT_EQ(secondE.GetPtr(), firstE->GetPtr());
        EXPECT_EQ(secondE->GetUsageCount(), 2);
        firstE.reset();
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(secondE->GetUsageCount(), 1);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(Envelope, AnEmptyEnvelopeHoldsNothing)
{
    const MCEnvelope<CountedLetter> emptyE;
    EXPECT_TRUE(emptyE.IsNull());
    EXPECT_EQ(emptyE.GetPtr(), nullptr);
    const MCEnvelope<CountedLetter> copyE(emptyE);
    EXPECT_TRUE(copyE.IsNull());
    const MCEnvelope<CountedLetter> nullE(nullptr);
    EXPECT_TRUE(nullE.IsNull());
}

TEST(Envelope, MemberAccessThroughAnEmptyEnvelopeFailsTheAssertion)
{
    const MCEnvelope<CountedLetter> emptyE;
    // The exception comes from the member access itself, before Value is called on a null pointer.
    EXPECT_THAT([&] { emptyE->Value(); }, ThrowsMessage<MCException>(HasSubstr("ptr != 0")));
}

TEST(Envelope, ALetterOutsideEnvelopesKeepsCountZero)
{
    int deletions = 0;
    {
        const CountedLetter local(&deletions);
        EXPECT_EQ(local.GetUsageCount(), 0);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(Envelope, ACopiedLetterIsANewObject)
{
    int deletions = 0;
    const MCEnvelope<CountedLetter> originalE(new CountedLetter(&deletions));
    const CountedLetter copy(*originalE.GetPtr());
    // The count belongs to the object and is not copied: the original has 1, the copy starts at 0.
    EXPECT_EQ(copy.GetUsageCount(), 0);
    CountedLetter assigned(&deletions);
    assigned = *originalE.GetPtr();
    EXPECT_EQ(assigned.GetUsageCount(), 0);
    EXPECT_EQ(originalE->GetUsageCount(), 1);
}

TEST(Envelope, ReassignmentReleasesTheOldLetter)
{
    int oldDeletions = 0;
    int newDeletions = 0;
    MCEnvelope<CountedLetter> letterE(new CountedLetter(&oldDeletions));
    const MCEnvelope<CountedLetter> otherE(new CountedLetter(&newDeletions));
    // The old letter drops from 1 to 0 and is deleted, while the new one is now held twice.
    letterE = otherE;
    EXPECT_EQ(oldDeletions, 1);
    EXPECT_EQ(letterE.GetPtr(), otherE.GetPtr());
    EXPECT_EQ(otherE->GetUsageCount(), 2);
    letterE = nullptr;
    EXPECT_TRUE(letterE.IsNull());
    EXPECT_EQ(otherE->GetUsageCount(), 1);
    EXPECT_EQ(newDeletions, 0);
    // A letter assigned as a plain pointer is taken over by the envelope and counted from 1.
    letterE = new CountedLetter(&oldDeletions);
    EXPECT_EQ(letterE->GetUsageCount(), 1);
}

TEST(Envelope, SelfAssignmentKeepsTheLetter)
{
    int deletions = 0;
    MCEnvelope<CountedLetter> letterE(new CountedLetter(&deletions));
    const MCEnvelope<CountedLetter>& aliasE = letterE;
    // Letting go of the old letter before taking the new one would bring the count from 1 to 0 and
    // delete the letter still in use.
    letterE = aliasE;
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(letterE->GetUsageCount(), 1);
    // Assigning the plain pointer already held must not count it a second time either.
    letterE = letterE.GetPtr();
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(letterE->GetUsageCount(), 1);
}

TEST(Envelope, MovingHandsTheCountOver)
{
    int deletions = 0;
    MCEnvelope<CountedLetter> sourceE(new CountedLetter(&deletions));
    // Unlike a copy, which would raise the count to 2, a move empties the source and leaves the
    // count at 1.
    MCEnvelope<CountedLetter> targetE(std::move(sourceE));
    EXPECT_TRUE(sourceE.IsNull());
    EXPECT_EQ(targetE->GetUsageCount(), 1);
    MCEnvelope<CountedLetter> lastE;
    lastE = std::move(targetE);
    EXPECT_EQ(lastE->GetUsageCount(), 1);
    EXPECT_EQ(deletions, 0);
}

TEST(Envelope, DerivedAndBaseEnvelopesShareTheCount)
{
    int deletions = 0;
    {
        const MCEnvelope<DerivedLetter> derivedE(new DerivedLetter(&deletions));
        const MCEnvelope<CountedLetter> baseE(derivedE);
        const MCEnvelope<MCLetter> letterE = baseE;
        EXPECT_EQ(derivedE->GetUsageCount(), 3);
        // Goes back from the base to the derived type, which works because the letter really is a
        // DerivedLetter. It is the fourth envelope on the same count.
        const MCEnvelope<DerivedLetter> backE(letterE);
        EXPECT_EQ(backE.GetPtr(), derivedE.GetPtr());
        EXPECT_EQ(derivedE->GetUsageCount(), 4);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(Envelope, TheBaseEnvelopeDeletesThroughTheVirtualDestructor)
{
    int deletions = 0;
    {
        // The envelope knows only MCLetter, so the deletion is counted only if destruction reaches
        // CountedLetter through the virtual destructor.
        const MCEnvelope<MCLetter> letterE(new DerivedLetter(&deletions));
        EXPECT_EQ(letterE->GetUsageCount(), 1);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(Envelope, ABaseEnvelopeOfAnotherClassConvertsToNothing)
{
    int deletions = 0;
    const MCEnvelope<CountedLetter> baseE(new OtherLetter(&deletions));
    // The letter is an OtherLetter, so the conversion gives an empty envelope and leaves the count
    // at 1.
    const MCEnvelope<DerivedLetter> derivedE(baseE);
    EXPECT_TRUE(derivedE.IsNull());
    EXPECT_EQ(baseE->GetUsageCount(), 1);
}
