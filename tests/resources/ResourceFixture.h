// Resources on a session of their own. The resources a test makes have codes
// beginning with "TRS"; they are removed afterwards with every row that names
// them, and system parameters 78 and 136 are put back to 0.
#ifndef RESOURCEFIXTURE_H
#define RESOURCEFIXTURE_H

#include "BRResource.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <string>

class ResourceTest : public SessionTest {
protected:
    void SetUp() override;
    // The rows of the test's resources in every list table, down-time notes
    // included, go before the resources: called before SetUp.
    void RemoveListRowsAfterwards();

    // A new machine on the session that passes every rule at tree depth 0.
    MCEnvelope<BRResource> NewResource(const char* prmCodeP);
    // Posted and committed; false with the resource's error text reported.
    bool Saved(BRResource& prmResource);
    // The resource as stored, read afresh on the session.
    MCEnvelope<BRResource> Reread(const SQLNullableLong& prmResourceID);
    // The record's numbers but its type, and its technology (17), away from
    // their defaults: a tool's use and limits and infinite capacity among them.
    static void SetEveryNumber(BRResourceStruct& prmRecord);
    // The parameter set and committed.
    void SetParameter(int prmNumber, int prmValue);

    static std::string Text(const SQLNullableLong& prmID) { return std::to_string(prmID.Value()); }
};

#endif
