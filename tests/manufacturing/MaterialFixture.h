// An MO of 10 WIDGET (830001) made by a process of two blocks: CUT consumes
// 3 STEEL (830002) a widget, ASSEMBLE consumes a FRAME (830003) made by a
// linked MO (by FRAME's process FRAMES, 830002, whose one block WELD,
// 830003, produces it by the operation WELDING, 830002) and produces the
// widget. Each block has one step of the MO, 10
// to process. ALLOY (830004) stands in for steel at 4 a widget. The rows
// are written beside the library and removed afterwards with the
// transactions made for them; quantities snap to the tolerance as in a
// client's process.
#ifndef MATERIALFIXTURE_H
#define MATERIALFIXTURE_H

#include "BRBOMItem.h"
#include "BRErrObj.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BROperationBlock.h"
#include "BRTransaction.h"
#include "SessionTest.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class MaterialTest : public SessionTest {
protected:
    static constexpr std::int32_t MO_ID = 830001;
    static constexpr std::int32_t WIDGET = 830001;
    static constexpr std::int32_t STEEL = 830002;
    static constexpr std::int32_t FRAME = 830003;
    static constexpr std::int32_t ALLOY = 830004;
    static constexpr std::int32_t CUT = 830001;
    static constexpr std::int32_t ASSEMBLE = 830002;
    // The steps of CUT and ASSEMBLE.
    static constexpr std::int32_t CUT_STEP = 830001;
    static constexpr std::int32_t ASSEMBLE_STEP = 830002;
    // The BOM lines: STEEL on CUT, FRAME and WIDGET on ASSEMBLE.
    static constexpr std::int32_t STEEL_LINE = 830001;
    static constexpr std::int32_t FRAME_LINE = 830002;
    static constexpr std::int32_t WIDGET_LINE = 830003;

    void SetUp() override;
    void TearDown() override;

    // A forecast row of the MO written beside the library; its ID.
    std::int32_t StoreTransaction(std::int32_t prmID, std::int32_t prmStepID, std::int32_t prmItemID,
                                  std::int32_t prmType, double prmQty, const char* prmMoreColumnsP = "",
                                  const char* prmMoreValuesP = "");
    void SetSysParam(int prmNumber, int prmValue);
    // The MO's transactions as stored (of the one step when given), one
    // "id|step|item|type|qty" text a row, by step, item and ID; the ID only
    // when prmWithID.
    std::vector<std::string> StoredTransactions(bool prmWithID, std::int32_t prmStepID = 0);

    MCEnvelope<BRMOStep> Step(std::int32_t prmID) { return BRMOStep::GetByID(SQLNullableLong(prmID), Session()); }
    MCEnvelope<BRBOMItem> Line(std::int32_t prmID) { return BRBOMItem::GetByID(SQLNullableLong(prmID), Session()); }
    // Runs the call inside a transaction scope of the session, committed
    // when it raises nothing; the text of what it raised, else "".
    template <class F>
    std::string InScope(F&& prmCall);

private:
    bool itsWasStarted = false;
};

// A stored number as the rows above write it: 7, 3.5.
std::string Number(double prmValue);
std::string CommittedOrError(DatabaseConnection* prmSessionP, const std::function<void()>& prmCall);

template <class F>
std::string MaterialTest::InScope(F&& prmCall)
{
    return CommittedOrError(Session(), std::function<void()>(prmCall));
}

#endif
