// Setup classes on a session of their own. The classes a test makes have codes
// beginning with "TSC"; they are removed afterwards with every row that names
// them, and so is the resource that a test writes to name one.
#ifndef SETUPCLASSFIXTURE_H
#define SETUPCLASSFIXTURE_H

#include "BRSetupClass.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class SetupClassTest : public SessionTest {
protected:
    void SetUp() override;

    // A new class that passes every rule: gradation type 0, the rest as created.
    MCEnvelope<BRSetupClass> NewClass(const char* prmCodeP);
    // Posted and committed; false with the class's error text reported.
    bool Saved(BRSetupClass& prmClass);
    // The ID of a new class saved under the code.
    SQLNullableLong StoredClass(const char* prmCodeP);
    // A new class reset added to the class's list; without prmAffectedByID
    // the class fills that side in.
    static bool AddReset(BRSetupClass& prmClass, const SQLNullableLong& prmAffectsID,
                         const SQLNullableLong& prmAffectedByID = SQLNullableLong(INV_ID));
    static std::string Text(const SQLNullableLong& prmID) { return std::to_string(prmID.Value()); }
    // The stored class resets of the test's classes, "affects>affected by" in
    // codes, sorted, one a line.
    std::string StoredResets();
    // A class reset row written beside the library.
    void WriteReset(const SQLNullableLong& prmAffectsID, const SQLNullableLong& prmAffectedByID);

    static constexpr std::int32_t RESOURCE_ID = 900201;
    static constexpr std::int32_t MODEL_LIST_ID = 900201;
};

#endif
