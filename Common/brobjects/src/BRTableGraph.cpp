#include "BRTableGraph.h"
#include "BRTableGraphHook.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>

namespace {

struct TableParents {
    const char* itsTableP;
    std::initializer_list<const char*> itsParents;
};

// The schema's foreign keys: each table with the tables its rows reference.
// Tables that reference nothing are not listed.
const TableParents theSchemaGraph[] = {
    {"M_ALLOWED", {"M_RESOURCE"}},
    {"M_ALTBLOCKGROUP", {"M_PROCESS"}},
    {"M_ALTBLOCKROUTE", {"M_ALTBLOCKGROUP"}},
    {"M_ALTMOSSUCCPRED", {"M_ALTMOSTEP", "M_MO", "M_MOSTEP"}},
    {"M_ALTMOSTEP", {"M_ALTMOSTEPROUTE", "M_MO", "M_NOTE", "M_OPERATION", "M_OPERATIONBLOCK"}},
    {"M_ALTMOSTEPGROUP", {"M_ALTBLOCKGROUP", "M_MO"}},
    {"M_ALTMOSTEPROUTE", {"M_ALTBLOCKROUTE", "M_ALTMOSTEPGROUP"}},
    {"M_ALTTRANSACTION", {"M_ALTMOSTEP", "M_ITEM", "M_MO", "M_NOTE", "M_UOM"}},
    {"M_AREA", {"M_NOTE"}},
    {"M_BOMALTITEM", {"M_BOMITEM", "M_ITEM", "M_UOM"}},
    {"M_BOMITEM", {"M_ITEM", "M_OPERATIONBLOCK", "M_UOM"}},
    {"M_CALENDAR", {"M_NOTE"}},
    {"M_CLASSRESET", {"M_SETUPCLASS"}},
    {"M_COHEADER", {"M_CUSTOMER", "M_NOTE"}},
    {"M_COLINEITEM", {"M_COHEADER", "M_ITEM", "M_MO", "M_NOTE", "M_UOM"}},
    {"M_CROSSREFCUST", {"M_CUSTOMER", "M_ITEM"}},
    {"M_CROSSREFSUP", {"M_ITEM", "M_SUPPLIER"}},
    {"M_CUSTOMER", {"M_NOTE"}},
    {"M_DEFAULTSETUPS", {"M_OPERATION", "M_SETUP"}},
    {"M_DEFRSCSETUP", {"M_RESOURCE", "M_SETUP"}},
    {"M_DEFRSCSETUPCLASS", {"M_RESOURCE", "M_SETUPCLASS"}},
    {"M_DENIED", {"M_RESOURCE"}},
    {"M_DEPARTMENT", {"M_AREA", "M_NOTE"}},
    {"M_FIRMALLOCATION", {"M_TRANSACTION"}},
    {"M_HSTRSC", {"M_HSTWORKTEAM", "M_RESOURCE"}},
    {"M_HSTWORKTEAM", {"M_MOSTEP", "M_NOTE"}},
    {"M_IBOMITEM", {"M_RPTMONITOR"}},
    {"M_INDVISOPRBLK", {"M_PROCESS"}},
    {"M_ITEM", {"M_ITEMCLASS", "M_NOTE", "M_UOM"}},
    {"M_ITEMCLASS", {"M_NOTE"}},
    {"M_ITEMUOM", {"M_ITEM", "M_UOM"}},
    {"M_LATECO", {"M_RPTMONITOR"}},
    {"M_LVLCONSTRAINT", {"M_ITEM", "M_MOSTEP", "M_RESOURCE"}},
    {"M_LVLWORKTEAM", {"M_MOSTEP", "M_RESOURCE"}},
    {"M_MO", {"M_ITEM", "M_NOTE", "M_PROCESS", "M_UOM"}},
    {"M_MOCHANGERCM", {"M_MO"}},
    {"M_MOSTEP", {"M_MO", "M_MOSTEPGROUP", "M_NOTE", "M_OPERATION"}},
    {"M_MOSTEPGROUP", {"M_OPERATION", "M_RESOURCE"}},
    {"M_MOSTEPGROUPSP", {"M_MOSTEPGROUP"}},
    {"M_MOSTEPSUCCPRED", {"M_MO", "M_MOSTEP"}},
    {"M_MSGMONITOR", {"M_GNTMONITOR", "M_LVLMONITOR", "M_RCMMONITOR", "M_RPTMONITOR", "M_SCHMONITOR"}},
    {"M_OPERATION", {"M_NOTE"}},
    {"M_OPERATIONBLOCK", {"M_NOTE", "M_PROCESS"}},
    {"M_OPRBLKOPR", {"M_OPERATION", "M_OPERATIONBLOCK"}},
    {"M_OPRBLKSETUP", {"M_OPERATIONBLOCK", "M_SETUP"}},
    {"M_OPRBLKSUCCPRED", {"M_OPERATIONBLOCK", "M_PROCESS"}},
    {"M_PERIOD", {"M_WORKSHIFT"}},
    {"M_POCHANGERCM", {"M_POLINEITEM"}},
    {"M_POHEADER", {"M_NOTE", "M_SUPPLIER"}},
    {"M_POLINEITEM", {"M_ITEM", "M_NOTE", "M_POHEADER", "M_UOM"}},
    {"M_PROCESS", {"M_ITEM", "M_NOTE"}},
    {"M_PURCHASERCM", {"M_ITEM"}},
    {"M_QUALIFIEDTEAM", {"M_NOTE"}},
    {"M_QUALTEAMLIST", {"M_OPERATION", "M_QUALIFIEDTEAM"}},
    {"M_RESOURCE", {"M_CALENDAR", "M_NOTE", "M_RSCMODEL", "M_WORKCENTER"}},
    {"M_RPTPARAMETERS", {"M_RPTMONITOR"}},
    {"M_RRMO", {"M_RESOURCE", "M_RPTMONITOR"}},
    {"M_RRRESOURCE", {"M_RESOURCE", "M_RPTMONITOR"}},
    {"M_RSCDOWNTIME", {"M_NOTE", "M_RESOURCE"}},
    {"M_RSCMODEL", {"M_NOTE"}},
    {"M_RSCMODELLIST", {"M_QUALIFIEDTEAM", "M_RESOURCE", "M_RSCMODEL", "M_TOOLREQ"}},
    {"M_RSCMODELSETUPRSP", {"M_RSCMODELLIST", "M_SETUPCLASS"}},
    {"M_RSCMOSTEP", {"M_MOSTEP", "M_RESOURCE"}},
    {"M_RSCSEQUENCE", {"M_RESOURCE", "M_RSCMODEL"}},
    {"M_RSCSETUP", {"M_RESOURCE", "M_SETUP"}},
    {"M_RSCSPECIFICSETUP", {"M_RESOURCE", "M_SETUP"}},
    {"M_RURRESOURCE", {"M_RESOURCE", "M_RPTMONITOR"}},
    {"M_RURUSE", {"M_RESOURCE", "M_RPTMONITOR"}},
    {"M_SCHANALYST", {"M_NOTE"}},
    {"M_SCHCONSTRAINT", {"M_ITEM", "M_MOSTEP", "M_RESOURCE"}},
    {"M_SCHRSC", {"M_RESOURCE", "M_SCHWORKTEAM"}},
    {"M_SCHSETUP", {"M_SCHRSC", "M_SETUP"}},
    {"M_SCHWORKTEAM", {"M_MOSTEP"}},
    {"M_SETUP", {"M_NOTE", "M_SETUPCLASS"}},
    {"M_SETUPCLASS", {"M_NOTE"}},
    {"M_SETUPDURATION", {"M_RESOURCE", "M_SETUP"}},
    {"M_SUPPLIER", {"M_NOTE"}},
    {"M_TEMPALLOCATION", {"M_TRANSACTION"}},
    {"M_TLBIITEM", {"M_RPTMONITOR"}},
    {"M_TLBITRANSACTION", {"M_ITEM", "M_RPTMONITOR"}},
    {"M_TOOLREQ", {"M_OPERATION"}},
    {"M_TRANSACTION",
     {"M_COLINEITEM", "M_ITEM", "M_MO", "M_MOSTEP", "M_NOTE", "M_POLINEITEM", "M_PURCHASERCM", "M_UOM"}},
    {"M_UOM", {"M_UOMSYSTEM"}},
    {"M_UOMCLASS", {"M_NOTE"}},
    {"M_UOMSYSTEM", {"M_UOMCLASS"}},
    {"M_USERMOSTEPMOVE", {"M_MOSTEP", "M_RESOURCE"}},
    {"M_WORKCENTER", {"M_DEPARTMENT", "M_NOTE", "M_SCHANALYST"}},
    {"M_WORKSHIFT", {"M_CALENDAR"}},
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
        for (const TableParents& theEntry : theSchemaGraph)
            for (const char* theParentP : theEntry.itsParents)
                AddEdge(theEntry.itsTableP, theParentP);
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

void AddTableGraphEdge(const char* prmTableP, const char* prmParentP)
{
    Graph().AddEdge(prmTableP, prmParentP);
}
