// The interface between the statements and their back ends. The statement
// drives each execution (build the text, prepare, bind the parameters, bind the
// result columns, execute, fetch); the back end's operations are the steps, and
// none of them calls back into the statement's life cycle. A step that fails
// leaves its error on the cursor, where LastError reads it.
#ifndef SQLSTATEMENTOPERATIONS_H
#define SQLSTATEMENTOPERATIONS_H

#include "SQLColumnArray.h"
#include "SQLDeleteStatement.h"
#include "SQLException.h"
#include "SQLInsertStatement.h"
#include "SQLSelectStatement.h"
#include "SQLUpdateStatement.h"

// What one step of the database reported. NoData: an update or delete that
// matched no row, or the end of the rows.
enum class DBStep { Done, NoData, Failed };

// The last error of a cursor, in the back end's form.
struct DBDiagnostic {
    MCString itsMessage;
    int itsNativeCode = 0;
    MCString itsSQLState;
};

// The cursor a statement needs. A statement that returns no rows needs none
// that scrolls (a driver may batch parameter arrays only then); a select reads
// its rows on a static cursor, a locking select on a locking one where the
// database locks through the cursor.
enum class SQLCursorKind { NoRows, Rows, LockedRows };

struct SQLStatementOperations {
    // The cursor, opened at construction (raises when it cannot) and closed at
    // destruction; CloseResult ends the open result of the last execution.
    void (*OpenCursor)(SQLStatement& prmStatement);
    void (*CloseCursor)(SQLStatement& prmStatement);
    void (*CloseResult)(SQLStatement& prmStatement);
    // The error of the last failed step; prmMessageP, when given, replaces the
    // back end's message.
    DBDiagnostic (*LastError)(const SQLStatement& prmStatement, const char* prmMessageP);
    int (*GetNativeError)(const SQLStatement& prmStatement);
    MCString (*Placeholder)(const SQLStatement& prmStatement, std::size_t prmNumber);

    // The SQL text of each statement kind in the database's form.
    MCString (*PlainText)(const SQLStatement& prmStatement);
    MCString (*SelectText)(const SQLSelectStatement& prmStatement);
    MCString (*SubSelectText)(const SQLSelectStatement& prmStatement);
    MCString (*InsertText)(const SQLInsertStatement& prmStatement);
    MCString (*UpdateText)(const SQLUpdateStatement& prmStatement);
    MCString (*DeleteText)(const SQLDeleteStatement& prmStatement);
    MCString (*OuterJoin)(const SQLSelectStatement& prmStatement, const char* prmTable1P, const char* prmTable2P,
                          const char* prmColumn1P, const char* prmColumn2P);
    MCString (*NowExpression)(const SQLModifyStatement& prmStatement);
    MCString (*TimeLiteral)(const SQLModifyStatement& prmStatement, std::time_t prmTime);

    // The steps of an execution, in the order the statement takes them. Each
    // bind step binds in the order of GetParameterOrder or of the result columns.
    void (*UseCursor)(SQLStatement& prmStatement, SQLCursorKind prmKind);
    bool (*Prepare)(SQLStatement& prmStatement);
    bool (*BindParameters)(SQLStatement& prmStatement);
    // Many rows per execution (the array insert and update): one column array
    // per parameter, in the order of the parameters.
    bool (*BindParameterArrays)(SQLStatement& prmStatement, std::vector<SQLColumnArray>& prmArrays);
    bool (*BindColumns)(SQLSelectStatement& prmStatement);
    // The column arrays of the array cursor, in place of the single-row outputs.
    bool (*BindColumnArrays)(SQLSelectStatement& prmStatement, std::vector<SQLColumnArray>& prmArrays);
    // A statement without parameters is sent as text; one with parameters was prepared.
    DBStep (*ExecuteDirect)(SQLStatement& prmStatement);
    DBStep (*ExecutePrepared)(SQLStatement& prmStatement);
    // The first prmRows rows of the bound arrays; prmProcessed receives the rows
    // the database processed. A row that the database refused fails the step,
    // and prmProcessed then receives the rows before it, or prmRows when the
    // database does not say which row it refused.
    DBStep (*ExecuteMany)(SQLStatement& prmStatement, std::int32_t prmRows, std::int32_t& prmProcessed);
    // The next row into the bound outputs, as the driver delivers it.
    DBStep (*Fetch)(SQLSelectStatement& prmStatement);
    // prmCount rows into the bound column arrays; prmCount becomes the rows delivered.
    DBStep (*FetchRows)(SQLSelectStatement& prmStatement, int& prmCount);
};

extern const SQLStatementOperations theOracleStatementOperations;
extern const SQLStatementOperations theODBCStatementOperations;

// What the back ends read and set on a statement.
class SQLStatementBackEnd {
public:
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
