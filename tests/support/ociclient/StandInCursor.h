// One cursor of the stand-in client: a statement text, its bound parameters and
// defined result columns, and the rows of its last query.
//
// A query is run whole at execution: its rows are kept and handed out by the
// fetches, so no SQLite read stays open between calls. Binds and defines keep
// the caller's addresses and read or write them at each execution or fetch, as
// Oracle's client does.
#ifndef STANDINCURSOR_H
#define STANDINCURSOR_H

#include "OracleCallInterface.h"
#include "StandInError.h"
#include "StandInTranslation.h"

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

class StandInSession;

class StandInCursor {
public:
    explicit StandInCursor(StandInSession& prmSession) : itsSession(prmSession) {}
    ~StandInCursor();
    StandInCursor(const StandInCursor&) = delete;
    StandInCursor& operator=(const StandInCursor&) = delete;

    StandInSession& Session() const { return itsSession; }
    std::uint32_t RowsProcessed() const { return itsRowsProcessed; }

    StandInError Parse(const std::string& prmText, bool prmDeferred);
    void BindByNumber(int prmNumber, void* prmBufferP, int prmLength, int prmType, OracleIndicator* prmIndicatorP);
    void BindPiecewise(int prmNumber, void* prmContextP);
    void Define(int prmPosition, void* prmBufferP, int prmLength, int prmType, OracleIndicator* prmIndicatorP,
                std::uint16_t* prmReturnLengthP, std::uint16_t* prmColumnCodeP);
    // Rows prmRowOffset to prmRows - 1 of the bound buffers; a query runs once.
    StandInError Execute(int prmRows, int prmRowOffset);
    StandInError Fetch(int prmRows);
    void Cancel();
    void GetPiece(unsigned char* prmPieceP, void** prmContextP) const;
    void SetPiece(unsigned char prmPiece, const void* prmBufferP, std::uint32_t prmLength);

private:
    struct BoundParameter {
        unsigned char* itsBufferP = nullptr;
        int itsLength = 0;
        int itsType = 0;
        OracleIndicator* itsIndicatorP = nullptr;
        bool itsPiecewise = false;
        void* itsContextP = nullptr;
    };
    struct DefinedColumn {
        unsigned char* itsBufferP = nullptr;
        int itsLength = 0;
        int itsType = 0;
        OracleIndicator* itsIndicatorP = nullptr;
        std::uint16_t* itsReturnLengthP = nullptr;
        std::uint16_t* itsColumnCodeP = nullptr;
    };
    using Value = std::variant<std::monostate, sqlite3_int64, double, std::string>;
    struct Column {
        bool itsIsDate = false; // declared DATE or TIMESTAMP: texts in the session's date format
    };

    StandInError Prepare();
    StandInError RunQuery();
    StandInError RunChanges(int prmRows, int prmRowOffset);
    StandInError RunSpecial();
    StandInError BindRow(int prmRow);
    StandInError BindValue(int prmIndex, const BoundParameter& prmBind, int prmRow);
    StandInError WriteRow(const std::vector<Value>& prmValues, int prmRow, int& prmWarning) const;
    StandInError WriteValue(const Value& prmValue, const Column& prmColumn, const DefinedColumn& prmDefine, int prmRow,
                            int& prmWarning) const;
    StandInError StepFailure(int prmResult) const;
    bool NeedsPieces() const;
    void Finalize();

    StandInSession& itsSession;
    std::string itsText;
    StandInTranslation itsTranslation;
    bool itsPrepared = false;
    sqlite3_stmt* itsStatementP = nullptr;
    std::map<int, BoundParameter> itsBinds;
    std::map<int, DefinedColumn> itsDefines;
    std::uint32_t itsRowsProcessed = 0;

    std::vector<Column> itsColumns;
    std::vector<std::vector<Value>> itsRows;
    std::size_t itsNextRow = 0;
    bool itsQueryOpen = false;

    std::string itsPieces;
    bool itsPiecesStarted = false;
    bool itsPiecesComplete = false;
};

#endif
