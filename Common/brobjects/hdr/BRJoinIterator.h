// One link of a chain of references walked without SQL joins: the objects of
// one type that satisfy the link's own condition and, when the link has a
// source, whose column holds an ID that the source's objects carry in their
// source field. The caller keeps every link of a chain alive while it walks.
#ifndef BRJOINITERATOR_H
#define BRJOINITERATOR_H

#include "BRObjectType.h"
#include "DBCondition.h"

#include <vector>

class BRBaseObj;
class DatabaseConnection;

class BRJoinIterator : public DBCondition {
public:
    explicit BRJoinIterator(const BRObjectType& prmObjectType);
    ~BRJoinIterator() override;
    BRJoinIterator& operator=(const DBCondition& prmCondition);

    // Not called on the first link of a chain.
    void SetJoinField(BRJoinIterator* prmSourceP, const MCString& prmSourceFieldName, const MCString& prmColumnName);
    // Appends the link's objects to prmOut (objects in memory first, then the
    // rows not yet seen). Each call on a link with a source restricts the link
    // further by the IDs its source yields now. Links of a chain may be of
    // generic table types (BOM lines, their alternates); the business-object
    // form is for a last link of a business type.
    bool GetResultSet(std::vector<MCEnvelope<BRAPIObj>>& prmOut, DatabaseConnection* prmSessionP);
    bool GetResultSet(std::vector<MCEnvelope<BRBaseObj>>& prmOut, DatabaseConnection* prmSessionP);

private:
    // The source's objects' IDs in the source field, in order, nulls left out.
    static std::vector<std::int32_t> SourceIDs(const std::vector<MCEnvelope<BRAPIObj>>& prmSourceObjects,
                                               const MCString& prmFieldName);

    BRObjectType itsObjectType;
    BRJoinIterator* itsSourceP = nullptr;
    MCString itsSourceFieldName;
    MCString itsColumnName;
};

#endif
