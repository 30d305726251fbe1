// What was set of the quantity and the unit of a BOM line or of an alternate
// since it was read or written. A quantity read from its row is in the
// item's main unit already: only one given since is divided by the unit's
// factor when the line or the alternate is written, whoever writes it (its
// own handle, its process, the import tool).
#ifndef GIVENQTYORUNIT_H
#define GIVENQTYORUNIT_H

#include <cstdint>

class BRDBBaseObj;

class GivenQtyOrUnit {
public:
    // ConvertUOM: 1 converts when written, 0 does not, -1 converts a
    // quantity or unit given since the object was read or written.
    static constexpr std::int32_t CONVERT_WHEN_GIVEN = -1;

    // The quantity or the unit was set; prmDiffers: to another value.
    void Remember(bool prmDiffers);
    // Whether the quantity is converted now: ConvertUOM 1, or -1 while a
    // client gave the quantity or the unit on the object's own handle, or,
    // on a stored object, either took another value.
    bool IsToConvert(std::int32_t prmConvertUOM, const BRDBBaseObj& prmObject) const;
    // Read or written: nothing is given any more.
    void Forget();

private:
    unsigned char itsGiven = 0;
    unsigned char itsChanged = 0;
};

#endif
