// The answers every class gives about its own type, taken from its constants
//   static constexpr char OBJECT_NAME[] = "Item";       (the registered name)
//   static constexpr const char* TABLE_NAME = "M_ITEM";
//   static constexpr int OBJECT_TYPE_ID = 7;
// and its column table
//   static const BRColumns<BRItem> COLUMNS;              (its fields, BRColumn.h)
// so that a class writes only its record, its column table and its rules:
//   class BRItem : public BRTypedObject<BRItem, BRRecordTemplate<ItemRecord>> { ... };
#ifndef BRTYPEDOBJECT_H
#define BRTYPEDOBJECT_H

#include "BRBaseObj.h"
#include "BRColumn.h"
#include "BRObjectMgr.h"
#include "MCOREdebug.h"

#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

template <class T, class Base = BRDBBaseObj>
class BRTypedObject : public Base, protected BRColumnTerms {
public:
    // The factory to register: a new object of T on the session.
    static MCEnvelope<BRAPIObj> Create(DatabaseConnection* prmSessionP)
    {
        MCEnvelope<BRAPIObj> theObjectE(new T);
        static_cast<T*>(theObjectE.GetPtr())->SetDBConnect(prmSessionP);
        return theObjectE;
    }

    // The object of T with that ID from the session's object manager (null:
    // the current session), loaded and cached when not held yet; empty when
    // there is none or it is deleted. A generic table object with an ID of
    // its own (a BOM line) is read from its row; the manager does not cache it.
    static MCEnvelope<T> GetByID(const SQLNullableLong& prmID, DatabaseConnection* prmSessionP)
    {
        BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(prmSessionP);
        if (prmID.IsNull() || theMgrP == nullptr)
            return MCEnvelope<T>();
        return MCEnvelope<T>(theMgrP->LoadObject(BRObjectType(T::OBJECT_NAME), prmID, false, true));
    }

    MCString GetObjectName() const override { return MCString(T::OBJECT_NAME); }
    const BRObjectType& GetObjectType() const override
    {
        static const BRObjectType theObjectType(T::OBJECT_NAME);
        return theObjectType;
    }
    const char* GetTableName() const override { return T::TABLE_NAME; }
    int GetObjectTypeID() const override { return T::OBJECT_TYPE_ID; }

    void BuildFieldMap(BRFieldMap& prmMap) override { BuildColumns(prmMap); }

    void TakeBackPostedValues(const MCEnvelope<BRAPIObj>& prmEarlierValuesE) override
    {
        if constexpr (IS_GENERIC) {
            itsPostedE = prmEarlierValuesE;
            ForgetRecordChanges();
        }
    }

protected:
    MCEnvelope<BRAPIObj> KeepPostedValues() override
    {
        if constexpr (IS_GENERIC) {
            MCEnvelope<BRAPIObj> theEarlierE = itsPostedE;
            itsPostedE = Create(this->GetDBConnect());
            T::COLUMNS.CopyStored(static_cast<T&>(*this), static_cast<T&>(*itsPostedE.GetPtr()));
            return theEarlierE;
        }
        return {};
    }
    // A generic table object goes back to the values that its post gave it;
    // one never posted has none to go back to.
    void ForgetRecordChanges() override
    {
        if constexpr (IS_GENERIC) {
            if (itsPostedE.IsNull())
                return;
            T::COLUMNS.CopyStored(static_cast<T&>(*itsPostedE.GetPtr()), static_cast<T&>(*this));
            this->SetModifiedFlag(false);
        } else {
            Base::ForgetRecordChanges();
        }
    }

    // The entries of the class's column table for this object; for a class
    // that does more when its map is built.
    void BuildColumns(BRFieldMap& prmMap)
    {
        const BRColumns<T>& theColumns = T::COLUMNS;
        this->BuildFields(prmMap, theColumns.Descriptors(), theColumns.Definitions(),
                          theColumns.PlacesIn(static_cast<T&>(*this)));
    }

    // The commit and the post's number rule ask every object for these
    // places: the rows of the column table that hold them are the same for
    // every object of T, found once in the first object's field map, so no
    // other object needs a map for them.
    BRMemo* MemoPlace() override { return static_cast<BRMemo*>(PlaceOfRow(RowsOfClass().itsMemo)); }
    std::time_t* ModificationDatePlace() override
    {
        return static_cast<std::time_t*>(PlaceOfRow(RowsOfClass().itsModificationDate));
    }
    void ForEachNumber(const std::function<void(const double&)>& prmReadF) override
    {
        for (const std::size_t theRow : RowsOfClass().itsNumbers)
            prmReadF(*static_cast<const double*>(PlaceOfRow(theRow)));
    }

private:
    // A generic table object's row is written by its owner's save, not by a
    // post of its own.
    static constexpr bool IS_GENERIC = !std::is_base_of_v<BRBaseObj, Base>;

    struct ClassRows {
        std::optional<std::size_t> itsMemo;
        std::optional<std::size_t> itsModificationDate;
        std::vector<std::size_t> itsNumbers;
    };

    const ClassRows& RowsOfClass()
    {
        static const ClassRows theRows = FindRows();
        return theRows;
    }

    ClassRows FindRows()
    {
        ClassRows theRows{RowAt(Base::MemoPlace()), RowAt(Base::ModificationDatePlace()), {}};
        Base::ForEachNumber([&](const double& prmValue) {
            if (const std::optional<std::size_t> theRow = RowAt(&prmValue))
                theRows.itsNumbers.push_back(*theRow);
        });
        return theRows;
    }

    std::optional<std::size_t> RowAt(const void* prmPlaceP)
    {
        if (prmPlaceP == nullptr)
            return std::nullopt;
        const std::optional<std::size_t> theRow = T::COLUMNS.RowAt(prmPlaceP, static_cast<T&>(*this));
        MCASSERT(theRow.has_value());
        return theRow;
    }

    void* PlaceOfRow(const std::optional<std::size_t>& prmRow)
    {
        return prmRow ? T::COLUMNS.PlaceIn(*prmRow, static_cast<T&>(*this)).Get() : nullptr;
    }

    // A generic table object's values as its last post left them.
    MCEnvelope<BRAPIObj> itsPostedE;
};

#endif
