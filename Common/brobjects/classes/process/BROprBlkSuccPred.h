// A link of a routing: the predecessor block comes before the successor block,
// both of one process (M_OPRBLKSUCCPRED). A generic table object with an ID of
// its own: the process that holds it in OBPredSuccList writes its row.
#ifndef BROPRBLKSUCCPRED_H
#define BROPRBLKSUCCPRED_H

#include "BRTypedObject.h"
#include "SQLNullableLong.h"

class BRProcess;

class BROprBlkSuccPred : public BRTypedObject<BROprBlkSuccPred> {
public:
    static constexpr char OBJECT_NAME[] = "OprBlkSuccPred";
    static constexpr const char* TABLE_NAME = "M_OPRBLKSUCCPRED";
    static constexpr int OBJECT_TYPE_ID = 58;
    static constexpr int MSG_BLOCK_MISSING = 207029;
    static constexpr int MSG_LINK_EXISTS = 207038;
    static constexpr int MSG_OTHER_LEVEL = 207068;

    static const BRColumns<BROprBlkSuccPred> COLUMNS;

    const SQLNullableLong& GetID() const override { return itsOprBlkSuccPredID; }
    bool IsIDBased() const override { return true; }
    // Forgets the process.
    void ResetAttributes() override { itsProcessP = nullptr; }

    // Both blocks given; with a process, both are its blocks on one level of
    // micro-routing and the process has no such link yet. A refusal leaves
    // its error in the error object and answers false, except that of a
    // missing block ID, which is thrown.
    bool Validate() override;
    // The row is written with the open transaction; the process is let go.
    bool Post();

    // Set by the process that holds the link; null forgets it.
    void SetProcess(BRProcess* prmProcessP) { itsProcessP = prmProcessP; }
    // Called by a process that goes: the link forgets it when it is its own.
    void LetProcessGo(const BRProcess* prmProcessP)
    {
        if (itsProcessP == prmProcessP)
            itsProcessP = nullptr;
    }
    const SQLNullableLong& GetPredID() const { return itsOprBlkPredID; }
    const SQLNullableLong& GetSuccID() const { return itsOprBlkSuccID; }
    const SQLNullableLong& GetProcessID() const { return itsProcessID; }
    // Set by the process that writes the link.
    void SetProcessID(const SQLNullableLong& prmID) { itsProcessID = prmID; }

private:
    std::function<void()> OwnerLinksRestorer() override;

    void ValidateInProcess(BRProcess& prmProcess);

    SQLNullableLong itsOprBlkSuccID{INV_ID};
    SQLNullableLong itsOprBlkPredID{INV_ID};
    SQLNullableLong itsProcessID{INV_ID};
    SQLNullableLong itsOprBlkSuccPredID{INV_ID};
    // Not owned: the process holds the link, not the other way round; a
    // process that goes lets its links know.
    BRProcess* itsProcessP = nullptr;
};

#endif
