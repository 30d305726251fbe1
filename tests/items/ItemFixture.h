// Items on a session of their own, with two unit classes written beside the
// library: weight (kilogram 1000, gram 1, in one system) and count (piece 1,
// dozen 12), and a unit of a third class that no item uses (litre). Once the
// library has started, quantities snap to the tolerance as they do in a
// client's process. The rows of these units are removed afterwards: the items
// in them, with their units, supplier cross references and processes.
#ifndef ITEMFIXTURE_H
#define ITEMFIXTURE_H

#include "BRErrObj.h"
#include "BRItem.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ItemTest : public SessionTest {
protected:
    static constexpr std::int32_t KG = 820001;
    static constexpr std::int32_t G = 820002;
    static constexpr std::int32_t PC = 820003;
    static constexpr std::int32_t DOZEN = 820004;
    static constexpr std::int32_t LITRE = 820005;

    void SetUp() override;
    void TearDown() override;

    // A new item in the main unit with the given further units (unit and
    // multiplier pairs), unsaved.
    MCEnvelope<BRItem> NewItem(const char* prmCodeP, std::int32_t prmUOMID);
    static void AddUnit(BRItem& prmItem, std::int32_t prmUOMID, double prmMultiplier);
    // Saved and committed, then read again on a fresh session.
    MCEnvelope<BRItem> SavedItem(MCEnvelope<BRItem> prmItemE);

    // The items in the fixture's units, as SQL.
    static constexpr const char* OWN_ITEMS = "SELECT ITEMID FROM M_ITEM WHERE UOMID BETWEEN 820001 AND 820005";

private:
    bool itsWasStarted = false;
};

#endif
