// A small plant written in SQL beside the library: a unit, the items FLOUR,
// YEAST, RYE and BREAD, and the process BAKING of BREAD with the blocks MIX
// and BAKE. MIX consumes FLOUR (with RYE and YEAST as alternates) and YEAST;
// BAKE produces BREAD. The process SHAPING of BREAD has a block of its own
// with a line of FLOUR, and stays when BAKING goes. Notes belong to BAKING
// and to MIX. These rows are removed afterwards, with the rows the test made
// for these items and processes.
#ifndef PROCESSFIXTURE_H
#define PROCESSFIXTURE_H

#include "BRErrObj.h"
#include "BROperationBlock.h"
#include "SessionTest.h"
#include "SQLNullableLong.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

class ProcessTest : public SessionTest {
protected:
    static constexpr std::int32_t UNIT = 700001;
    static constexpr std::int32_t FLOUR = 700001;
    static constexpr std::int32_t YEAST = 700002;
    static constexpr std::int32_t RYE = 700003;
    static constexpr std::int32_t BREAD = 700004;
    static constexpr std::int32_t BAKING = 700001;
    static constexpr std::int32_t SHAPING = 700002;
    static constexpr std::int32_t MIX = 700001;
    static constexpr std::int32_t BAKE = 700002;
    static constexpr std::int32_t SHAPE = 700003;
    static constexpr std::int32_t MIX_FLOUR = 700001;
    static constexpr std::int32_t MIX_YEAST = 700002;
    static constexpr std::int32_t BAKE_BREAD = 700003;
    static constexpr std::int32_t SHAPE_FLOUR = 700004;
    static constexpr std::int32_t RYE_FOR_FLOUR = 700001;
    static constexpr std::int32_t YEAST_FOR_FLOUR = 700002;
    static constexpr std::int32_t BAKING_NOTE = 700001;
    static constexpr std::int32_t MIX_NOTE = 700002;

    void SetUp() override;

    std::string Count(const std::string& prmTable, const std::string& prmWhere)
    {
        return Rows("SELECT COUNT(*) FROM " + prmTable + " WHERE " + prmWhere);
    }
    static SQLNullableLong ID(std::int32_t prmValue) { return SQLNullableLong(prmValue); }
    // A new block that passes its own rules, as one a process adopts must.
    MCEnvelope<BROperationBlock> NewBlock(const char* prmCodeP);
};

#endif
