// The Oracle client's version-7 call interface, as far as this library uses it:
// the data areas it shares with the client, the codes it reads, and the 19
// functions it binds by name from the client library loaded at run time. The
// client owns everything in the data areas that is not named here.
#ifndef ORACLECALLINTERFACE_H
#define ORACLECALLINTERFACE_H

#include <cstddef>
#include <cstdint>

// A cursor data area (CDA, one per statement) and a logon data area (LDA, one
// per connection) share this 64-byte layout. The library reads the rows
// processed and the return code; the client keeps its own state in the rest.
struct OracleDataArea {
    unsigned char itsClientHead[4];
    // Rows fetched or changed so far by the cursor's current statement.
    std::uint32_t itsRowsProcessed;
    unsigned char itsClientMiddle[4];
    // The Oracle error number of the last call, 0 when none.
    std::uint16_t itsReturnCode;
    unsigned char itsClientTail[50];
};
static_assert(sizeof(OracleDataArea) == 64);
static_assert(offsetof(OracleDataArea, itsRowsProcessed) == 4);
static_assert(offsetof(OracleDataArea, itsReturnCode) == 12);

using OracleLDA = OracleDataArea;
using OracleCDA = OracleDataArea;

// The host data area handed to the logon beside the LDA: client memory.
constexpr std::size_t ORACLE_HOST_AREA_SIZE = 1024;

// Return codes with a meaning of their own to the library.
constexpr int ORACLE_UNIQUE_KEY = 1;
constexpr int ORACLE_ROW_LOCKED = 54;
constexpr int ORACLE_DEADLOCK = 60;
constexpr int ORACLE_NO_DATA = 1403;
constexpr int ORACLE_NULL_FETCHED = 1405;
constexpr int ORACLE_PARENT_KEY_MISSING = 2291;
constexpr int ORACLE_CHILD_RECORD_FOUND = 2292;
constexpr int ORACLE_NEXT_PIECE = 3129;
constexpr int ORACLE_PIECE_BUFFER = 3130;

// External data types: how a bound or defined buffer holds its value.
constexpr int ORACLE_TYPE_INTEGER = 3; // signed, 1, 2, 4 or 8 bytes (the library uses 4)
constexpr int ORACLE_TYPE_FLOAT = 4;   // 4 or 8 bytes (the library uses 8)
constexpr int ORACLE_TYPE_STRING = 5;  // zero-terminated text
constexpr int ORACLE_TYPE_LONG = 8;    // long text, sent in pieces
constexpr int ORACLE_TYPE_DATE = 12;   // the 7-byte Oracle DATE
constexpr int ORACLE_DATE_SIZE = 7;

// Indicators are 16-bit: -1 NULL, 0 a value; after a fetch that cut a text, its
// full length.
using OracleIndicator = std::int16_t;

// Pieces of a value sent piecewise (ogetpi, osetpi).
constexpr unsigned char ORACLE_ONE_PIECE = 0;
constexpr unsigned char ORACLE_FIRST_PIECE = 1;
constexpr unsigned char ORACLE_NEXT_PIECE_TYPE = 2;
constexpr unsigned char ORACLE_LAST_PIECE = 3;

// oparse: parse at the first execution, with version-7 behaviour.
constexpr int ORACLE_PARSE_DEFERRED = 1;
constexpr unsigned ORACLE_LANGUAGE_V7 = 2;
// obindps: the operation that binds a value for piecewise transfer.
constexpr unsigned char ORACLE_BIND_PIECEWISE = 0;
// oerhms: the size of the buffer the library hands for an error text.
constexpr int ORACLE_ERROR_TEXT_SIZE = 512;
// The mode of the logon: blocking.
constexpr unsigned ORACLE_LOGON_BLOCKING = 0;

// The 19 functions, in the order in which they are bound. Every length of -1
// means a zero-terminated text. All return 0 on success, else a return code.
extern "C" {
using OracleLogon = int(OracleLDA* prmLdaP, unsigned char* prmHostAreaP, const char* prmUserP, int prmUserLength,
                        const char* prmPasswordP, int prmPasswordLength, const char* prmDataSourceP,
                        int prmDataSourceLength, unsigned prmMode);
using OracleLogoff = int(OracleLDA* prmLdaP);
using OracleAutoCommitOn = int(OracleLDA* prmLdaP);
using OracleCommit = int(OracleLDA* prmLdaP);
using OracleAutoCommitOff = int(OracleLDA* prmLdaP);
using OracleRollback = int(OracleLDA* prmLdaP);
// Writes the message of a return code, zero-terminated, into at most
// prmBufferSize bytes.
using OracleErrorMessage = int(OracleLDA* prmLdaP, int prmReturnCode, char* prmBufferP, int prmBufferSize);
using OracleOpen = int(OracleCDA* prmCdaP, OracleLDA* prmLdaP, const char* prmDatabaseP, int prmDatabaseLength,
                       int prmAreaSize, const char* prmUserP, int prmUserLength);
using OracleClose = int(OracleCDA* prmCdaP);
using OracleParse = int(OracleCDA* prmCdaP, const char* prmTextP, std::int32_t prmTextLength, int prmDeferred,
                        unsigned prmLanguage);
using OracleExecute = int(OracleCDA* prmCdaP);
// Binds parameter ":prmNumber" to a buffer read at each execution; with an
// array execution row r is at prmBufferP + r * prmLength, its indicator at
// prmIndicatorP[r].
using OracleBindByNumber = int(OracleCDA* prmCdaP, int prmNumber, void* prmBufferP, int prmLength, int prmType,
                               int prmScale, OracleIndicator* prmIndicatorP, const char* prmFormatP,
                               int prmFormatLength, int prmFormatType);
using OracleBindPiecewise = int(OracleCDA* prmCdaP, unsigned char prmOperation, const char* prmPlaceholderP,
                                std::int32_t prmPlaceholderLength, void* prmContextP, std::int32_t prmLength,
                                int prmType, int prmScale, OracleIndicator* prmIndicatorP,
                                std::uint16_t* prmActualLengthP, std::uint16_t* prmColumnCodeP,
                                std::int32_t prmValueSkip, std::int32_t prmIndicatorSkip,
                                std::int32_t prmLengthSkip, std::int32_t prmCodeSkip, std::uint32_t prmMaxRows,
                                std::uint32_t* prmCurrentRowsP, const char* prmFormatP, std::int32_t prmFormatLength,
                                int prmFormatType);
using OracleCancel = int(OracleCDA* prmCdaP);
// The piece the client expects next and the bind it belongs to.
using OracleGetPieceInfo = int(OracleCDA* prmCdaP, unsigned char* prmPieceP, void** prmContextP,
                               std::uint32_t* prmIterationP, std::uint32_t* prmIndexP);
// Supplies the next piece: prmPiece says which (first, next, last).
using OracleSetPieceInfo = int(OracleCDA* prmCdaP, unsigned char prmPiece, void* prmBufferP,
                               std::uint32_t* prmLengthP);
// Fetches up to prmRows rows into the defined buffers (row r at buffer + r *
// length); 1403 when the data ended during this call.
using OracleFetch = int(OracleCDA* prmCdaP, int prmRows);
using OracleDefine = int(OracleCDA* prmCdaP, int prmPosition, void* prmBufferP, int prmLength, int prmType,
                         int prmScale, OracleIndicator* prmIndicatorP, const char* prmFormatP, int prmFormatLength,
                         int prmFormatType, std::uint16_t* prmReturnLengthP, std::uint16_t* prmColumnCodeP);
// Executes rows prmRowOffset to prmRows - 1 of the bound arrays.
using OracleExecuteArray = int(OracleCDA* prmCdaP, int prmRows, int prmRowOffset);
}

#endif
