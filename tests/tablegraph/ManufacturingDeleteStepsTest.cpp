#include "DeclaredDeleteTest.h"

// An alternative step's material and its links on either side go with it,
// before the MO steps that realise it let go of it; a step group's links go
// once its members have left it. The deletes of an MO and an MO step write
// work of their own between their cascades (steps holding their MO, reported
// material kept as history), so no child of theirs may declare a step.
INSTANTIATE_TEST_SUITE_P(
    Manufacturing, DeclaredDeleteTest,
    testing::Values(ParentSteps{"AltMOStep",
                                {"M_ALTTRANSACTION.ALTMOSTEPID external",
                                 "M_ALTMOSSUCCPRED.ALTMOSPREDID M_ALTMOSSUCCPRED.ALTMOSSUCCID external"}},
                    ParentSteps{"MO", {}}, ParentSteps{"MOStep", {}},
                    ParentSteps{"MOStepGroup",
                                {"M_MOSTEPGROUPSP.MOSTEPGROUPPREDID M_MOSTEPGROUPSP.MOSTEPGROUPSUCCID or refuse"}}),
    ParentName);
