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

protected:
    // The many-row execution of the array update: prmRows rows of the bound
    // parameter arrays in one call. Returns the rows processed.
    std::int32_t ExecuteMany(std::int32_t prmRows);
};

#endif
