// The conversion of a quantity that a client gives in another unit of its item
// than the main one: an object's ConvertUOM, and what of its quantity and unit
// was given since the object was read or last posted. A quantity read from the
// row, or converted by an earlier post, is in the main unit already; only one
// given since is divided by the unit's factor. The framework notes each field
// given and forgets them when the object is posted or its record goes back to
// the row; the object's post asks IsDue and converts.
#ifndef QTYUNITCONVERSION_H
#define QTYUNITCONVERSION_H

#include <cstdint>
#include <initializer_list>
#include <vector>

class BRDBBaseObj;

class QtyUnitConversion {
public:
    // ConvertUOM: 1 converts at the next post, 0 does not, -1 converts what
    // was given since the object was read or last posted. Every post leaves
    // it at -1, inside a client's transaction as after a post of its own.
    static constexpr std::int32_t ALWAYS = 1;
    static constexpr std::int32_t WHEN_GIVEN = -1;

    // Who gives the quantity that -1 converts: a client that saves the object
    // itself (BRSaveObject, the add to a list), or also anyone who changes a
    // stored one (a BOM line, which its process writes).
    enum class Giver { CLIENT, ANYONE_ON_STORED };

    // The members that hold the quantities and the unit, as the object's
    // fields place them.
    QtyUnitConversion(Giver prmGiver, std::initializer_list<const void*> prmMembers)
        : itsGiver(prmGiver), itsMembers(prmMembers)
    {
    }
    // The members are this object's own.
    QtyUnitConversion(const QtyUnitConversion&) = delete;
    QtyUnitConversion& operator=(const QtyUnitConversion&) = delete;

    // The ConvertUOM field.
    std::int32_t& ConvertUOM() { return itsConvertUOM; }
    std::int32_t ConvertUOM() const { return itsConvertUOM; }
    // Whether the member holds a quantity or the unit.
    bool Holds(const void* prmMemberP) const;
    // A quantity or the unit was set; prmDiffers: to another value.
    void Given(bool prmDiffers);
    // Whether the post converts now.
    bool IsDue(const BRDBBaseObj& prmObject) const;
    // Converted or posted: -1, nothing given.
    void Reset();
    // The record is the row's again: nothing given.
    void ForgetGiven();

private:
    Giver itsGiver;
    std::vector<const void*> itsMembers;
    std::int32_t itsConvertUOM = WHEN_GIVEN;
    bool itsGiven = false;
    bool itsChanged = false;
};

#endif
