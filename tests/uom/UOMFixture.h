// Unit classes, systems and units saved through their own posts on a session
// of their own; once the library has started, quantities snap to the
// tolerance as they do in a client's process. The rows are removed afterwards.
#ifndef UOMFIXTURE_H
#define UOMFIXTURE_H

#include "BRUOM.h"
#include "BRUOMClass.h"
#include "BRUOMSystem.h"
#include "DatabaseFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class UOMTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    DatabaseConnection* Session() { return itsSessionP.get(); }

    MCEnvelope<BRUOMClass> SaveClass(const char* prmCodeP);
    MCEnvelope<BRUOMSystem> SaveSystem(const MCEnvelope<BRUOMClass>& prmClassE, const char* prmCodeP,
                                       double prmMultiplier);
    MCEnvelope<BRUOM> SaveUnit(const MCEnvelope<BRUOMSystem>& prmSystemE, const char* prmCodeP, double prmMultiplier);
    // Unsaved objects with their fields set.
    MCEnvelope<BRUOMSystem> NewSystem(const SQLNullableLong& prmClassID, const char* prmCodeP, double prmMultiplier);
    MCEnvelope<BRUOM> NewUnit(const SQLNullableLong& prmSystemID, const char* prmCodeP, double prmMultiplier);

    // A session that reads the rows as they now are in the database.
    std::unique_ptr<DatabaseConnection> itsReaderP;
    DatabaseConnection* Reader();

    std::string Rows(const std::string& prmSelect) { return Database().RunClient(prmSelect + ";"); }
    static std::string ErrorText(BRBaseObj& prmObject);

private:
    template <class T>
    MCEnvelope<T> Saved(MCEnvelope<T> prmObjectE);

    std::unique_ptr<DatabaseConnection> itsSessionP;
    bool itsWasStarted = false;
};

#endif
