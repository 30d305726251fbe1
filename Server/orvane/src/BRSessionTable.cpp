/*
 * Keeps a list that ties session numbers to connections and looks entries up by either one. A
 * connect draws a number first and enters the connection only once it is ready; a disconnect marks
 * the entry, releases what hangs on it and then removes it. The table does not own the
 * connections: removing an entry deletes nothing.
 */
#include "BRSessionTable.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
struct OpenSession {
    int itsNumber;
    DatabaseConnection* itsConnectionP;
    bool itsClosing;
};

// Belong to the host thread. Sessions still open at unload are not closed:
// only the list goes.
std::vector<OpenSession>& OpenSessions()
{
    static std::vector<OpenSession> theSessions;
    return theSessions;
}

// Starts at 1, which leaves 0 free to mean "no session" in NumberOf.
int theNextSession = 1;

// The iterator is good only until the list next grows or shrinks.
std::vector<OpenSession>::iterator FindSession(int prmSession)
{
    return std::find_if(OpenSessions().begin(), OpenSessions().end(),
                        [prmSession](const OpenSession& prmOpen) { return prmOpen.itsNumber == prmSession; });
}

std::vector<OpenSession>::iterator FindConnection(const DatabaseConnection* prmConnectionP)
{
    return std::find_if(OpenSessions().begin(), OpenSessions().end(), [prmConnectionP](const OpenSession& prmOpen) {
        return prmOpen.itsConnectionP == prmConnectionP;
    });
}
} // namespace

int BRSessionTable::NewNumber()
{
    return theNextSession++;
}

void BRSessionTable::Add(int prmSession, DatabaseConnection* prmConnectionP)
{
    OpenSessions().push_back(OpenSession{prmSession, prmConnectionP, false});
}

DatabaseConnection* BRSessionTable::Find(int prmSession)
{
    const auto theFound = FindSession(prmSession);
    return theFound != OpenSessions().end() ? theFound->itsConnectionP : nullptr;
}

DatabaseConnection* BRSessionTable::Remove(int prmSession)
{
    const auto theFound = FindSession(prmSession);
    if (theFound == OpenSessions().end())
        return nullptr;
    // Read before the erase, which invalidates theFound.
    DatabaseConnection* theConnectionP = theFound->itsConnectionP;
    OpenSessions().erase(theFound);
    return theConnectionP;
}

int BRSessionTable::NumberOf(const DatabaseConnection* prmConnectionP)
{
    const auto theFound = FindConnection(prmConnectionP);
    return theFound != OpenSessions().end() ? theFound->itsNumber : 0;
}

void BRSessionTable::MarkClosing(int prmSession)
{
    // An unknown number is ignored.
    const auto theFound = FindSession(prmSession);
    if (theFound != OpenSessions().end())
        theFound->itsClosing = true;
}

bool BRSessionTable::IsClosing(const DatabaseConnection* prmConnectionP)
{
    // An unlisted connection also answers false, so false does not prove that the session is open.
    const auto theFound = FindConnection(prmConnectionP);
    return theFound != OpenSessions().end() && theFound->itsClosing;
}
