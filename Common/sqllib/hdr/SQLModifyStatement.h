// The statements that change rows through assignments of columns: each
// assignment is a literal written into the text or a bound parameter. The
// assignments are kept column by column, so that each back end writes them in
// its database's form (INSERT column list, UPDATE SET list).
#ifndef SQLMODIFYSTATEMENT_H
#define SQLMODIFYSTATEMENT_H

#include "SQLStatement.h"

#include <ctime>
#include <optional>

struct SQLAssignment {
    MCString itsColumn;
    // A literal, an SQL expression, "NULL", or the placeholder of a parameter.
    MCString itsValue;
    // The parameter of a bound value.
    std::optional<std::size_t> itsParameter;
};

class SQLModifyStatement : public SQLStatement {
public:
    // prmTextOnly false: the detailed description with the bound values.
    void GetText(MCString& prmOut, bool prmTextOnly) const override;
    const void* GetLongBuffer() const override;
    std::int32_t GetLongSize() const override;
    virtual bool IsInsert() const = 0;

    // Assigns an SQL expression as it stands (null: NULL); only the program's
    // own texts, never a value from outside.
    void SetExpression(const char* prmColumnP, const char* prmValueP);

    // Literals. A text becomes a quoted literal with every quote doubled.
    void SetString(const char* prmColumnP, const char* prmValueP);
    void SetNull(const char* prmColumnP);
    void SetInt(const char* prmColumnP, const int& prmValue);
    void SetLong(const char* prmColumnP, const std::int32_t& prmValue);
    void SetDouble(const char* prmColumnP, const double& prmValue);
    // NULL for -1.
    void SetNullableLong(const char* prmColumnP, const SQLNullableLong& prmValue);
    void SetDate(const char* prmColumnP, const SQLDateTime& prmValue);
    void SetTime(const char* prmColumnP, const std::time_t& prmValue);
    // The database's current time, in the back end's form.
    void SetNow(const char* prmColumnP);
    // A time_t written as the back end's timestamp literal.
    void SetTimeLiteral(const char* prmColumnP, const std::time_t* prmValueP);

    // Bound parameters: the caller's variable is read at each execution.
    void BindString(const char* prmColumnP, char* prmBufferP, std::int32_t prmLength);
    void BindInt(const char* prmColumnP, std::int32_t* prmValueP);
    void BindNullableInt(const char* prmColumnP, SQLIntWithIndicator* prmValueP);
    void BindULong(const char* prmColumnP, std::uint32_t* prmValueP);
    void BindLong(const char* prmColumnP, std::int32_t* prmValueP);
    void BindDouble(const char* prmColumnP, double* prmValueP);
    void BindDate(const char* prmColumnP, SQLDateTime* prmValueP);
    void BindNullableLong(const char* prmColumnP, SQLNullableLong* prmValueP);
    void BindBinary(const char* prmColumnP, void* prmBufferP, std::int32_t prmLength);
    void BindTime(const char* prmColumnP, std::time_t* prmValueP);

    const std::vector<SQLAssignment>& GetAssignments() const { return itsAssignments; }
    // The assignments' parameters come first in the text, whenever they were bound.
    std::vector<std::size_t> GetParameterOrder() const override;

protected:
    using SQLStatement::SQLStatement;
    void ClearAssignments() { itsAssignments.clear(); }
    // The columns stay, without values (an insert from a select).
    void DropValues();

private:
    void Assign(const char* prmColumnP, const MCString& prmValue, std::optional<std::size_t> prmParameter);
    void AssignBound(const char* prmColumnP, void* prmDataP, SQLBoundType prmType, std::int32_t prmLength);
    void AppendAssignments(MCString& prmOut) const;

    std::vector<SQLAssignment> itsAssignments;
};

#endif
