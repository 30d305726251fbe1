// The open sessions, in the order they connected. A client knows a session by
// its number, never by the connection's address; numbers are not given out twice.
#ifndef BRSESSIONTABLE_H
#define BRSESSIONTABLE_H

class DatabaseConnection;

class BRSessionTable {
public:
    // A number for a session that is being opened.
    static int NewNumber();
    // Enters an open connection under its number.
    static void Add(int prmSession, DatabaseConnection* prmConnectionP);
    // The open session's connection; null for any other number.
    static DatabaseConnection* Find(int prmSession);
    // Takes the session out of the list; null when it was not open.
    static DatabaseConnection* Remove(int prmSession);
    // The session number of an open connection; 0 for any other.
    static int NumberOf(const DatabaseConnection* prmConnectionP);
    // From the start of its disconnect the session stays listed, so that its
    // roll-backs still reach it, but takes no new work: whatever a hook made
    // on it then would outlive its connection.
    static void MarkClosing(int prmSession);
    static bool IsClosing(const DatabaseConnection* prmConnectionP);
};

#endif
