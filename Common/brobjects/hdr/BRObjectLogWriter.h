// Rows of the object log (M_OBJECTSLOG), collected and written through one
// array insert: the save writes a type's log rows together with its own rows.
#ifndef BROBJECTLOGWRITER_H
#define BROBJECTLOGWRITER_H

#include "SQLArrayInsert.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <ctime>

class BRBaseObj;
class DatabaseConnection;

class BRObjectLogWriter {
public:
    BRObjectLogWriter(DatabaseConnection* prmConnectionP, std::int32_t prmRowsPerBatch);
    BRObjectLogWriter(const BRObjectLogWriter&) = delete;
    BRObjectLogWriter& operator=(const BRObjectLogWriter&) = delete;

    // The object's row for the action (1 insert, 2 update, 4 delete).
    void Add(BRBaseObj& prmObj, int prmAction);
    // Writes the rows still collected.
    void Flush();
    // Forgets the rows collected and not written.
    void DropRows();

private:
    static constexpr std::int32_t TABLE_NAME_SIZE = 51;
    static constexpr std::int32_t OBJECT_NAME_SIZE = 256;
    static constexpr std::int32_t OBJECT_INFO_SIZE = 2001;

    void Bind();

    SQLArrayInsert itsInsert;
    std::int32_t itsRowsPerBatch;
    bool itsBound = false;
    char itsTableName[TABLE_NAME_SIZE] = {};
    std::time_t itsModificationDate = 0;
    char itsObjectName[OBJECT_NAME_SIZE] = {};
    SQLNullableLong itsObjectID;
    char itsObjectInfo[OBJECT_INFO_SIZE] = {};
    std::int32_t itsStatus = 0;
    std::int32_t itsTableAction = 0;
};

#endif
