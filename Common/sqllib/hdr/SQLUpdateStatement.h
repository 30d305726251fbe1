// UPDATE ... SET ... WHERE.
#ifndef SQLUPDATESTATEMENT_H
#define SQLUPDATESTATEMENT_H

#include "SQLModifyStatement.h"

class SQLUpdateStatement : public SQLModifyStatement {
public:
    explicit SQLUpdateStatement(DatabaseConnection* prmConnectionP = nullptr);

    // Without bound parameters the statement clears itself after executing.
    void Execute() override;
    void Clear() override;
    void BuildText() override;
    bool IsInsert() const override { return false; }
};

#endif
