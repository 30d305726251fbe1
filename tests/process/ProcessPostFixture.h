// The process fixture's plant ready to be saved: the operation PPMIXING that
// MIX and BAKE perform and the link MIX -> BAKE of BAKING, a unit class of
// weight with the unit KG, and the items PPCAKE (in KG) and PPBUN (in PC).
// New processes of a test have codes that begin with "PP"; they are removed
// afterwards with what their saves wrote, and the system parameters the test
// set go back to their values.
#ifndef PROCESSPOSTFIXTURE_H
#define PROCESSPOSTFIXTURE_H

#include "BRProcess.h"
#include "ProcessFixture.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ProcessPostTest : public ProcessTest {
public:
    static constexpr std::int32_t MIXING = 745001;
    static constexpr std::int32_t MIX_TO_BAKE = 745001;
    static constexpr std::int32_t KG = 745001;
    static constexpr std::int32_t CAKE = 745001;
    static constexpr std::int32_t BUN = 745002;

protected:

    void SetUp() override;
    void TearDown() override;

    MCEnvelope<BRProcess> Load(std::int32_t prmProcessID);
    // A new process of the item (none: INV_ID) with the code.
    MCEnvelope<BRProcess> NewProcess(const char* prmCodeP, std::int32_t prmItemID);
    // A block that passes its own rules, performing PPMIXING unless told
    // otherwise, added to the process's OperationBlockList.
    MCEnvelope<BROperationBlock> AddBlock(BRProcess& prmProcess, const char* prmCodeP, bool prmWithOperation = true,
                                          std::int32_t prmParentID = -1);
    // A link of the two blocks added to the process's OBPredSuccList.
    void AddLink(BRProcess& prmProcess, const SQLNullableLong& prmPredID, const SQLNullableLong& prmSuccID);
    // An MO of BAKING written beside the library.
    void WriteMO();
    // Posted and committed; false with the process's error.
    bool Posted(BRProcess& prmProcess);
    // Set for this test; back to the value it had afterwards.
    void SetParameter(int prmNumber, const std::string& prmValue);

private:
    std::vector<std::pair<int, std::string>> itsSavedParameters;
};

#endif
