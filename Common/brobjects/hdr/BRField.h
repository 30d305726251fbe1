// The descriptor of one field of a class: type code, name, default, length,
// the element type of a vector, the column reference ("M_ITEM.UOMID"), a note
// and the object type that a foreign key refers to. Each class builds its
// descriptors once, on its first field-map build, and keeps them in its
// BRFieldTable; the flags belong to each object's BRFieldEntry.
#ifndef BRFIELD_H
#define BRFIELD_H

#include "BRObjectType.h"
#include "MCOREstring.h"

#include <cstdint>
#include <variant>

class BRField {
public:
    enum Type : int {
        BR_STRING = 1,
        BR_INT = 2,
        BR_ID = 3,
        BR_LONG = 4,
        BR_ULONG = 5,
        BR_DOUBLE = 6,
        BR_QTY = 7,
        BR_VECTOR = 8,
        BR_DATE = 9,
        BR_DATETIME = 10,
        BR_MEMO = 11,
        BR_BOOL = 12,
        BR_NULLABLELONG = 13,
    };
    static constexpr int MAX_NAME_LEN = 35;
    static constexpr int MAX_LINKED_NAME_LEN = 24;
    static constexpr int MAX_COLUMN_LEN = 50;

    static bool IsValidType(int prmType) { return prmType >= BR_STRING && prmType <= BR_NULLABLELONG; }
    // Whether a field of the type keeps the value given for it as it is: a
    // double or quantity holds finite numbers only, a boolean the one byte it
    // stores of its 32-bit value (0 to 255). A value it cannot keep is
    // refused, never stored as another.
    static bool Keeps(int prmType, const void* prmValueP);

    // Types 2 to 13; 6 and 7 keep the number as a double, vectors keep none.
    BRField(int prmType, const char* prmNameP, std::int32_t prmDefault, const char* prmNoteP, int prmLength,
            const char* prmLinkedTypeNameP);
    // Type 1 only.
    BRField(int prmType, const char* prmNameP, const char* prmDefaultP, const char* prmNoteP, int prmLength,
            const char* prmLinkedTypeNameP);
    // Types 6 and 7 only.
    BRField(int prmType, const char* prmNameP, double prmDefault, const char* prmNoteP, int prmLength,
            const char* prmLinkedTypeNameP);
    BRField(const BRField&) = delete;
    BRField& operator=(const BRField&) = delete;

    int GetType() const { return itsType; }
    // Upper case.
    const char* GetName() const { return itsName; }
    int GetBufLen() const { return itsLength; }
    const char* GetLinkedTypeName() const { return itsLinkedTypeName; }
    const char* GetColumn() const { return itsColumn; }
    bool HasColumn() const { return itsColumn[0] != '\0'; }
    void SetColumn(const char* prmColumnP);
    // The column of the elements' table that holds the owner's ID, which
    // loads a vector by default; "" when the class loads it itself.
    const MCString& GetElementsBy() const { return itsElementsBy; }
    void SetElementsBy(const char* prmColumnP) { itsElementsBy = prmColumnP; }
    const MCString& GetNote() const { return itsNote; }
    const BRObjectType& GetFkObjectType() const { return itsFkObjectType; }
    // The registered type of that name; the null type when none is registered.
    void SetFkObjectType(const char* prmObjectTypeNameP);

    bool HasDefault() const { return !std::holds_alternative<std::monostate>(itsDefault); }
    // The default of a text field; "" when there is none.
    const char* GetDefaultText() const;
    // The stored integer default (0 when none); a double default is truncated.
    std::int32_t GetDefaultInt() const;
    // The stored double default (0.0 when none).
    double GetDefaultDouble() const;
    MCString GetDefaultAsString() const;

    // The name compared without regard to case.
    bool IsNamed(const char* prmFldNameP) const;

private:
    void InitCommon(int prmType, const char* prmNameP, const char* prmNoteP, int prmLength,
                    const char* prmLinkedTypeNameP);

    int itsType = 0;
    char itsName[MAX_NAME_LEN + 1] = {};
    std::variant<std::monostate, std::int32_t, double, MCString> itsDefault;
    int itsLength = 0;
    char itsLinkedTypeName[MAX_LINKED_NAME_LEN + 1] = {};
    char itsColumn[MAX_COLUMN_LEN + 1] = {};
    MCString itsNote;
    MCString itsElementsBy;
    BRObjectType itsFkObjectType;
};

// The column name of a column reference: the text after its first point, or
// the whole text when it has none ("M_ITEM.CODE" gives "CODE").
const char* SkipTablePrefix(const char* prmColumnP);

#endif
