// The test parent type (T_TESTPARENT): one field of every kind that a client reads
// and writes by value, a value-list field, a read-only, a hidden and some
// transient fields, a memo, and the vector of its children.
#ifndef TESTPARENT_H
#define TESTPARENT_H

#include "BRMemo.h"
#include "BRVectorMgr.h"
#include "TestBusinessType.h"
#include "TestChild.h"

#include <cstdint>
#include <ctime>

struct TestParentRecord {
    SQLNullableLong ParentID;
    char Code[21] = {};
    char Description[251] = {};
    std::int32_t Priority = 5;
    std::uint32_t Capacity = 0;
    double Rate = 1.0;
    double Qty = 0.0;
    std::time_t StartDate = 0;
    std::int32_t Active = 1;
    SQLIntWithIndicator Batch;
    std::int32_t LabelType = 0;
    char CreatedBy[31] = {};
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    // The memo's note row as loaded; the memo itself lives beside the record.
    SQLNullableLong NoteID;
};

class TestParent : public TestBusinessType<TestParent, TestParentRecord> {
public:
    static constexpr char OBJECT_NAME[] = "TestParent";
    static constexpr const char* TABLE_NAME = "T_TESTPARENT";
    static constexpr int OBJECT_TYPE_ID = 901;

    static const BRColumns<TestParent> COLUMNS;
    // Children: the T_TESTCHILD rows of this parent, by ID.
    void OnReadVector(const char* prmVectorNameP) override;
    int ReadVectorCount() const { return itsReadVectorCount; }
    void SetCreationDate(const MCDateTime* prmDateP) override { Record().CreationDate = prmDateP->Value(); }
    std::time_t* GetCreationDateP() override { return &Record().CreationDate; }
    std::time_t* GetModificationDateP() override { return &Record().ModificationDate; }
    // Every post stamps the row with the transaction's date; a new parent
    // records the login user name.
    void BeforePost() override;
    // A copy of the record under the new code, posted in the caller's transaction.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;
    // Writes the children added to or changed in the vector and deletes the
    // ones removed from it, in the parent's scope.
    void AfterPost() override;
    BRMemo& Note() { return itsNote; }
    // The parent's children (and theirs) and its note go with it.
    void BeforeDelete() override;

protected:
    // The memo's note ID is read with the record and handed to the memo.
    void PrepareForLoad(SQLSelectStatement* prmStatementP) override;
    void AfterReload() override;

private:
    void DeleteRemovedChild(const MCEnvelope<BRAPIObj>& prmChildE);

    // Transient fields: no column.
    std::int32_t itsCounter = 0;
    std::int32_t itsDueDay = 0;
    std::int32_t itsInternalMark = 0;
    BRVectorMgr<TestChild> itsChildren;
    BRMemo itsNote;
    int itsReadVectorCount = 0;
};

#endif
