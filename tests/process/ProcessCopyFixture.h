// BAKING of the process fixture grown into a routing with every kind of
// part a copy repeats: a setup on BAKE; the indivisible group CUT -> PACK
// after BAKE; the alternative block group PPFINISH with GLAZE on its first
// route and DUST on its second, each with a line of FLOUR; and KNEAD under
// MIX, which asks for a duplicate of its operation PPKNEAD (qualified team
// PPTEAM, a tool requirement, the default setup PPSET). The copies and the
// duplicated operations of a test go afterwards.
#ifndef PROCESSCOPYFIXTURE_H
#define PROCESSCOPYFIXTURE_H

#include "ProcessPostFixture.h"

#include <cstdint>
#include <string>

class ProcessCopyTest : public ProcessPostTest {
public:
    static constexpr std::int32_t KNEADING = 746002;
    static constexpr std::int32_t CUT = 746001;
    static constexpr std::int32_t PACK = 746002;
    static constexpr std::int32_t GLAZE = 746003;
    static constexpr std::int32_t DUST = 746004;
    static constexpr std::int32_t KNEAD = 746005;
    static constexpr std::int32_t FIRST_ROUTE = 746001;
    static constexpr std::int32_t SECOND_ROUTE = 746002;

protected:
    void SetUp() override;

    // Every stored row of the process's routing, its IDs given as the codes
    // of what they name, in a fixed order.
    std::string Structure(const SQLNullableLong& prmProcessID);
    // The process's record without its identity, code and dates.
    std::string Record(const SQLNullableLong& prmProcessID);
    // The ID of the process with the code; INV_ID when none.
    SQLNullableLong ProcessWithCode(const std::string& prmCode);
};

#endif
