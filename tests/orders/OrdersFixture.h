// The order and constraint types on a session of their own, over a unit, two
// items, a supplier, a customer and the MO steps 900001 to 900003 that the
// constraints name, written beside the library. These rows are
// removed afterwards with the orders, cross references and constraints the
// test made for them and the suppliers and customers it made under the codes
// below; the client context is put back.
#ifndef ORDERSFIXTURE_H
#define ORDERSFIXTURE_H

#include "BRBaseObj.h"
#include "BRErrObj.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A field's value by name, as text.
struct FieldValue {
    const char* itsNameP;
    const char* itsTextP;
};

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

private:
    int itsContextBefore = 0;
};

#endif
