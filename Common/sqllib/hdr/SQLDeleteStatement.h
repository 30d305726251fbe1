// DELETE FROM ... WHERE.
#ifndef SQLDELETESTATEMENT_H
#define SQLDELETESTATEMENT_H

#include "SQLStatement.h"

class SQLDeleteStatement : public SQLStatement {
public:
    explicit SQLDeleteStatement(DatabaseConnection* prmConnectionP = nullptr);

    // Without bound parameters the statement clears itself after executing.
    void Execute() override;
    void BuildText() override;
};

#endif
