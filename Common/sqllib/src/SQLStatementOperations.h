// The interface between the statements and their back ends: one table of
// operations per database kind, and the state of a statement that the back
// ends keep and set.
#ifndef SQLSTATEMENTOPERATIONS_H
#define SQLSTATEMENTOPERATIONS_H

#include "SQLColumnArray.h"
#include "SQLDeleteStatement.h"
#include "SQLException.h"
#include "SQLInsertStatement.h"
#include "SQLSelectStatement.h"
#include "SQLUpdateStatement.h"

struct SQLStatementOperations {
    // Every statement.
    // The last error of the statement's cursor, with the given message when there is one.
    SQLException (*LastError)(const SQLStatement& prmStatement, const char* prmMessageP);
    int (*GetNativeError)(const SQLStatement& prmStatement);
    void (*OpenCursor)(SQLStatement& prmStatement);
    void (*CloseCursor)(SQLStatement& prmStatement);
    void (*Execute)(SQLStatement& prmStatement);
    void (*Bind)(SQLStatement& prmStatement);
    MCString (*Placeholder)(const SQLStatement& prmStatement, std::size_t prmNumber);
    void (*CloseResult)(SQLStatement& prmStatement);
    // The text of each kind; the build also prepares and binds.
    void (*BuildPlainText)(SQLStatement& prmStatement);
    void (*BuildSelectText)(SQLSelectStatement& prmStatement);
    void (*BuildSubSelectText)(SQLSubSelectStatement& prmStatement);
    void (*BuildInsertText)(SQLInsertStatement& prmStatement);
    void (*BuildUpdateText)(SQLUpdateStatement& prmStatement);
    void (*BuildDeleteText)(SQLDeleteStatement& prmStatement);
    // Selects.
    bool (*Fetch)(SQLSelectStatement& prmStatement);
    bool (*FetchRows)(SQLSelectStatement& prmStatement, int& prmCount);
    void (*BindColumns)(SQLSelectStatement& prmStatement);
    // The column arrays of the array cursor, in place of the single-row outputs.
    void (*BindColumnArrays)(SQLSelectStatement& prmStatement, std::vector<SQLColumnArray>& prmArrays);
    MCString (*OuterJoin)(const SQLSelectStatement& prmStatement, const char* prmTable1P, const char* prmTable2P,
                          const char* prmColumn1P, const char* prmColumn2P);
    // Assignments of the modifying statements.
    MCString (*NowExpression)(const SQLModifyStatement& prmStatement);
    MCString (*TimeLiteral)(const SQLModifyStatement& prmStatement, std::time_t prmTime);
    // Many rows per execution (the array insert and update): one column array
    // per parameter, in the order of the parameters; the execution sends the
    // first prmRows rows and returns the rows the database processed.
    void (*BindParameterArrays)(SQLStatement& prmStatement, std::vector<SQLColumnArray>& prmArrays);
    std::int32_t (*ExecuteMany)(SQLStatement& prmStatement, std::int32_t prmRows);
};

extern const SQLStatementOperations theOracleStatementOperations;
extern const SQLStatementOperations theODBCStatementOperations;

// What the back ends read and set on a statement.
class SQLStatementBackEnd {
public:
    static MCString& SQLText(SQLStatement& prmStatement) { return prmStatement.itsSQLText; }
    static void SetBuilt(SQLStatement& prmStatement, bool prmBuilt) { prmStatement.itsBuilt = prmBuilt; }
    static DBCursor* Cursor(const SQLStatement& prmStatement) { return prmStatement.itsCursorP.get(); }
    static void SetCursor(SQLStatement& prmStatement, std::unique_ptr<DBCursor> prmCursorP)
    {
        prmStatement.itsCursorP = std::move(prmCursorP);
    }
    static std::vector<SQLBindVariable>& Parameters(SQLStatement& prmStatement) { return prmStatement.itsParameters; }
    static std::vector<SQLBoundColumn>& ResultColumns(SQLSelectStatement& prmStatement)
    {
        return prmStatement.itsResultColumns;
    }
};

#endif
