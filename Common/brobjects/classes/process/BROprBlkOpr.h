// An operation row of an operation block (M_OPRBLKOPR): an operation the block
// can perform over a period of effectivity, with its priority among the
// block's rows and the reject settings the block applies. A generic table
// object without an ID of its own: the row is named by its block and its
// operation, and the block rewrites its rows as a whole.
#ifndef BROPRBLKOPR_H
#define BROPRBLKOPR_H

#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <ctime>

class BROprBlkOpr : public BRKeylessObject<BROprBlkOpr> {
public:
    static constexpr char OBJECT_NAME[] = "OprBlkOpr";
    static constexpr const char* TABLE_NAME = "M_OPRBLKOPR";
    static constexpr int OBJECT_TYPE_ID = 56;
    static constexpr int MSG_NO_OPERATION = 213038;
    static constexpr int MSG_REJECT_MULTIPLIER_NOT_POSITIVE = 207034;
    static constexpr int MSG_REJECT_CONSTANT_NEGATIVE = 207035;

    static const BRColumns<BROprBlkOpr> COLUMNS;

    using BRDBBaseObj::SetBRFieldValue;
    // Raises the change flag when a value that reaches the block's MOs changes.
    bool SetBRFieldValue(BRFieldEntry& prmEntry, const void* prmValueP) override;
    // With prmCopyAll every stored value, the IDs included; the change flag is
    // not copied. Otherwise field by field.
    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override;
    // An operation is named, own reject values are usable and the period is in
    // order; a refusal stays in the error object. Neither the block nor the
    // operation's row is looked at: the block checks those.
    bool Validate() override;

    // A new row on the same session holding this row's stored values, reject
    // values snapped: a working copy that belongs to no block.
    MCEnvelope<BROprBlkOpr> Detached();
    // Whether the block has a stored row of the operation.
    static bool IsOfferedBy(const SQLNullableLong& prmBlockID, const SQLNullableLong& prmOperationID,
                            DatabaseConnection* prmSessionP);

    const SQLNullableLong& GetOperationID() const { return itsOperationID; }
    const SQLNullableLong& GetOperationBlockID() const { return itsOperationBlockID; }
    void SetOperationBlockID(const SQLNullableLong& prmID) { itsOperationBlockID = prmID; }
    std::time_t GetEffecStartDate() const { return itsEffecStartDate; }
    std::time_t GetEffecEndDate() const { return itsEffecEndDate; }
    double GetRejectMultiplier() const { return itsRejectMultiplier; }
    double GetRejectConstant() const { return itsRejectConstant; }
    bool UsesOprRejects() const { return itsUseOprRejects != 0; }
    // The reject values of the row's operation, for a row that follows them.
    void TakeRejects(double prmMultiplier, double prmConstant)
    {
        itsRejectMultiplier = prmMultiplier;
        itsRejectConstant = prmConstant;
    }
    std::int32_t GetPriority() const { return itsPriority; }
    // Whether a value that reaches the block's MOs changed; the process clears
    // it once it has read its routing.
    bool IsEvalMO() const { return itsEvalMO != 0; }
    void ClearEvalMO() { itsEvalMO = 0; }

private:
    std::function<void()> OwnerLinksRestorer() override;

    void CopyStoredInto(BROprBlkOpr& prmTarget) const;

    SQLNullableLong itsOperationID{INV_ID};
    SQLNullableLong itsOperationBlockID{INV_ID};
    // 0: no start, no end.
    std::time_t itsEffecStartDate = 0;
    std::time_t itsEffecEndDate = 0;
    double itsRejectMultiplier = 1.0;
    double itsRejectConstant = 0.0;
    // A new row takes its reject values from its operation, although the
    // field tells clients FALSE as its default.
    std::int32_t itsUseOprRejects = 1;
    // Lower first when the block chooses its active operation.
    std::int32_t itsPriority = 0;
    unsigned char itsEvalMO = 0;
};

#endif
