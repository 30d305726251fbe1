// Areas, departments, work centres and scheduling analysts on a session of
// their own, under a tree depth that the test sets. What a test makes has a
// code beginning with "TOT"; it is removed afterwards, children first, with
// its notes, and the depth goes back to 0.
#ifndef ORGTREEFIXTURE_H
#define ORGTREEFIXTURE_H

#include "BRArea.h"
#include "BRDepartment.h"
#include "BRSchAnalyst.h"
#include "BRWorkCenter.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <string>

class OrgTreeTest : public SessionTest {
protected:
    void SetUp() override;

    // System parameter 78 as the database holds it.
    void SetDepth(int prmDepth);

    static MCEnvelope<BRArea> NewArea(DatabaseConnection* prmSessionP, const char* prmCodeP);
    static MCEnvelope<BRDepartment> NewDepartment(DatabaseConnection* prmSessionP, const char* prmCodeP,
                                                  const SQLNullableLong& prmAreaID);
    static MCEnvelope<BRWorkCenter> NewWorkCenter(DatabaseConnection* prmSessionP, const char* prmCodeP,
                                                  const SQLNullableLong& prmDepartmentID);
    static MCEnvelope<BRSchAnalyst> NewAnalyst(DatabaseConnection* prmSessionP, const char* prmCodeP);

    // Posted and committed; false with the object's error text reported.
    bool Saved(BRBaseObj& prmObject);
    // The IDs of new objects saved under the code.
    SQLNullableLong StoredArea(const char* prmCodeP);
    SQLNullableLong StoredDepartment(const char* prmCodeP, const SQLNullableLong& prmAreaID);
    SQLNullableLong StoredWorkCenter(const char* prmCodeP, const SQLNullableLong& prmDepartmentID);
    SQLNullableLong StoredAnalyst(const char* prmCodeP);

    static std::string Text(const SQLNullableLong& prmID) { return std::to_string(prmID.Value()); }
};

#endif
