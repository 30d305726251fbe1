#include "DeclaredDeleteTest.h"

// An alternative step's material and its links on either side go with it,
// before the MO steps that realise it let go of it; a step group's links go
// once its members have left it. An MO step's linked MOs go first, then the
// engine's work teams and constraints (those it causes too) and its reported
// work teams, the levelled ones, the follow-ups and the user moves; its
// reported material is kept as history before them all, and it leaves its
// group after them. The MO's delete writes work of its own between its
// cascades (steps holding their MO), so no child of an MO may declare a step.
INSTANTIATE_TEST_SUITE_P(
    Manufacturing, DeclaredDeleteTest,
    testing::Values(ParentSteps{"AltMOStep",
                                {"M_ALTTRANSACTION.ALTMOSTEPID external",
                                 "M_ALTMOSSUCCPRED.ALTMOSPREDID M_ALTMOSSUCCPRED.ALTMOSSUCCID external"}},
                    ParentSteps{"MO", {}},
                    ParentSteps{"MOStep",
                                {"M_MO.LINKEDTOMOSTEPID internal", "M_SCHWORKTEAM.MOSTEPID internal",
                                 "M_SCHCONSTRAINT.MOSTEPID M_SCHCONSTRAINT.CONSOFMOSTEPID internal",
                                 "M_HSTWORKTEAM.MOSTEPID internal", "M_LVLWORKTEAM.MOSTEPID external",
                                 "M_LVLCONSTRAINT.MOSTEPID M_LVLCONSTRAINT.CONSOFMOSTEPID external",
                                 "M_RSCMOSTEP.MOSTEPID external", "M_USERMOSTEPMOVE.MOSTEPID external"}},
                    ParentSteps{"MOStepGroup",
                                {"M_MOSTEPGROUPSP.MOSTEPGROUPPREDID M_MOSTEPGROUPSP.MOSTEPGROUPSUCCID or refuse"}}),
    ParentName);
