// A select: each result column is named together with the variable that
// receives it; after each fetch the variables hold the row's values, or their
// NULL values when a column is NULL or no row is left. A sub-select is never
// executed itself: its text goes in parentheses into another statement's WHERE
// text (SQLAppendSubquery).
#ifndef SQLSELECTSTATEMENT_H
#define SQLSELECTSTATEMENT_H

#include "SQLStatement.h"

#include <ctime>

class SQLSelectStatement : public SQLStatement {
public:
    explicit SQLSelectStatement(DatabaseConnection* prmConnectionP = nullptr);
    ~SQLSelectStatement() override;

    void Clear() override;
    // prmTextOnly false: the SQL text followed by the detailed description.
    void GetText(MCString& prmOut, bool prmTextOnly) const override;
    const void* GetLongBuffer() const override;
    std::int32_t GetLongSize() const override;
    // Also binds the result columns.
    void BuildText() override;

    // True with a row; false at the end of the rows, every output at its NULL value.
    virtual bool Fetch();
    virtual void BindColumns();
    // prmCount rows at once into column arrays (the array cursor); with 1 it is
    // Fetch. prmCount becomes the number of rows delivered.
    bool FetchRows(int& prmCount);
    // Whether a fetched column is NULL: by its indicator, or by its 1-based
    // number. The indicator travels by address, so that a number can never be
    // taken for one.
    bool IsColumnNull(const SQLIndicator* prmIndicatorP) const;
    bool IsColumnNull(std::size_t prmColumn);

    // Each appends the column expression to the column list and binds the
    // variable; the NULL defaults are the statement's own copies.
    void BindString(const char* prmColumnP, char* prmBufferP, std::int32_t prmSize);
    void BindInt(const char* prmColumnP, std::int32_t* prmOutP, const std::int32_t* prmNullDefaultP);
    void BindNullableInt(const char* prmColumnP, SQLIntWithIndicator* prmOutP);
    void BindULong(const char* prmColumnP, std::uint32_t* prmOutP, const std::uint32_t* prmNullDefaultP);
    void BindLong(const char* prmColumnP, std::int32_t* prmOutP, const std::int32_t* prmNullDefaultP);
    void BindDouble(const char* prmColumnP, double* prmOutP, const double* prmNullDefaultP);
    void BindDoubleDefault(const char* prmColumnP, double* prmOutP, double prmNullDefault);
    void BindDate(const char* prmColumnP, SQLDateTime* prmOutP);
    void BindNullableLong(const char* prmColumnP, SQLNullableLong* prmOutP);
    void BindBinary(const char* prmColumnP, void* prmBufferP, std::int32_t prmSize);
    void BindTime(const char* prmColumnP, std::time_t* prmOutP);
    // An ID column into an int; a NULL leaves the int as it was.
    void BindIntFromNullableLong(const char* prmColumnP, std::int32_t* prmOutP);
    // A column expression without a variable (sub-selects).
    void AddColumn(const char* prmExpressionP);

    void SetDistinct() { itsDistinct = true; }
    void SetForUpdate() { itsForUpdate = true; }
    void SetNoWait(bool prmOn) { itsNoWait = prmOn; }
    void SetParseOrderBy(bool prmOn) { itsParseOrderBy = prmOn; }
    // The caller writes " ORDER BY " and the columns.
    void AppendOrderBy(const MCString& prmText) { itsOrderBy += prmText; }
    // A left outer join of table1 to table2 on table1.column1 = table2.column2
    // (column2 empty: column1), in the back end's form.
    void AddOuterJoin(const char* prmTable1P, const char* prmTable2P, const char* prmColumn1P,
                      const char* prmColumn2P);

    const MCString& GetColumnList() const { return itsColumnList; }
    const MCString& GetOrderBy() const { return itsOrderBy; }
    bool IsDistinct() const { return itsDistinct; }
    bool IsForUpdate() const { return itsForUpdate; }
    bool IsNoWait() const { return itsNoWait; }
    bool ParsesOrderBy() const { return itsParseOrderBy; }
    const std::vector<SQLBoundColumn>& GetResultColumns() const { return itsResultColumns; }

    // Whether the database can lock the rows this select reads: not with
    // DISTINCT, aggregate functions in the column list, or GROUP BY, HAVING or a
    // set operation in the text it is built from.
    bool AllowsRowLock() const;

protected:
    SQLCursorKind CursorKind() const override;
    // prmCount rows into the bound column arrays.
    bool FetchBlockRows(int& prmCount);

private:
    const SQLBoundColumn* FirstBinaryColumn() const;
    void AddResultColumn(const char* prmColumnP, SQLBoundColumn prmColumn);

    MCString itsColumnList;
    MCString itsOrderBy;
    bool itsDistinct = false;
    bool itsForUpdate = false;
    bool itsNoWait = true;
    bool itsParseOrderBy = true;
    std::vector<SQLBoundColumn> itsResultColumns;

    friend class SQLStatementBackEnd;
};

// Filled like a select (AddColumn, tables, WHERE text) on the default
// connection and written into another statement's text; never executed.
class SQLSubSelectStatement : public SQLSelectStatement {
public:
    SQLSubSelectStatement();
    // The sub-select's own text: no lock, no ORDER BY rewriting, no binding;
    // FROM the dummy table when it has no table.
    void BuildText() override;
};

// Builds the sub-select's text and appends it between parentheses.
MCString& SQLAppendSubquery(MCString& prmText, SQLSubSelectStatement& prmSubSelect);

#endif
