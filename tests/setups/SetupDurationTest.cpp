// The setup durations that PostSetupDuration writes and DeleteSetupDuration
// removes, each in a transaction of its own, on setups written beside the
// library.
#include "SetupFixture.h"

#include <gtest/gtest.h>

namespace {

// The two setups belong to CLASS_ID, whose code begins with "TSUPCLS", so the fixture's clean-up
// finds them and their durations through the class.
class SetupDurationCallTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        WriteSetup(FROM_ID, CLASS_ID, "TSUPFROM");
        WriteSetup(TO_ID, CLASS_ID, "TSUPTO");
        WriteResource();
        // This setup is created but not posted; it only carries the calls and receives their
        // errors.
        itsCallerE = MCEnvelope<BRSetup>(BRSetup::Create(Session()));
    }

    bool Post(const SQLNullableLong& prmResourceID, std::int32_t prmDuration)
    {
        return itsCallerE->PostSetupDuration(From(), To(), prmResourceID, prmDuration);
    }
    bool Delete(const SQLNullableLong& prmResourceID)
    {
        return itsCallerE->DeleteSetupDuration(From(), To(), prmResourceID);
    }
    static SQLNullableLong From() { return SQLNullableLong(FROM_ID); }
    static SQLNullableLong To() { return SQLNullableLong(TO_ID); }
    static SQLNullableLong Resource() { return SQLNullableLong(RESOURCE_ID); }
    // INV_ID stands for no particular resource: a post stores it as NULL, and a delete then
    // matches just the NULL row.
    static SQLNullableLong EveryResource() { return SQLNullableLong(INV_ID); }

    static constexpr std::int32_t FROM_ID = 910401;
    static constexpr std::int32_t TO_ID = 910402;
    MCEnvelope<BRSetup> itsCallerE;
};

TEST_F(SetupDurationCallTest, EachPostInsertsARowAndNoResourceIsStoredAsNull)
{
    ASSERT_TRUE(Post(EveryResource(), 30)) << ErrorText(*itsCallerE.GetPtr());
    ASSERT_TRUE(Post(Resource(), 45)) << ErrorText(*itsCallerE.GetPtr());
    // The same start, end and resource as the post before, with another duration. Both rows stay,
    // 45 and 50, so a post adds a row and does not replace one.
    ASSERT_TRUE(Post(Resource(), 50)) << ErrorText(*itsCallerE.GetPtr());
    EXPECT_EQ(Durations(From()), "910401>910402@=30\n910401>910402@910101=45\n910401>910402@910101=50\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SETUPDURATION WHERE SETUPFROMID = 910401 AND RESOURCEID IS NULL"), "1\n");
    EXPECT_STREQ(itsCallerE->Record().Code, "") << "the caller's own record is left alone";
}

TEST_F(SetupDurationCallTest, ADeleteWithoutAResourceTakesOnlyTheRowForEveryResource)
{
    ASSERT_TRUE(Post(EveryResource(), 30));
    ASSERT_TRUE(Post(Resource(), 45));
    ASSERT_TRUE(Delete(EveryResource())) << ErrorText(*itsCallerE.GetPtr());
    EXPECT_EQ(Durations(From()), "910401>910402@910101=45\n");
    // The row for every resource is put back so that the next delete, which names a resource, has
    // a row it must leave alone.
    ASSERT_TRUE(Post(EveryResource(), 30));
    ASSERT_TRUE(Delete(Resource())) << ErrorText(*itsCallerE.GetPtr());
    EXPECT_EQ(Durations(From()), "910401>910402@=30\n");
    EXPECT_TRUE(Delete(Resource())) << "nothing to delete is no failure";
    EXPECT_EQ(Durations(From()), "910401>910402@=30\n");
}

TEST_F(SetupDurationCallTest, ARefusedRowIsAFailureWithTheErrorAndWritesNothing)
{
    // No setup with ID 910499 is written here, so the duration has no valid end.
    EXPECT_FALSE(itsCallerE->PostSetupDuration(From(), SQLNullableLong(910499), EveryResource(), 30));
    EXPECT_NE(ErrorText(*itsCallerE.GetPtr()), "");
    EXPECT_EQ(Durations(From()), "");
    // The same caller posts again after the refusal, which shows that neither the object nor its
    // session is stuck in the failed transaction.
    EXPECT_TRUE(Post(EveryResource(), 30)) << "the session goes on: " << ErrorText(*itsCallerE.GetPtr());
    EXPECT_EQ(Durations(From()), "910401>910402@=30\n");
}

} // namespace
