// The main statements that the run executed since its last commit that
// reached the database: what a rollback takes with it, so that the run can
// report each of them instead of losing them unseen.
#ifndef UNCOMMITTEDWORK_H
#define UNCOMMITTEDWORK_H

#include "ImportStatement.h"

class UncommittedWork {
public:
    static UncommittedWork& Get();

    void Add(const StatementEnvelope& prmStatement) { itsStatements.push_back(prmStatement); }
    // The work is in the database.
    void Forget()
    {
        itsStatements.clear();
        ++itsCommits;
    }
    // Commits that reached the database so far: a statement during which one
    // happened (a flush rule, DELETE_ALL's chunks) is in the database itself.
    int Commits() const { return itsCommits; }
    bool IsEmpty() const { return itsStatements.empty(); }
    // The statements in execution order; the work forgets them.
    StatementList Take();

private:
    StatementList itsStatements;
    int itsCommits = 0;
};

#endif
