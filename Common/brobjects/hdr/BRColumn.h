// A class's fields, each declared once, in one row bound to the member that
// holds its value: field name, member, column (left out where it is the field
// name in capitals), and what the member's type does not tell (kind, flags,
// default, note, the type a foreign key names):
//   const BRColumns<BRSupplier> BRSupplier::COLUMNS = {
//       {"SupplierID", &BRSupplierStruct::SupplierID, IDENTITY},
//       {"Code", &BRSupplierStruct::Code, MANDATORY},
//       {"Note", &BRSupplier::Note, "NOTEID"},
//   };
// A row also declares the foreign key of the schema on its column: that of a
// References or KeyTo, and a memo's to its note row; and, in its References,
// what the parent's delete does to the row (BRParentDelete.h).
// The member's type gives the kind (a char array: text of its size; a
// SQLNullableLong: ID; std::int32_t: integer; std::time_t: date-time; double:
// double; a memo; a vector), the table's name prefixes the column, and the
// rows' order is the type's field order. A member is one of the record's, one
// of the class's own, or what an accessor of the class returns (the memo);
// NO_COLUMN marks a field the table does not store.
#ifndef BRCOLUMN_H
#define BRCOLUMN_H

#include "BRColumnKey.h"
#include "BRField.h"
#include "BRFieldDef.h"
#include "BRFieldEntry.h"
#include "BRFieldLocation.h"
#include "BRFieldTable.h"
#include "BRMemo.h"
#include "BRParentDelete.h"
#include "BRRecordTemplate.h"
#include "BRVectorMgrBase.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"
#include "SQLBoundValues.h"
#include "SQLNullableLong.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

// What a row states besides name, member and column; joined with |, a later
// value winning over an earlier one and flags adding up.
struct BRColumnAttributes {
    int itsKind = 0;
    std::uint32_t itsFlags = 0;
    std::optional<std::int32_t> itsIntDefault = std::nullopt;
    std::optional<double> itsDoubleDefault = std::nullopt;
    const char* itsTextDefault = nullptr;
    const char* itsNote = nullptr;
    const char* itsForeignType = nullptr;
    // The type whose table the column's key names, where it is not the foreign type.
    const char* itsKeyType = nullptr;
    std::uint8_t itsKeyFlags = 0;
    const char* itsElementType = nullptr;
    const char* itsElementsBy = nullptr;
    std::int32_t (*itsIntDefaultAtBuildP)() = nullptr;
    BRParentDelete itsParentDelete{};
    bool itsNotCopied = false;

    static constexpr std::uint8_t KEY_ABSENT = 1;
    static constexpr std::uint8_t KEY_UNORDERED = 2;

    // The type whose table the schema's key on the column names; null for none.
    constexpr const char* KeyType() const
    {
        if ((itsKeyFlags & KEY_ABSENT) != 0)
            return nullptr;
        return itsKeyType != nullptr ? itsKeyType : itsForeignType;
    }
};

constexpr BRColumnAttributes operator|(BRColumnAttributes prmLeft, const BRColumnAttributes& prmRight)
{
    if (prmRight.itsKind != 0)
        prmLeft.itsKind = prmRight.itsKind;
    prmLeft.itsFlags |= prmRight.itsFlags;
    if (prmRight.itsIntDefault)
        prmLeft.itsIntDefault = prmRight.itsIntDefault;
    if (prmRight.itsDoubleDefault)
        prmLeft.itsDoubleDefault = prmRight.itsDoubleDefault;
    if (prmRight.itsTextDefault != nullptr)
        prmLeft.itsTextDefault = prmRight.itsTextDefault;
    if (prmRight.itsNote != nullptr)
        prmLeft.itsNote = prmRight.itsNote;
    if (prmRight.itsForeignType != nullptr)
        prmLeft.itsForeignType = prmRight.itsForeignType;
    if (prmRight.itsKeyType != nullptr)
        prmLeft.itsKeyType = prmRight.itsKeyType;
    prmLeft.itsKeyFlags |= prmRight.itsKeyFlags;
    if (prmRight.itsElementType != nullptr)
        prmLeft.itsElementType = prmRight.itsElementType;
    if (prmRight.itsElementsBy != nullptr)
        prmLeft.itsElementsBy = prmRight.itsElementsBy;
    if (prmRight.itsIntDefaultAtBuildP != nullptr)
        prmLeft.itsIntDefaultAtBuildP = prmRight.itsIntDefaultAtBuildP;
    if (prmRight.itsParentDelete.itsAction != BRParentDelete::Action::NONE)
        prmLeft.itsParentDelete = prmRight.itsParentDelete;
    prmLeft.itsNotCopied = prmLeft.itsNotCopied || prmRight.itsNotCopied;
    return prmLeft;
}

// The words of a column table, in the scope of every business class.
struct BRColumnTerms {
    static constexpr const char* NO_COLUMN = nullptr;

    static constexpr BRColumnAttributes READ_ONLY{.itsFlags = BRFieldEntry::READ_ONLY};
    static constexpr BRColumnAttributes WRITE_ONLY{.itsFlags = BRFieldEntry::WRITE_ONLY};
    static constexpr BRColumnAttributes IDENTITY{.itsFlags = BRFieldEntry::IDENTITY};
    static constexpr BRColumnAttributes VALUE_LIST{.itsFlags = BRFieldEntry::VALUE_LIST};
    static constexpr BRColumnAttributes PARENT_REFERENCE{.itsFlags = BRFieldEntry::PARENT_REFERENCE};
    static constexpr BRColumnAttributes HIDDEN{.itsFlags = BRFieldEntry::HIDDEN};
    static constexpr BRColumnAttributes DURATION{.itsFlags = BRFieldEntry::DURATION};
    static constexpr BRColumnAttributes FOREIGN_KEY{.itsFlags = BRFieldEntry::FOREIGN_KEY};
    static constexpr BRColumnAttributes MANDATORY{.itsFlags = BRFieldEntry::MANDATORY};
    // A value that a duplicate does not repeat: the copy keeps its default.
    static constexpr BRColumnAttributes NOT_COPIED{.itsNotCopied = true};

    // The kinds that a member's type leaves open: a double that is a
    // quantity, an integer that is a boolean, a date or a long.
    static constexpr BRColumnAttributes QTY{.itsKind = BRField::BR_QTY};
    static constexpr BRColumnAttributes BOOL{.itsKind = BRField::BR_BOOL};
    static constexpr BRColumnAttributes DATE{.itsKind = BRField::BR_DATE};
    static constexpr BRColumnAttributes LONG{.itsKind = BRField::BR_LONG};
    // For a field without storage, whose kind no member tells.
    static constexpr BRColumnAttributes VECTOR{.itsKind = BRField::BR_VECTOR};

    // A number serves the integer and the double kinds alike, so that a
    // quantity's Default(1) is not lost.
    static constexpr BRColumnAttributes Default(std::int32_t prmValue)
    {
        return {.itsIntDefault = prmValue, .itsDoubleDefault = prmValue};
    }
    static constexpr BRColumnAttributes Default(double prmValue)
    {
        return {.itsIntDefault = static_cast<std::int32_t>(prmValue), .itsDoubleDefault = prmValue};
    }
    static constexpr BRColumnAttributes Default(const char* prmTextP) { return {.itsTextDefault = prmTextP}; }
    // A default known only when the process first describes the type.
    static constexpr BRColumnAttributes DefaultAtBuild(std::int32_t (*prmValueP)())
    {
        return {.itsIntDefaultAtBuildP = prmValueP};
    }
    static constexpr BRColumnAttributes FieldNote(const char* prmNoteP) { return {.itsNote = prmNoteP}; }
    // The registered type that a foreign key names: clients see the field as
    // one, and the schema's key on the column names the type's table.
    static constexpr BRColumnAttributes References(const char* prmTypeNameP)
    {
        return {.itsForeignType = prmTypeNameP};
    }
    // The same, and what the type's delete does to the row, at its step.
    static constexpr BRColumnAttributes References(const char* prmTypeNameP, const BRParentDelete& prmDelete)
    {
        return {.itsForeignType = prmTypeNameP, .itsParentDelete = prmDelete};
    }
    static constexpr BRParentDelete CASCADE_INTERNAL{.itsAction = BRParentDelete::Action::CASCADE_INTERNAL};
    static constexpr BRParentDelete CASCADE_EXTERNAL{.itsAction = BRParentDelete::Action::CASCADE_EXTERNAL};
    static constexpr BRParentDelete CASCADE_OR_REFUSE{.itsAction = BRParentDelete::Action::CASCADE_OR_REFUSE};
    static constexpr BRParentDelete Refuse(std::int32_t prmMessage)
    {
        return {.itsAction = BRParentDelete::Action::REFUSE, .itsMessage = prmMessage};
    }
    // The schema's key on the column names the type's table, where clients do
    // not see the field as a foreign key, or see it as one of another type
    // (a part of a key of several columns).
    static constexpr BRColumnAttributes KeyTo(const char* prmTypeNameP) { return {.itsKeyType = prmTypeNameP}; }
    // The same, and what the type's delete does to the row, at its step.
    static constexpr BRColumnAttributes KeyTo(const char* prmTypeNameP, const BRParentDelete& prmDelete)
    {
        return {.itsKeyType = prmTypeNameP, .itsParentDelete = prmDelete};
    }
    // A References without a key in the schema: the key would close a cycle
    // of tables, or the rows it names are not the library's to order.
    static constexpr BRColumnAttributes WITHOUT_KEY{.itsKeyFlags = BRColumnAttributes::KEY_ABSENT};
    // A key of the schema that the writing and deleting orders do not follow:
    // the library neither writes nor deletes the rows it names.
    static constexpr BRColumnAttributes UNORDERED_KEY{.itsKeyFlags = BRColumnAttributes::KEY_UNORDERED};
    // The registered type of a vector's elements, where its member does not name it.
    static constexpr BRColumnAttributes ElementsOf(const char* prmTypeNameP)
    {
        return {.itsElementType = prmTypeNameP};
    }
    // The column ("M_WORKSHIFT.CALENDARID") that links a list's elements to
    // the owner: the list is loaded as the elements whose column holds the
    // owner's ID.
    static constexpr BRColumnAttributes ElementsBy(const char* prmColumnP) { return {.itsElementsBy = prmColumnP}; }
};

// The kind, length and default that a member's C++ type decides.
template <class M, class Enable = void>
struct BRMemberKind;

template <std::size_t N>
struct BRMemberKind<char[N]> {
    static constexpr int KIND = BRField::BR_STRING;
    static constexpr int LENGTH = static_cast<int>(N);
    static constexpr std::int32_t DEFAULT = 0;
};

template <int K, std::int32_t D = 0>
struct BRFixedKind {
    static constexpr int KIND = K;
    static constexpr int LENGTH = 4;
    static constexpr std::int32_t DEFAULT = D;
};

template <>
struct BRMemberKind<SQLNullableLong> : BRFixedKind<BRField::BR_ID, INV_ID> {};
template <>
struct BRMemberKind<std::int32_t> : BRFixedKind<BRField::BR_INT> {};
template <>
struct BRMemberKind<std::uint32_t> : BRFixedKind<BRField::BR_ULONG> {};
template <>
struct BRMemberKind<std::time_t> : BRFixedKind<BRField::BR_DATETIME> {};
template <>
struct BRMemberKind<double> : BRFixedKind<BRField::BR_DOUBLE> {};
template <>
struct BRMemberKind<SQLIntWithIndicator> : BRFixedKind<BRField::BR_NULLABLELONG> {};
// A memo's column keys its note row, NoteObject's.
template <>
struct BRMemberKind<BRMemo> : BRFixedKind<BRField::BR_MEMO, INV_ID> {
    static constexpr const char* KEY_TYPE = "NoteObject";
};
template <class M>
struct BRMemberKind<M, std::enable_if_t<std::is_base_of_v<BRVectorMgrBase, M>>>
    : BRFixedKind<BRField::BR_VECTOR> {};

// The element type that a vector member names by its class; none otherwise.
template <class M>
constexpr const char* ElementTypeOf()
{
    if constexpr (requires { M::ElementType::OBJECT_NAME; })
        return M::ElementType::OBJECT_NAME;
    else
        return nullptr;
}

// One row of the column table of class T.
template <class T>
class BRColumn {
public:
    // A member of the record or of the class.
    template <class Owner, class M>
        requires(!std::is_function_v<M>)
    BRColumn(const char* prmNameP, M Owner::*prmMemberP, const char* prmColumnP,
             const BRColumnAttributes& prmAttributes = {})
        : itsName(prmNameP),
          itsColumn(prmColumnP),
          itsAttributes(Derived<M>() | prmAttributes),
          itsLength(BRMemberKind<M>::LENGTH),
          itsPlace([prmMemberP](T& prmObject) { return Place(MemberOwner<Owner>(prmObject).*prmMemberP); })
    {
    }

    // A member stored in the column that is its name in capitals, as most are.
    template <class Owner, class M>
        requires(!std::is_function_v<M>)
    BRColumn(const char* prmNameP, M Owner::*prmMemberP, const BRColumnAttributes& prmAttributes = {})
        : BRColumn(prmNameP, prmMemberP, BRColumnTerms::NO_COLUMN, prmAttributes)
    {
        for (const char* theCharP = prmNameP; *theCharP != '\0'; ++theCharP)
            itsColumnInCapitals += static_cast<char>(std::toupper(static_cast<unsigned char>(*theCharP)));
    }

    // What an accessor of the class returns (the memo of a noted record).
    template <class Owner, class M>
    BRColumn(const char* prmNameP, M& (Owner::*prmAccessorP)(), const char* prmColumnP,
             const BRColumnAttributes& prmAttributes = {})
        : itsName(prmNameP),
          itsColumn(prmColumnP),
          itsAttributes(Derived<M>() | prmAttributes),
          itsLength(BRMemberKind<M>::LENGTH),
          itsPlace([prmAccessorP](T& prmObject) { return Place((static_cast<Owner&>(prmObject).*prmAccessorP)()); })
    {
        static_assert(std::is_base_of_v<Owner, T>, "an accessor of the class");
    }

    // A field without storage, which the class answers; its kind is stated.
    BRColumn(const char* prmNameP, const BRColumnAttributes& prmAttributes)
        : itsName(prmNameP), itsColumn(BRColumnTerms::NO_COLUMN), itsAttributes(prmAttributes), itsLength(4),
          itsPlace([](T&) { return BRFieldLocation(nullptr); })
    {
    }

    const char* GetName() const { return itsName; }
    // Without the table prefix; null for a field the table does not store.
    const char* GetColumn() const { return itsColumnInCapitals.empty() ? itsColumn : itsColumnInCapitals.c_str(); }
    const BRColumnAttributes& GetAttributes() const { return itsAttributes; }
    int GetLength() const { return itsLength; }
    BRFieldLocation PlaceIn(T& prmObject) const { return itsPlace(prmObject); }

private:
    template <class M>
    static constexpr BRColumnAttributes Derived()
    {
        return {.itsKind = BRMemberKind<M>::KIND,
                .itsIntDefault = BRMemberKind<M>::DEFAULT,
                .itsKeyType = KeyTypeOf<M>(),
                .itsElementType = ElementTypeOf<M>()};
    }

    template <class M>
    static constexpr const char* KeyTypeOf()
    {
        if constexpr (requires { BRMemberKind<M>::KEY_TYPE; })
            return BRMemberKind<M>::KEY_TYPE;
        else
            return nullptr;
    }

    // The object itself for a member of the class, else its record.
    template <class Owner>
    static Owner& MemberOwner(T& prmObject)
    {
        if constexpr (std::is_base_of_v<Owner, T>) {
            return static_cast<Owner&>(prmObject);
        } else {
            static_assert(std::is_base_of_v<BRRecordTemplate<Owner>, T>, "a member of the class or of its record");
            return *static_cast<Owner*>(prmObject.GetNewStruct());
        }
    }

    template <class M>
    static BRFieldLocation Place(M& prmValue)
    {
        if constexpr (std::is_array_v<M>)
            return BRFieldLocation(prmValue);
        else
            return BRFieldLocation(&prmValue);
    }

    const char* itsName;
    const char* itsColumn;
    std::string itsColumnInCapitals;
    BRColumnAttributes itsAttributes;
    int itsLength;
    std::function<BRFieldLocation(T&)> itsPlace;
};

// The column table of class T: its rows and, made from them on the first
// build, the descriptors that every object of T shares.
template <class T>
class BRColumns {
public:
    BRColumns(std::initializer_list<BRColumn<T>> prmColumns) : itsColumns(prmColumns)
    {
        itsColumnNames.reserve(itsColumns.size());
        for (const BRColumn<T>& theColumn : itsColumns)
            itsColumnNames.push_back(theColumn.GetColumn() != nullptr
                                         ? std::string(ColumnTable()) + "." + theColumn.GetColumn()
                                         : std::string());
        itsDefinitions.reserve(itsColumns.size());
        for (std::size_t theIndex = 0; theIndex < itsColumns.size(); ++theIndex)
            itsDefinitions.push_back(Definition(itsColumns[theIndex], itsColumnNames[theIndex]));
    }
    BRColumns(const BRColumns&) = delete;
    BRColumns& operator=(const BRColumns&) = delete;

    BRFieldTable& Descriptors() const { return itsDescriptors; }

    // The table the columns name: the class's own, or, for a type without a
    // table whose fields show another table's columns, its COLUMN_TABLE.
    static constexpr const char* ColumnTable()
    {
        if constexpr (requires { T::COLUMN_TABLE; })
            return T::COLUMN_TABLE;
        else
            return T::TABLE_NAME;
    }

    // The field list that the descriptors are made from; a default known
    // only then is taken before the first build.
    std::span<const BRFieldDef> Definitions() const
    {
        if (!itsDescriptors.IsBuilt()) {
            for (std::size_t theIndex = 0; theIndex < itsColumns.size(); ++theIndex) {
                if (auto theDefaultP = itsColumns[theIndex].GetAttributes().itsIntDefaultAtBuildP)
                    itsDefinitions[theIndex].itsIntDefault = theDefaultP();
            }
        }
        return itsDefinitions;
    }

    // Where each field's value lives in the object, in row order.
    std::vector<BRFieldLocation> PlacesIn(T& prmObject) const
    {
        std::vector<BRFieldLocation> thePlaces;
        thePlaces.reserve(itsColumns.size());
        for (const BRColumn<T>& theColumn : itsColumns)
            thePlaces.push_back(theColumn.PlaceIn(prmObject));
        return thePlaces;
    }

    // The schema's keys that the rows declare, in row order.
    std::vector<BRColumnKey> Keys() const
    {
        std::vector<BRColumnKey> theKeys;
        for (const BRColumn<T>& theColumn : itsColumns) {
            const BRColumnAttributes& theAttributes = theColumn.GetAttributes();
            if (theColumn.GetColumn() != nullptr && theAttributes.KeyType() != nullptr)
                theKeys.push_back({theColumn.GetColumn(), theAttributes.KeyType(),
                                   (theAttributes.itsKeyFlags & BRColumnAttributes::KEY_UNORDERED) == 0});
        }
        return theKeys;
    }

    // The relations that the rows declare a parent's delete for, in row order.
    std::vector<BRColumnRelation> Relations() const
    {
        std::vector<BRColumnRelation> theRelations;
        for (std::size_t theRow = 0; theRow < itsColumns.size(); ++theRow) {
            const BRColumnAttributes& theAttributes = itsColumns[theRow].GetAttributes();
            if (itsColumns[theRow].GetColumn() != nullptr
                && theAttributes.itsParentDelete.itsAction != BRParentDelete::Action::NONE)
                theRelations.push_back({itsColumnNames[theRow].c_str(),
                                        theAttributes.itsForeignType != nullptr ? theAttributes.itsForeignType
                                                                                : theAttributes.itsKeyType,
                                        theAttributes.itsParentDelete});
        }
        return theRelations;
    }

    // The place of one row's value in the object.
    BRFieldLocation PlaceIn(std::size_t prmRow, T& prmObject) const { return itsColumns[prmRow].PlaceIn(prmObject); }

    // The row whose value lives at that place of the object; none when no row's does.
    std::optional<std::size_t> RowAt(const void* prmPlaceP, T& prmObject) const
    {
        for (std::size_t theRow = 0; theRow < itsColumns.size(); ++theRow) {
            if (itsColumns[theRow].PlaceIn(prmObject).Get() == prmPlaceP)
                return theRow;
        }
        return std::nullopt;
    }

    // Copies into prmCopy what a duplicate repeats of prmSource: every stored
    // value but the identity, the rows marked NOT_COPIED and the places of
    // prmSource that prmKept names (the new code, the dates its post sets);
    // a memo goes through prmCopyMemo, a list is the class's own business.
    void CopyForDuplicate(T& prmSource, T& prmCopy, std::initializer_list<const void*> prmKept,
                          const std::function<void(BRMemo&, BRMemo&)>& prmCopyMemo) const
    {
        for (const BRColumn<T>& theColumn : itsColumns) {
            const BRColumnAttributes& theAttributes = theColumn.GetAttributes();
            if (theColumn.GetColumn() == nullptr || theAttributes.itsNotCopied
                || (theAttributes.itsFlags & BRFieldEntry::IDENTITY) != 0)
                continue;
            void* theFromP = theColumn.PlaceIn(prmSource).Get();
            if (std::ranges::find(prmKept, theFromP) == prmKept.end())
                CopyValue(theAttributes.itsKind, theColumn.GetLength(), theFromP, theColumn.PlaceIn(prmCopy).Get(),
                          prmCopyMemo);
        }
    }

    // Copies every stored value of prmSource into prmCopy exactly as it is,
    // the identity and the memos' texts and rows included.
    void CopyStored(T& prmSource, T& prmCopy) const
    {
        for (const BRColumn<T>& theColumn : itsColumns) {
            if (theColumn.GetColumn() == nullptr)
                continue;
            const int theKind = theColumn.GetAttributes().itsKind;
            CopyValue(theKind == BRField::BR_QTY ? BRField::BR_DOUBLE : theKind, theColumn.GetLength(),
                      theColumn.PlaceIn(prmSource).Get(), theColumn.PlaceIn(prmCopy).Get(),
                      [](BRMemo& prmFrom, BRMemo& prmTo) { prmTo = prmFrom; });
        }
    }

private:
    // A quantity is stored as MCDouble stores it, snapped to the tolerance; a
    // plain double exactly.
    static void CopyValue(int prmKind, int prmLength, void* prmFromP, void* prmToP,
                          const std::function<void(BRMemo&, BRMemo&)>& prmCopyMemo)
    {
        switch (prmKind) {
        case BRField::BR_STRING:
            MCStrNCopy(static_cast<char*>(prmToP), static_cast<const char*>(prmFromP), prmLength - 1);
            break;
        case BRField::BR_ID:
            *static_cast<SQLNullableLong*>(prmToP) = *static_cast<const SQLNullableLong*>(prmFromP);
            break;
        case BRField::BR_INT:
        case BRField::BR_LONG:
        case BRField::BR_DATE:
        case BRField::BR_BOOL:
            *static_cast<std::int32_t*>(prmToP) = *static_cast<const std::int32_t*>(prmFromP);
            break;
        case BRField::BR_ULONG:
            *static_cast<std::uint32_t*>(prmToP) = *static_cast<const std::uint32_t*>(prmFromP);
            break;
        case BRField::BR_DATETIME:
            *static_cast<std::time_t*>(prmToP) = *static_cast<const std::time_t*>(prmFromP);
            break;
        case BRField::BR_DOUBLE:
            *static_cast<double*>(prmToP) = *static_cast<const double*>(prmFromP);
            break;
        case BRField::BR_QTY:
            *static_cast<double*>(prmToP) = MCDouble(*static_cast<const double*>(prmFromP));
            break;
        case BRField::BR_NULLABLELONG:
            *static_cast<SQLIntWithIndicator*>(prmToP) = *static_cast<const SQLIntWithIndicator*>(prmFromP);
            break;
        case BRField::BR_MEMO:
            prmCopyMemo(*static_cast<BRMemo*>(prmFromP), *static_cast<BRMemo*>(prmToP));
            break;
        default:
            MCASSERTTEXT("a stored column of a kind a duplicate copies");
        }
    }

    static BRFieldDef Definition(const BRColumn<T>& prmColumn, const std::string& prmColumnName)
    {
        const BRColumnAttributes& theAttributes = prmColumn.GetAttributes();
        return {.itsType = theAttributes.itsKind,
                .itsName = prmColumn.GetName(),
                .itsColumn = prmColumnName.c_str(),
                .itsFlags = theAttributes.itsFlags,
                .itsLength = prmColumn.GetLength(),
                .itsIntDefault = theAttributes.itsIntDefault.value_or(0),
                .itsDoubleDefault = theAttributes.itsDoubleDefault.value_or(0.0),
                .itsTextDefault = theAttributes.itsTextDefault != nullptr ? theAttributes.itsTextDefault : "",
                .itsNote = theAttributes.itsNote != nullptr ? theAttributes.itsNote : "",
                .itsForeignType = theAttributes.itsForeignType,
                .itsElementType = theAttributes.itsElementType != nullptr ? theAttributes.itsElementType : "",
                .itsElementsBy = theAttributes.itsElementsBy};
    }

    std::vector<BRColumn<T>> itsColumns;
    std::vector<std::string> itsColumnNames;
    mutable std::vector<BRFieldDef> itsDefinitions;
    mutable BRFieldTable itsDescriptors;
};

#endif
