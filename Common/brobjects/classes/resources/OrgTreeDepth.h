// The depth of the organisation tree (system parameter 78, 0 to 3): a level is
// in force when the parameter reaches it. In force, the child needs a parent
// that exists; not in force, a new child gets none and a stored one keeps the
// one it has, so that links are frozen rather than cleared.
#ifndef ORGTREEDEPTH_H
#define ORGTREEDEPTH_H

#include "BRDBBaseObj.h"
#include "BRErrObj.h"
#include "BRIterator.h"
#include "DBCondition.h"
#include "MCOREstring.h"
#include "SQLNullableLong.h"

#include <string>
#include <vector>

class DatabaseConnection;

// The refusals of one level, one message each.
struct OrgTreeRefusals {
    int itsNoParent;
    int itsParentMissing;
    int itsStoredMoved;
    int itsNewWithParent;
};

// The parent link of a child at its level.
struct OrgTreeLink {
    int itsLevel;
    // The parent's table and ID column, "M_AREA" and "M_AREA.AREAID".
    const char* itsParentTableP;
    const char* itsParentColumnP;
    const SQLNullableLong& itsParentID;
    // The parent as last loaded; null for a new child.
    const SQLNullableLong* itsSavedParentIDP;
};

// 0 when the link keeps the depth rules as the database holds the
// parameter now, else the message that refuses it.
int OrgTreeRefusal(const OrgTreeLink& prmLink, const OrgTreeRefusals& prmRefusals, DatabaseConnection* prmSessionP);

// Raising the depth. Each level's default parent is the object of its type
// whose code is the text of a message; the change gives it to the objects
// left without a parent and makes it where it is missing.
constexpr int MSG_DEFAULT_AREA_CODE = 219035;
constexpr int MSG_DEFAULT_DEPARTMENT_CODE = 219036;
constexpr int MSG_DEFAULT_WORK_CENTER_CODE = 219037;
// A default parent that the change needs and does not make.
constexpr int MSG_DEFAULT_PARENT_MISSING = 100087;

// The text of the message that is a default parent's code.
MCString OrgTreeDefaultCode(int prmCodeMessage);

// Whether the objects of the old depth's top level include one without a
// parent: resources at depth 0, work centres at 1, departments at 2.
bool OrgTreeTopHasParentless(int prmOldLevel, DatabaseConnection* prmSessionP);

// The parameter cache is off while the depth changes, so that every rule
// reads the depth as the database holds it, and on again however the change ends.
class OrgTreeParameterCacheOff {
public:
    OrgTreeParameterCacheOff();
    ~OrgTreeParameterCacheOff();
    OrgTreeParameterCacheOff(const OrgTreeParameterCacheOff&) = delete;
    OrgTreeParameterCacheOff& operator=(const OrgTreeParameterCacheOff&) = delete;
};

// The object of T whose code is the text, or an empty envelope: the classes'
// GetByCode.
template <class T>
MCEnvelope<T> OrgTreeObjectWithCode(const char* prmCodeP, DatabaseConnection* prmSessionP)
{
    const MCEnvelope<BRAPIObj> theProbeE = T::Create(prmSessionP);
    const SQLNullableLong theID = static_cast<T&>(*theProbeE.GetPtr())
                                      .GetIDWithCode((std::string(T::TABLE_NAME) + ".CODE").c_str(), prmCodeP);
    return theID.IsNull() ? MCEnvelope<T>() : T::GetByID(theID, prmSessionP);
}

// The objects of T whose parent column is NULL.
template <class T>
std::vector<MCEnvelope<T>> OrgTreeParentless(const char* prmParentColumnP, DatabaseConnection* prmSessionP)
{
    std::vector<MCEnvelope<T>> theObjects;
    BRIterator<T> theIterator(prmSessionP);
    theIterator.itsCondition = DBCondition(prmParentColumnP).EqualID(SQLNullableLong(INV_ID));
    while (theIterator.Next())
        theObjects.push_back(*theIterator);
    return theObjects;
}

// Every object of T without a parent is put under the default parent of type
// P and posted. A default parent that does not exist refuses the change,
// through the first of these objects, naming the missing parent.
template <class T, class P>
void OrgTreeReparent(const char* prmParentColumnP, const char* prmParentFieldP, int prmCodeMessage,
                     DatabaseConnection* prmSessionP)
{
    const std::vector<MCEnvelope<T>> theChildren = OrgTreeParentless<T>(prmParentColumnP, prmSessionP);
    if (theChildren.empty())
        return;
    const MCString theCode = OrgTreeDefaultCode(prmCodeMessage);
    const MCEnvelope<P> theParentE = P::GetByCode(theCode, prmSessionP);
    if (theParentE.IsNull()) {
        BRDBBaseObj::FormatErrorHint(P::MSG_OBJECT_TYPE, "%s", theCode.CStr());
        theChildren.front()->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DEFAULT_PARENT_MISSING);
    }
    const SQLNullableLong theParentID = theParentE->GetID();
    for (const MCEnvelope<T>& theChildE : theChildren) {
        theChildE->SetBRFieldValue(prmParentFieldP, &theParentID);
        theChildE->InternalPost(false, 0);
    }
}

// A new object of T on the session under the default code of the message;
// the caller sets the rest and posts it.
template <class T>
MCEnvelope<T> OrgTreeNewDefault(int prmCodeMessage, DatabaseConnection* prmSessionP)
{
    MCEnvelope<T> theObjectE(T::Create(prmSessionP));
    MCStrNCopy(theObjectE->Record().Code, OrgTreeDefaultCode(prmCodeMessage), sizeof(theObjectE->Record().Code) - 1);
    return theObjectE;
}

// The ID of the default parent of type P, which an earlier step made sure of.
template <class P>
SQLNullableLong OrgTreeDefaultID(int prmCodeMessage, DatabaseConnection* prmSessionP)
{
    const MCEnvelope<P> theParentE = P::GetByCode(OrgTreeDefaultCode(prmCodeMessage), prmSessionP);
    return theParentE.IsNull() ? SQLNullableLong(INV_ID) : theParentE->GetID();
}

#endif
