// The order and constraint types on a session of their own, over a unit, two
// items, a supplier and a customer written beside the library. The rows of the
// order tables are removed afterwards, and the client context is put back.
#ifndef ORDERSFIXTURE_H
#define ORDERSFIXTURE_H

#include "BRBaseObj.h"
#include "DatabaseFixture.h"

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

class OrdersTest : public DatabaseTest {
protected:
    // The rows written beside the library.
    static constexpr std::int32_t BOLT = 800001;
    static constexpr std::int32_t NUT = 800002;
    static constexpr std::int32_t ACME = 800001;
    static constexpr std::int32_t SHOP = 800001;
    static constexpr std::int32_t PIECE = 800001;

    void SetUp() override;
    void TearDown() override;

    DatabaseConnection* Session() { return itsSessionP.get(); }
    // A session that reads the rows as they now are in the database.
    DatabaseConnection* Reader();

    std::string Rows(const std::string& prmSelect) { return Database().RunClient(prmSelect + ";"); }
    static std::string ErrorText(BRBaseObj& prmObject);
    // Whether the object's last error text is that of the message.
    static bool HasMessage(BRBaseObj& prmObject, int prmMessageNumber);

private:
    std::unique_ptr<DatabaseConnection> itsSessionP;
    std::unique_ptr<DatabaseConnection> itsReaderP;
    int itsContextBefore = 0;
};

#endif
