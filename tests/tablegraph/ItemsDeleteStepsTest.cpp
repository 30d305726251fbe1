#include "DeclaredDeleteTest.h"

namespace {

// An item's own rows go after its processes, as the hand-written delete took
// them; a unit's refusals come in the order its delete asked the tables; a
// unit class and system take their systems and units, a supplier and a
// customer their orders before their cross references.
INSTANTIATE_TEST_SUITE_P(
    Items, DeclaredDeleteTest,
    testing::Values(ParentSteps{"Item",
                                {"M_PROCESS.ITEMID internal", "M_SCHCONSTRAINT.ITEMID internal",
                                 "M_TRANSACTION.ITEMID external", "M_ITEMUOM.ITEMID external",
                                 "M_CROSSREFSUP.ITEMID internal", "M_CROSSREFCUST.ITEMID external"}},
                    ParentSteps{"UOM",
                                {"M_ITEM.UOMID refuse 202004", "M_COLINEITEM.UOMID refuse 211042",
                                 "M_POLINEITEM.UOMID refuse 211014", "M_BOMITEM.UOMID refuse 211023",
                                 "M_ITEMUOM.UOMID refuse 202006", "M_TRANSACTION.UOMID refuse 211015",
                                 "M_MO.UOMID refuse 211041"}},
                    ParentSteps{"UOMSystem", {"M_UOM.UOMSYSTEMID internal"}},
                    ParentSteps{"UOMClass", {"M_UOMSYSTEM.UOMCLASSID internal"}},
                    ParentSteps{"Supplier", {"M_POHEADER.SUPPLIERID internal", "M_CROSSREFSUP.SUPPLIERID internal"}},
                    ParentSteps{"Customer", {"M_COHEADER.CUSTOMERID internal", "M_CROSSREFCUST.CUSTOMERID internal"}}),
    ParentName);

} // namespace
