// What a parent's delete does to the rows that name it through a column, as
// the child's column row declares it, and the step of the parent's delete at
// which it does it:
//   {"SetupID", &RscSetup::itsSetupID, References("Setup", CASCADE_OR_REFUSE.At(3))},
// The framework runs a parent's steps in their order before the parent's
// BeforeDelete; the order decides which refusal a user sees and in which
// order the children go.
#ifndef BRPARENTDELETE_H
#define BRPARENTDELETE_H

#include <cstdint>
#include <vector>

struct BRParentDelete {
    enum class Action : std::uint8_t {
        NONE,
        // Each child through InternalDelete: its first refusal refuses the parent's delete.
        CASCADE_INTERNAL,
        // Each child through its own delete, rows of a generic table by their
        // condition: a refused child stays and the parent goes on.
        CASCADE_EXTERNAL,
        // Each child through its own delete, where no child may be left naming
        // the parent: the first refusal refuses the parent's delete with its text.
        CASCADE_OR_REFUSE,
        // While a child names the parent, its delete is refused with the message.
        REFUSE,
    };

    Action itsAction = Action::NONE;
    std::int32_t itsMessage = 0;
    int itsStep = 0;

    constexpr BRParentDelete At(int prmStep) const
    {
        BRParentDelete theDelete = *this;
        theDelete.itsStep = prmStep;
        return theDelete;
    }
};

// A relation as a child's column row declares it: the column with its
// table's prefix, the registered type it names, and what that type's delete
// does to the child.
struct BRColumnRelation {
    const char* itsColumn;
    const char* itsParentType;
    BRParentDelete itsDelete;
};

// The relations of one type's column table that its parent's delete acts on, in row order.
using BRColumnRelationsFunction = std::vector<BRColumnRelation> (*)();

#endif
