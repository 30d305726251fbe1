#include "BRTableGraph.h"
#include "BRObjectTypeRegistry.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

// The keys of tables that no business class stores, the engine's monitors and
// reports, and one that orders the alternative transactions after the notes
// although their table has no note column. A null column: the schema has no
// such key, which the orders follow all the same.
const struct {
    const char* itsTableP;
    const char* itsColumnP;
    const char* itsParentP;
} theKeysWithoutClass[] = {
    {"M_ALTTRANSACTION", nullptr, "M_NOTE"},
    {"M_IBOMITEM", nullptr, "M_RPTMONITOR"},
    {"M_LATECO", nullptr, "M_RPTMONITOR"},
    {"M_MSGMONITOR", nullptr, "M_GNTMONITOR"},
    {"M_MSGMONITOR", "LVLMONITORID", "M_LVLMONITOR"},
    {"M_MSGMONITOR", "RCMMONITORID", "M_RCMMONITOR"},
    {"M_MSGMONITOR", nullptr, "M_RPTMONITOR"},
    {"M_MSGMONITOR", "SCHMONITORID", "M_SCHMONITOR"},
    {"M_RPTPARAMETERS", nullptr, "M_RPTMONITOR"},
    {"M_RRMO", nullptr, "M_RESOURCE"},
    {"M_RRMO", nullptr, "M_RPTMONITOR"},
    {"M_RRRESOURCE", nullptr, "M_RESOURCE"},
    {"M_RRRESOURCE", nullptr, "M_RPTMONITOR"},
    {"M_RURRESOURCE", nullptr, "M_RESOURCE"},
    {"M_RURRESOURCE", nullptr, "M_RPTMONITOR"},
    {"M_RURUSE", nullptr, "M_RESOURCE"},
    {"M_RURUSE", nullptr, "M_RPTMONITOR"},
    {"M_TLBIITEM", nullptr, "M_RPTMONITOR"},
    {"M_TLBITRANSACTION", nullptr, "M_ITEM"},
    {"M_TLBITRANSACTION", nullptr, "M_RPTMONITOR"},
};

// Each table's neighbours in byte order, the order in which they are visited.
using Edges = std::map<std::string, std::vector<std::string>, std::less<>>;

void AddNeighbour(Edges& prmEdges, const std::string& prmTable, const std::string& prmNeighbour)
{
    std::vector<std::string>& theNeighbours = prmEdges[prmTable];
    const auto thePlace = std::lower_bound(theNeighbours.begin(), theNeighbours.end(), prmNeighbour);
    if (thePlace == theNeighbours.end() || *thePlace != prmNeighbour)
        theNeighbours.insert(thePlace, prmNeighbour);
}

// The parents of each table for the writing order, and the inverse edges, the
// children of each table, for the deleting order.
struct TableGraph {
    Edges itsParents;
    Edges itsChildren;

    TableGraph()
    {
        for (const BRTableKey& theKey : DeclaredTableKeys())
            if (theKey.itsOrders && !theKey.itsParentTable.empty())
                AddEdge(theKey.itsTable, theKey.itsParentTable);
    }

    void AddEdge(const std::string& prmTable, const std::string& prmParent)
    {
        AddNeighbour(itsParents, prmTable, prmParent);
        AddNeighbour(itsChildren, prmParent, prmTable);
    }
};

TableGraph& Graph()
{
    static TableGraph theGraph;
    return theGraph;
}

bool Contains(const std::vector<MCString>& prmList, const char* prmTableP)
{
    return FindTableName(prmList, prmTableP) != prmList.size();
}

// Depth first: a table's neighbours (and theirs before them) go into the list
// before the table itself.
void AddTableAfter(std::vector<MCString>& prmList, const char* prmTableP, const Edges& prmEdges)
{
    if (Contains(prmList, prmTableP))
        return;
    const auto theFound = prmEdges.find(prmTableP);
    if (theFound != prmEdges.end())
        for (const std::string& theNeighbour : theFound->second)
            AddTableAfter(prmList, theNeighbour.c_str(), prmEdges);
    if (!Contains(prmList, prmTableP))
        prmList.emplace_back(prmTableP);
}

} // namespace

void AddTableAfterParents(std::vector<MCString>& prmList, const MCString& prmTable)
{
    AddTableAfter(prmList, prmTable.CStr(), Graph().itsParents);
}

void AddTableAfterChildren(std::vector<MCString>& prmList, const MCString& prmTable)
{
    AddTableAfter(prmList, prmTable.CStr(), Graph().itsChildren);
}

std::size_t FindTableName(const std::vector<MCString>& prmList, const char* prmTableP)
{
    const auto theFound = std::find_if(prmList.begin(), prmList.end(),
                                       [prmTableP](const MCString& prmName) { return prmName.IsEqual(prmTableP, false); });
    return static_cast<std::size_t>(theFound - prmList.begin());
}

std::size_t FindTableName(const std::vector<MCString>& prmList, const MCString& prmTable)
{
    return FindTableName(prmList, prmTable.CStr());
}

std::vector<BRTableKey> DeclaredTableKeys()
{
    std::vector<BRTableKey> theKeys;
    for (const auto& [theName, theEntry] : GetObjectTypeMap()) {
        if (theEntry.itsTableName[0] == '\0' || theEntry.itsKeysP == nullptr)
            continue;
        for (const BRColumnKey& theKey : theEntry.itsKeysP())
            theKeys.push_back({theEntry.itsTableName, theKey.itsColumn,
                               GetTableNameByObjectName(theKey.itsParentType).CStr(), theKey.itsOrders});
    }
    for (const auto& theKey : theKeysWithoutClass)
        theKeys.push_back({theKey.itsTableP, theKey.itsColumnP, theKey.itsParentP, true});
    return theKeys;
}
