// A resource's own default durations of a change from and to one setup
// (M_DEFRSCSETUP); NULL where the resource has none of its own. A generic
// table object without an ID of its own; the resource writes its rows.
#ifndef DEFRSCSETUP_H
#define DEFRSCSETUP_H

#include "BRKeylessObject.h"
#include "SQLBoundValues.h"

// A negative default duration means none: it becomes NULL.
void NullIfNegative(SQLIntWithIndicator& prmDuration);

class DefRscSetup : public BRKeylessObject<DefRscSetup> {
public:
    static constexpr char OBJECT_NAME[] = "DefRscSetup";
    static constexpr const char* TABLE_NAME = "M_DEFRSCSETUP";
    static constexpr int OBJECT_TYPE_ID = 24;

    static const BRColumns<DefRscSetup> COLUMNS;

    const SQLNullableLong& GetSetupID() const { return itsSetupID; }
    // Whether either default duration is one: neither NULL nor negative.
    bool HasDuration() const;
    // A negative default duration is stored as none.
    void NullNegativeDurations();

private:
    SQLNullableLong itsResourceID{INV_ID};
    SQLNullableLong itsSetupID{INV_ID};
    SQLIntWithIndicator itsDefDurationFrom;
    SQLIntWithIndicator itsDefDurationTo;
};

#endif
