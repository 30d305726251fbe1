// A BOM line that consumes the item in the unit, wholly required, not yet
// added to a block: what the tests of process changes add to their blocks.
#ifndef CONSUMEDBOMLINE_H
#define CONSUMEDBOMLINE_H

#include "BRBOMItem.h"
#include "SQLNullableLong.h"

#include <gtest/gtest.h>

#include <cstdint>

inline MCEnvelope<BRAPIObj> NewConsumedBOMLine(DatabaseConnection* prmSessionP, std::int32_t prmItemID,
                                               std::int32_t prmUnitID, double prmQty)
{
    const MCEnvelope<BRAPIObj> theLineE = BRBOMItem::Create(prmSessionP);
    const SQLNullableLong theItemID(prmItemID);
    const SQLNullableLong theUnitID(prmUnitID);
    const std::int32_t theShare = 100;
    EXPECT_TRUE(theLineE->SetBRFieldValue("ItemID", &theItemID));
    EXPECT_TRUE(theLineE->SetBRFieldValue("UOMID", &theUnitID));
    EXPECT_TRUE(theLineE->SetBRFieldValue("Qty", &prmQty));
    EXPECT_TRUE(theLineE->SetBRFieldValue("PctRequired", &theShare));
    return theLineE;
}

#endif
