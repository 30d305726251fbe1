// The order and constraint types on a session of their own, over a unit, two
// items, a supplier, a customer and the MO steps 900001 to 900003 that the
// constraints name, written beside the library. These rows are
// removed afterwards with the orders, cross references and constraints the
// test made for them and the suppliers and customers it made under the codes
// below; the client context is put back.
#ifndef ORDERSFIXTURE_H
#define ORDERSFIXTURE_H

#include "BRBaseObj.h"
#include "BRClientContext.h"
#include "BRErrObj.h"
#include "DBTransaction.h"
#include "MCOREdatetime.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A date as the tests write it, UTC.
inline std::time_t Date(const char* prmTextP)
{
    return MCDateTime(prmTextP, "%Y/%m/%d %H:%M:%S", true).Value();
}

// The client contexts the rules tell apart.
inline constexpr int NORMAL_CONTEXT = 0;
inline constexpr int ZQV_CONTEXT = BRClientContext::ZQV_CLIENT;

// A field's value by name, as text.
struct FieldValue {
    const char* itsNameP;
    const char* itsTextP;
};

// A post that a rule refuses or lets pass: the object made, the fields set on
// it by name, the client context of the post and the message of the refusal.
struct PostCase {
    const char* itsNameP;
    MCEnvelope<BRAPIObj> (*itsCreateP)(DatabaseConnection*);
    std::vector<FieldValue> itsFields;
    int itsContext;
    // 0: the post passes.
    int itsMessage;
};

inline void PrintTo(const PostCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

inline std::string PostCaseName(const ::testing::TestParamInfo<PostCase>& prmInfo)
{
    return prmInfo.param.itsNameP;
}

// The object of the type with that ID, as its class's GetByID reads it.
template <class T>
MCEnvelope<BRAPIObj> ByID(const SQLNullableLong& prmID, DatabaseConnection* prmSessionP)
{
    return MCEnvelope<BRAPIObj>(T::GetByID(prmID, prmSessionP));
}

class OrdersTest : public SessionTest {
protected:
    // The rows written beside the library.
    static constexpr std::int32_t BOLT = 800001;
    static constexpr std::int32_t NUT = 800002;
    static constexpr std::int32_t ACME = 800001;
    static constexpr std::int32_t SHOP = 800001;
    static constexpr std::int32_t PIECE = 800001;

    void SetUp() override;
    void TearDown() override;

    // A client's post, committed when it passes: "" then, else the error text.
    template <class T> std::string Save(T& prmObject)
    {
        DBTransaction theScope(Session());
        if (!prmObject.Post(0))
            return ErrorText(prmObject);
        EXPECT_TRUE(theScope.Commit());
        return "";
    }

    // As the export runs it: in a transaction, kept when the copy was made.
    template <class T> bool Duplicate(T& prmObject, const char* prmCodeP, SQLNullableLong& prmNewID)
    {
        DBTransaction theScope(Session());
        const bool theMade = prmObject.DatabaseDuplicate(prmCodeP, prmNewID);
        if (theMade)
            EXPECT_TRUE(theScope.Commit());
        else
            theScope.Rollback();
        return theMade;
    }

    // The case's object with its fields set, posted by a client in the
    // case's context: "" when it passes, else the error text.
    std::string SaveCase(const PostCase& prmCase, const MCEnvelope<BRAPIObj>& prmObjectE);

    static std::string Text(const SQLNullableLong& prmID) { return std::to_string(prmID.Value()); }

private:
    int itsContextBefore = 0;
};

#endif
