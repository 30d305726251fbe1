// A whole clone, vectors aside, of every registered type whose record keeps a
// note: each stored field of the source is repeated and the note's text
// travels with it, whichever class the type is.
#include "BRAPIObj.h"
#include "BRFieldCopyEntry.h"
#include "BRMemo.h"
#include "BRObjectTypeRegistry.h"
#include "SQLBoundValues.h"
#include "SQLNullableLong.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// A value unlike the default in every stored field, the nth of the type.
void GiveWholeCloneValue(const BRFieldEntry& prmEntry, int prmNth)
{
    // The buffer is untyped, so each case must write the very type that the field keeps there. The
    // number makes most values differ from field to field, so a clone that mixes up two fields is
    // noticed: the third field gets "V3", 900003, 5.5 or 20000003, by its type.
    void* theValueP = prmEntry.GetLocalValueBufP();
    switch (prmEntry.GetField().GetType()) {
    case BRField::BR_STRING: {
        const std::string theText = "V" + std::to_string(prmNth);
        // Short texts are padded with zeros up to the last byte, which is left as it was to end
        // the text; a small buffer cuts the text.
        std::strncpy(static_cast<char*>(theValueP), theText.c_str(),
                     static_cast<std::size_t>(prmEntry.GetField().GetBufLen()) - 1);
        return;
    }
    case BRField::BR_ID:
        *static_cast<SQLNullableLong*>(theValueP) = SQLNullableLong(900000 + prmNth);
        return;
    case BRField::BR_DOUBLE:
    case BRField::BR_QTY:
        *static_cast<double*>(theValueP) = 2.5 + prmNth;
        return;
    case BRField::BR_DATETIME:
        *static_cast<std::time_t*>(theValueP) = 1700000000 + prmNth;
        return;
    case BRField::BR_BOOL:
        *static_cast<std::int32_t*>(theValueP) = 1;
        return;
    case BRField::BR_INT:
    case BRField::BR_LONG:
    case BRField::BR_DATE:
    case BRField::BR_ULONG:
        *static_cast<std::int32_t*>(theValueP) = 20000000 + prmNth;
        return;
    // Other types, notes among them, keep what they hold, so the text set before this survives.
    default:
        return;
    }
}

// Gives the first note field that has a buffer, or null. The pointer leads into the object itself,
// so setting its text changes the object.
BRMemo* NoteOf(BRAPIObj& prmObject)
{
    for (const BRFieldEntry* theEntryP : prmObject.GetFieldMap()) {
        if (theEntryP->GetField().GetType() == BRField::BR_MEMO && theEntryP->GetLocalValueBufP() != nullptr)
            return static_cast<BRMemo*>(theEntryP->GetLocalValueBufP());
    }
    return nullptr;
}

TEST(WholeCloneTest, EveryNotedTypeRepeatsEachStoredFieldAndCarriesTheNote)
{
    std::string theNotedTypes;
    for (const auto& [theKey, theEntry] : GetObjectTypeMap()) {
        if (theEntry.itsTableName[0] == '\0' || theEntry.itsFactoryP == nullptr)
            continue;
        const MCEnvelope<BRAPIObj> theSourceE = theEntry.itsFactoryP(nullptr);
        if (!theSourceE->IsKindOfBRBaseObj())
            continue;
        BRMemo* theNoteP = NoteOf(*theSourceE.GetPtr());
        if (theNoteP == nullptr)
            continue;
        // The blank after each name lets the searches at the end tell "Supplier " from a longer
        // name that merely starts so.
        theNotedTypes += std::string(theEntry.itsName) + " ";
        theNoteP->SetText("Kept by the clone", nullptr);
        int theNth = 0;
        for (const BRFieldEntry* theFieldP : theSourceE->GetFieldMap()) {
            if (theFieldP->GetField().HasColumn() && theFieldP->GetLocalValueBufP() != nullptr)
                GiveWholeCloneValue(*theFieldP, ++theNth);
        }

        MCEnvelope<BRAPIObj> theCloneE;
        theSourceE->GenericClone(theCloneE, true, MCEnvelope<BRAPIObj>(), true);
        ASSERT_FALSE(theCloneE.IsNull()) << theEntry.itsName;
        // Handing back the source itself would pass every comparison below.
        ASSERT_NE(theCloneE.GetPtr(), theSourceE.GetPtr()) << theEntry.itsName;
        const BRMemo* theCloneNoteP = NoteOf(*theCloneE.GetPtr());
        ASSERT_NE(theCloneNoteP, nullptr) << theEntry.itsName;
        EXPECT_STREQ(theCloneNoteP->GetText().CStr(), "Kept by the clone") << theEntry.itsName;
        // Both field maps are walked in step, relying on objects of one type listing their fields
        // in the same order. The clone's iterator therefore advances before any field is skipped.
        auto theCloneField = theCloneE->GetFieldMap().begin();
        for (const BRFieldEntry* theFieldP : theSourceE->GetFieldMap()) {
            const BRFieldEntry* theCloneFieldP = *theCloneField++;
            // A size of zero leaves no bytes to compare.
            const std::size_t theSize = BRFieldCopyEntry::ValueSize(*theFieldP);
            if (!theFieldP->GetField().HasColumn() || theFieldP->GetLocalValueBufP() == nullptr || theSize == 0)
                continue;
            EXPECT_EQ(std::memcmp(theFieldP->GetLocalValueBufP(), theCloneFieldP->GetLocalValueBufP(), theSize), 0)
                << theEntry.itsName << "." << theFieldP->GetField().GetName();
        }
    }
    // Without these two, the test would pass even if the loop had skipped every type.
    EXPECT_NE(theNotedTypes.find("Calendar "), std::string::npos) << theNotedTypes;
    EXPECT_NE(theNotedTypes.find("Supplier "), std::string::npos) << theNotedTypes;
}

} // namespace
