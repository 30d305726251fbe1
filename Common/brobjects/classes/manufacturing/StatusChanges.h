// What the MO and the MO step share of their statuses: a status is a number
// from 0 below a count, and a stored object may change it only as a square
// table of allowed changes says (row: the saved status, column: the new one).
// The table is read only with values in range.
#ifndef STATUSCHANGES_H
#define STATUSCHANGES_H

#include <array>
#include <cstddef>
#include <cstdint>

template <std::size_t N>
using StatusChangeTable = std::array<std::array<bool, N>, N>;

// The message that refuses the change, 0 when it is allowed: prmRangeMessage
// for a status outside the table, prmChangeMessage for a change the table
// refuses. A new object (no saved status) may take any status in range.
template <std::size_t N>
int StatusChangeRefusal(const StatusChangeTable<N>& prmAllowed, std::int32_t prmNew, const std::int32_t* prmSavedP,
                        int prmRangeMessage, int prmChangeMessage)
{
    const auto theInRange = [](std::int32_t prmStatus) {
        return prmStatus >= 0 && static_cast<std::size_t>(prmStatus) < N;
    };
    if (!theInRange(prmNew) || (prmSavedP != nullptr && !theInRange(*prmSavedP)))
        return prmRangeMessage;
    if (prmSavedP != nullptr && !prmAllowed[*prmSavedP][prmNew])
        return prmChangeMessage;
    return 0;
}

#endif
