// The sessions whose roll-back the client's hook is hearing of. The hook may
// call any export, but ending a transaction of such a session, or closing the
// session, would re-enter the roll-back under way (and end the scope or the
// connection that it still works on): those calls are refused instead.
#ifndef BRROLLBACKINPROGRESS_H
#define BRROLLBACKINPROGRESS_H

class DatabaseConnection;

class BRRollbackInProgress {
public:
    // The session counts as rolling back for the life of the object.
    explicit BRRollbackInProgress(const DatabaseConnection* prmSessionP);
    ~BRRollbackInProgress();
    BRRollbackInProgress(const BRRollbackInProgress&) = delete;
    BRRollbackInProgress& operator=(const BRRollbackInProgress&) = delete;

    static bool Includes(const DatabaseConnection* prmSessionP);
    // Throws the refusal (an MCException, which an export answers with its
    // failure result and the text) when the session is rolling back.
    static void Refuse(const DatabaseConnection* prmSessionP);

private:
    const DatabaseConnection* itsSessionP;
};

#endif
