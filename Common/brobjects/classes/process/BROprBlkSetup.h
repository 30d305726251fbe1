// A setup that an operation block needs before it can run (M_OPRBLKSETUP). A
// generic table object without an ID of its own: a row is the pair of its
// block and its setup. SetupClassID is no column: it is the class of the
// setup. A setup is not deleted while a row names it.
#ifndef BROPRBLKSETUP_H
#define BROPRBLKSETUP_H

#include "BRKeylessObject.h"
#include "MCOREstring.h"

class BROprBlkSetup : public BRKeylessObject<BROprBlkSetup> {
public:
    static constexpr char OBJECT_NAME[] = "OprBlkSetup";
    static constexpr const char* TABLE_NAME = "M_OPRBLKSETUP";
    static constexpr int OBJECT_TYPE_ID = 57;
    static constexpr int MSG_NO_SUCH_SETUP = 223004;

    static const BRColumns<BROprBlkSetup> COLUMNS;

    // A setup is named and exists; SetupClassID becomes its class. A missing
    // SetupID is thrown, the other refusals stay in the error object.
    bool Validate() override;
    // The code of the setup named by SetupID, empty when there is none.
    MCString GetSetupCode();

    const SQLNullableLong& GetOperationBlockID() const { return itsOperationBlockID; }
    void SetOperationBlockID(const SQLNullableLong& prmID) { itsOperationBlockID = prmID; }
    const SQLNullableLong& GetSetupID() const { return itsSetupID; }
    const SQLNullableLong& GetSetupClassID() const { return itsSetupClassID; }
    // The class of the row's setup, as the block reads it with the row.
    void SetSetupClassID(const SQLNullableLong& prmID) { itsSetupClassID = prmID; }

private:
    std::function<void()> OwnerLinksRestorer() override;

    SQLNullableLong itsOperationBlockID{INV_ID};
    SQLNullableLong itsSetupID{INV_ID};
    SQLNullableLong itsSetupClassID{INV_ID};
};

#endif
