// The records of the scheduling engine on a session of their own, over rows
// written beside the library as the engine would write them: the item BOLT,
// the resources MILL and LATHE, the steps 10 and 20 of the MO SC-MO, the
// setup HOT, the batch 877001 with its team 877001 on both resources (setup
// HOT on the mill), the scheduled constraint 877001 and the levelled rows of
// the item. They are removed afterwards with whatever the test made for the
// steps, items and resources; the client context is put back.
#ifndef SCHEDULEFIXTURE_H
#define SCHEDULEFIXTURE_H

#include "BRBaseObj.h"
#include "BRErrObj.h"
#include "DBTransaction.h"
#include "ErrorInScope.h"
#include "MCOREdatetime.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class ScheduleTest : public SessionTest {
protected:
    static constexpr std::int32_t BOLT = 877001;
    static constexpr std::int32_t MILL = 877001;
    static constexpr std::int32_t LATHE = 877002;
    static constexpr std::int32_t STEP_10 = 877001;
    static constexpr std::int32_t STEP_20 = 877002;
    static constexpr std::int32_t HOT = 877001;
    static constexpr std::int32_t BATCH = 877001;
    static constexpr std::int32_t TEAM = 877001;
    static constexpr std::int32_t CONSTRAINT = 877001;
    static constexpr std::int32_t MISSING = 877999;

    void SetUp() override;
    void TearDown() override;

    static std::time_t Date(const char* prmTextP)
    {
        return MCDateTime(prmTextP, "%Y/%m/%d %H:%M:%S", true).Value();
    }
    std::string Count(const std::string& prmTable, const std::string& prmWhere)
    {
        return Rows("SELECT COUNT(*) FROM " + prmTable + " WHERE " + prmWhere);
    }
    // The IDs of the list's elements in their order; empty when the list
    // cannot be read.
    static std::vector<std::int32_t> ElementIDs(BRAPIObj& prmOwner, const char* prmListP)
    {
        std::vector<std::int32_t> theIDs;
        int theCount = 0;
        if (!prmOwner.BRVectorGetElementCount(prmListP, theCount))
            return theIDs;
        for (int theIndex = 0; theIndex < theCount; ++theIndex) {
            MCEnvelope<BRAPIObj> theElementE;
            if (prmOwner.BRVectorGetElement(theElementE, prmListP, theIndex))
                theIDs.push_back(theElementE->GetID().Value());
        }
        return theIDs;
    }

    // The business error that the call raises inside a database transaction
    // of the session, which is committed when there is none.
    template <class F>
    std::string ErrorInScope(F&& prmCall)
    {
        return ::ErrorInScope(Session(), prmCall);
    }

private:
    int itsContextBefore = 0;
};

#endif
