// The rows of one result column or one parameter of an array statement: a
// buffer of N values and N null indicators that the driver reads or writes
// directly. Row r is the element at r × element width and indicator r.
#ifndef SQLCOLUMNARRAY_H
#define SQLCOLUMNARRAY_H

#include "SQLBoundValues.h"

#include <cstdint>
#include <vector>

class SQLColumnArray {
public:
    // The rows of a select's result column; a binary column has no buffer.
    static SQLColumnArray ForColumn(const SQLBoundColumn& prmColumn, std::int32_t prmRows);
    // The rows of a statement's parameter.
    static SQLColumnArray ForParameter(const SQLBindVariable& prmParameter, std::int32_t prmRows);

    // Row r of the array into the column's output and indicator.
    void LoadRow(std::int32_t prmRow, SQLBoundColumn& prmColumn) const;
    // The parameter's current value and indicator into row r.
    void StoreRow(std::int32_t prmRow, const SQLBindVariable& prmParameter);
    void StoreID(std::int32_t prmRow, SQLNullableLong& prmID);

    // The value of row r as the debug texts show it.
    MCString Dump(std::int32_t prmRow) const;
    // Row r of a date array as a date of the connection's kind (NULL when the row is).
    SQLDateTime DateAt(std::int32_t prmRow) const;

    SQLBoundType Type() const { return itsType; }
    std::int32_t ElementWidth() const { return itsElementWidth; }
    std::int32_t Rows() const { return static_cast<std::int32_t>(itsIndicators.size()); }
    void* Values() { return itsValues.empty() ? nullptr : itsValues.data(); }
    SQLIndicator* Indicators() { return itsIndicators.data(); }
    const SQLIndicator& Indicator(std::int32_t prmRow) const { return itsIndicators.at(prmRow); }

private:
    SQLColumnArray(SQLBoundType prmType, std::int32_t prmElementWidth, std::int32_t prmRows);
    unsigned char* Row(std::int32_t prmRow);
    const unsigned char* Row(std::int32_t prmRow) const;
    void Store(std::int32_t prmRow, const void* prmValueP, const SQLIndicator* prmIndicatorP);

    SQLBoundType itsType;
    std::int32_t itsElementWidth;
    std::vector<unsigned char> itsValues;
    std::vector<SQLIndicator> itsIndicators;
};

#endif
