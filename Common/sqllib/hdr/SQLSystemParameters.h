// The system parameters that the library reads or seeds, each declared once: its
// number, the name under which clients read and set it (BRGetParameter,
// BRSetParameter), the value that a new database starts with and what its
// values do. db/seed.sql holds a type row (ENU) and a value row for each
// entry, and db/parameters.md lists them; a test holds both to this table.
// Code reads a parameter by its name: GetSysParamInt(SysParamNumber("MOD_StepIncrement")).
#ifndef SQLSYSTEMPARAMETERS_H
#define SQLSYSTEMPARAMETERS_H

#include <array>
#include <cstddef>
#include <string_view>

// Keeps a compile-time table of numbered settings and turns a setting's name into its number while
// the program is being built. A caller passes a name literal to SysParamNumber, and the resulting
// constant goes on to the typed reads, which know parameters by number alone. The lookup returns
// the first entry that matches, so it relies on the check behind the static_assert, which rejects
// a table with a repeated name or with numbers out of order. Nothing here touches the database or
// falls back to a seed value at run time.
struct SQLSystemParameter {
    // The numbers have gaps (37 is followed by 54), so a number is not a position in the table and
    // cannot be used to index it.
    int itsNumber;
    // Must point to a real text: the lookup and the check below both build a string_view from it,
    // which a null pointer does not allow. Upper and lower case count as different.
    const char* itsNameP;
    // Text even for numeric settings, because values are stored as text and converted by the typed
    // read. One field can so serve whole numbers and fractions alike; "2147483647" is the largest
    // value that a 32-bit read returns unchanged.
    const char* itsSeedValueP;
    // Long descriptions are written as adjacent literals, which the compiler joins without adding
    // anything between them; each piece but the last therefore ends in its own blank.
    const char* itsDescriptionP;
};

// In the order of the numbers.
inline constexpr auto SQL_SYSTEM_PARAMETERS = std::to_array<SQLSystemParameter>({
    {36, "MOD_SuccessorQty", "0",
     "0: each step of a generated MO takes the quantity of its own block; not 0: quantities pass from the first "
     "blocks of the routing to their successors."},
    {37, "MOD_QtyRounding", "0", "How quantities are rounded: 0 not at all, 1 up, 2 to the nearest, 3 down."},
    {54, "MOD_ProductionSide", "0",
     "What reported work realises of production: 0 production rows from the to-produce rows, 1 the to-produce rows "
     "only, other values neither; at 2 a realised transaction without RemainingQty also keeps the forecast it "
     "consumes."},
    {55, "MOD_StepIncrement", "10",
     "Increment between the step numbers of an MO (10: 10, 20, 30); below 1 step numbering is refused."},
    {56, "MOD_CodeWidth", "0", "Width to which the counter of a generated code is padded with zeros."},
    {57, "MOD_NegativeQty", "0",
     "What a quantity that would become negative causes: 0 nothing, 1 a warning, 2 an error."},
    {58, "MOD_FutureSeconds", "0",
     "Seconds beyond the current time by which a realised transaction or a reported work team may be dated."},
    {67, "MOD_MoveLimitDate", "2147483647",
     "Date-time (seconds since 1970) from which the schedule is frozen: a step scheduled from then on may not be "
     "moved by a user to a date from then on; 2147483647: no limit."},
    {77, "MOD_PredecessorQtyCheck", "0",
     "Work reported on a step that is not a count point beyond what its least advanced predecessor processed: 0 not "
     "checked, 1 a warning, other values an error."},
    {78, "MOD_RscTreeLevel", "0",
     "Depth of the organisation tree, 0 to 3: from 1 every resource is in a work centre, from 2 every work centre "
     "in a department, at 3 every department in an area."},
    {86, "MOD_TerminalBlocks", "1",
     "Most terminal operation blocks (an alternative group counts once) that the routing of a process may end in; "
     "0 refuses every routing."},
    {96, "MOD_MOCodeFromCOLine", "0",
     "Not 0: the MO of a made-to-order customer-order line is coded after its order and line number (A17-3) and "
     "renamed when either changes."},
    {97, "MOD_NewItemUOM", "0",
     "Code of the unit of measure of the item that the post of a process without item makes "
     "(MOD_CreateProcessItem)."},
    {102, "MOD_CrossRefBinding", "0",
     "2: the cross references of a customer or supplier, when it has any, limit the items that its order lines may "
     "name; other values: no limit."},
    {107, "MOD_OverReject", "0",
     "Rejections reported beyond a step's forecast reject: 0 ignored, 1 counted (taking some back warns), 2 also "
     "restart the step's predecessors for the excess."},
    {108, "MOD_ShortEndAdjust", "0",
     "A step that ends short reduces the steps downstream: 0 no, 1 yes with a warning, other values yes."},
    {109, "MOD_OverProduction", "0",
     "Over-production of a step increases the steps downstream: 0 no, 1 yes with a warning, other values yes."},
    {110, "MOD_SupplierChoice", "0",
     "How an item's supplier is chosen among its cross references: 0 the default supplier, 1 the shortest lead "
     "time, 2 the lowest cost, 3 the lowest cost of those in time."},
    {112, "MOD_CODeliveryCheck", "0",
     "Delivered quantity of a customer-order line beyond its quantity plus or minus MOD_CODeliveryTolerance: 0 not "
     "checked, 1 a warning, other values an error."},
    {113, "MOD_CODeliveryTolerance", "0",
     "Fraction of a customer-order line's quantity by which its delivered quantity may differ (0.1: 10 %)."},
    {114, "MOD_POReceiptCheck", "0",
     "Received quantity of a purchase-order line beyond its quantity plus or minus MOD_POReceiptTolerance: 0 not "
     "checked, 1 a warning, other values an error."},
    {115, "MOD_POReceiptTolerance", "0",
     "Fraction of a purchase-order line's quantity by which its received quantity may differ (0.1: 10 %)."},
    {118, "MOD_DecimalPrecision", "6", "Number of decimals below which a quantity counts as zero."},
    {119, "MOD_StockCoverSpan", "0",
     "Seconds: stock on hand covers a linked sub-assembly only when the consuming step ends within that span of the "
     "transaction date; 0 or less never."},
    {122, "MOD_FirmAllocCheck", "0",
     "A delivery or consumption beyond the firm allocation of its demand: 0 not checked, 1 a warning, 2 an error."},
    {124, "MOD_DeleteOwnOperations", "0",
     "Not 0: deleting a process deletes the operations that only its blocks use, and only a block that still exists "
     "keeps an operation from being deleted."},
    {125, "MOD_ZQVInterface", "0",
     "Not 0: the ZQV interface keeps the plant's data: quantity work and item rules are left to it, qualified teams "
     "may not require tools, and step numbers come from the blocks' codes."},
    {126, "MOD_ReportPredecessors", "0",
     "Not 0: work reported on a count-point step is reported on its unfinished predecessors too, and "
     "MOD_PredecessorQtyCheck spares count points."},
    {128, "MOD_CountPointPredecessors", "0",
     "Not 0: work reported on a step needs reported work on each of its count-point predecessors."},
    {129, "MOD_CreateProcessItem", "0",
     "Not 0: a new process may come without item, and its post makes one coded as the process, in the unit "
     "MOD_NewItemUOM."},
    {131, "MOD_COLineMOQtyFree", "0",
     "0: the quantity to process of an MO made for a customer-order line may not be changed; not 0: it may."},
    {133, "MOD_MTOOverDelivery", "0",
     "Delivery of a made-to-order line beyond what its MO processed: 1 a warning, 2 an error, other values allowed."},
    {135, "MOD_StepNumberFromCode", "0",
     "Not 0: the steps of a generated MO are numbered from the codes of their operation blocks, as under "
     "MOD_ZQVInterface."},
    {136, "MOD_ToolRework", "0", "Rework count (ToolRework) that a resource starts with."},
    {140, "MOD_ToolSetups", "0",
     "1: reported work stores the current setups of tools (resource type 2) as well as those of machines."},
    {142, "MOD_DeleteLastProcess", "0", "Not 0: deleting the last MO of a process deletes the process too."},
    {143, "MOD_MergeBOMLines", "0",
     "Overlapping BOM lines of one item in a block: 0 refused, 1 merged with a warning, other values merged."},
    {147, "MOD_TeamCapacity", "0",
     "1: each qualified team of a batching operation has a capacity of its own (CapacityUsed at least 1); 0: the "
     "teams' rates must agree, and the import tool copies a team's CapacityUsed into the operation."},
    {149, "MOD_ZQVClient", "0",
     "Not 0: the ZQV client may connect, and the quantities of MOs and their steps are left to it."},
    {151, "MOD_OverProductionWhileOpen", "0",
     "Not 0: over-production increases the steps downstream (MOD_OverProduction) even while the step has quantity "
     "left to process."},
    {159, "MOD_DefaultSetupPriority", "1",
     "Order in which setup durations are looked up: 1 state to state, state to default, default to state, default "
     "to default; 2 state to state, default to state, state to default, default to default."},
});

// The number of the parameter of that name. A name that the table lacks stops
// the build.
consteval int SysParamNumber(std::string_view prmName)
{
    // A plain scan is enough, since it runs during compilation and leaves only the number in the
    // program. For "MOD_StepIncrement" it passes the entries 36, 37 and 54 and returns 55 at the
    // fourth.
    for (const SQLSystemParameter& theParameter : SQL_SYSTEM_PARAMETERS) {
        // With a string_view on the left the characters are compared, not the addresses. The match
        // is exact: "mod_stepincrement" or a name with a trailing blank finds nothing.
        if (prmName == theParameter.itsNameP)
            return theParameter.itsNumber;
    }
    // Nothing is thrown at run time: a throw cannot be part of a constant expression, so a call
    // that gets here fails to compile. A misspelt name thus never yields a number that would
    // silently read another parameter. For the same reason a name known only at run time cannot be
    // looked up here.
    throw "not a system parameter of SQL_SYSTEM_PARAMETERS";
}

// One entry a number and a name.
consteval bool SystemParametersAreDistinct()
{
    // Starts at the second entry because each one is compared with those before it; a table of one
    // entry passes.
    for (std::size_t theAt = 1; theAt < SQL_SYSTEM_PARAMETERS.size(); ++theAt) {
        // Refuses equal as well as falling numbers: after 54, 55 passes, while 54 or 37 fails.
        // Since each number must exceed its neighbour's, all of them differ without comparing
        // every pair. A new entry numbered 100 has to go between 97 and 102.
        if (SQL_SYSTEM_PARAMETERS[theAt - 1].itsNumber >= SQL_SYSTEM_PARAMETERS[theAt].itsNumber)
            return false;
        // Names follow no order, so neighbours prove nothing and each name is compared with all
        // the earlier ones, which covers every pair once.
        for (std::size_t theOther = 0; theOther < theAt; ++theOther) {
            // One string_view is enough to compare contents; two bare pointers would compare
            // addresses, and whether equal literals share one is left to the compiler. Were a name
            // repeated, SysParamNumber would return the lower number and never reach the other
            // entry.
            if (std::string_view(SQL_SYSTEM_PARAMETERS[theOther].itsNameP) == SQL_SYSTEM_PARAMETERS[theAt].itsNameP)
                return false;
        }
    }
    // Reached only when every neighbouring pair rises and no pair of names is equal.
    return true;
}
// Makes the check take effect: a consteval function that is not called verifies nothing. It runs
// in every source file that includes this header, and its one message covers both rules without
// telling which entry broke them.
static_assert(SystemParametersAreDistinct(), "the numbers rise and no two entries share a name");

#endif
