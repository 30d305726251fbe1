// A session on the program's database with rows of the test types set up
// beside the library, and the helpers the iterator tests share.
#ifndef ITERATORFIXTURE_H
#define ITERATORFIXTURE_H

#include "BRBaseObj.h"
#include "BRObjectMgr.h"
#include "DatabaseFixture.h"
#include "TestChild.h"
#include "TestGrandchild.h"
#include "TestParent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IteratorTest : public DatabaseTest {
protected:
    // IDs of rows written beside the library, far above the blocks of M_SEQUENCE.
    static constexpr std::int32_t FIRST_ROW_ID = 700000;

    void SetUp() override;
    void TearDown() override;

    DatabaseConnection* Session() { return itsConnectionP.get(); }
    BRObjectMgr& Manager() { return *BRBaseObj::GetCacheMgr(Session()); }

    void InsertParent(std::int32_t prmId, const std::string& prmCode, int prmPriority);
    void InsertChild(std::int32_t prmId, std::int32_t prmParentId, const std::string& prmCode);
    void InsertGrandchild(std::int32_t prmId, std::int32_t prmChildId, const std::string& prmCode);
    std::string Rows(const std::string& prmSelect) { return Database().RunClient(prmSelect + ";"); }

    // The stored object of that ID, cached in the session.
    template <class T>
    MCEnvelope<T> Load(std::int32_t prmId)
    {
        return MCEnvelope<T>(Manager().LoadObject(BRObjectType(T::OBJECT_NAME), SQLNullableLong(prmId), true, true));
    }

    // A new object, posted in the open scope and so held only in memory.
    MCEnvelope<TestParent> PostNewParent(const char* prmCodeP, int prmPriority);
    MCEnvelope<TestChild> PostNewChild(std::int32_t prmParentId, const char* prmCodeP);

    static std::string ErrorText(BRBaseObj& prmObject);

    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

// The codes of what an iterator hands out, in its order.
template <class Iterator>
std::vector<std::string> Codes(Iterator& prmIterator)
{
    std::vector<std::string> theCodes;
    while (prmIterator.Next())
        theCodes.emplace_back((*prmIterator)->Record().Code);
    return theCodes;
}

#endif
