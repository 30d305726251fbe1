// The ID and foreign-key value of every object: a 32-bit number that can be
// NULL (-1), kept with the null indicator that the back ends bind directly.
#ifndef SQLNULLABLELONG_H
#define SQLNULLABLELONG_H

#include "SQLTypes.h"

#include <cstdint>

// The ID of no row: a new object's, or a reference to none.
constexpr std::int32_t INV_ID = -1;

class SQLNullableLong {
public:
    // NULL, of the default connection's database kind.
    SQLNullableLong();
    SQLNullableLong(std::int32_t prmValue);

    // Takes the value and the default connection's database kind of this moment;
    // the indicator reads NULL exactly when the value is -1.
    SQLNullableLong& Assign(std::int32_t prmValue);
    SQLNullableLong& operator=(std::int32_t prmValue) { return Assign(prmValue); }

    std::int32_t Value() const { return itsValue; }
    operator std::int32_t() const { return itsValue; }
    bool IsNull() const { return itsValue == -1; }

    // IDs compare by their values alone.
    bool operator==(const SQLNullableLong& prmOther) const { return itsValue == prmOther.itsValue; }
    bool operator==(std::int32_t prmValue) const { return itsValue == prmValue; }

    int DBMSIndex() const { return itsDBMSIndex; }
    const SQLIndicator& Indicator() const { return itsIndicator; }

    // What a back end binds: the value and its indicator.
    std::int32_t* ValueP() { return &itsValue; }
    SQLIndicator* IndicatorP() { return &itsIndicator; }

private:
    void SetIndicatorFromValue();

    std::int32_t itsValue = -1;
    SQLIndicator itsIndicator = -1;
    int itsDBMSIndex = SQLDBMS_ORACLE;
};

#endif
