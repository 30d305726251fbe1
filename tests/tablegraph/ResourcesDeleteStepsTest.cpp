#include "DeclaredDeleteTest.h"

// The organisation tree goes down level by level, each child through its own
// delete; an analyst or a qualified team still named is refused before
// anything goes; a resource's follow-ups go before its members and moves,
// which refuse its delete for one that stays; a setup class's setups go
// before the rows that name the class, its resets on either side in one step;
// a scheduled team's setups go before its resource rows, which they name.
INSTANTIATE_TEST_SUITE_P(
    Resources, DeclaredDeleteTest,
    testing::Values(ParentSteps{"Area", {"M_DEPARTMENT.AREAID internal"}},
                    ParentSteps{"Department", {"M_WORKCENTER.DEPARTMENTID internal"}},
                    ParentSteps{"WorkCenter", {"M_RESOURCE.WORKCENTERID internal"}},
                    ParentSteps{"SchAnalyst", {"M_WORKCENTER.SCHANALYSTID refuse 101003"}},
                    ParentSteps{"QualifiedTeam",
                                {"M_QUALTEAMLIST.QUALIFIEDTEAMID refuse 214001", "M_RSCMODELLIST.QUALIFIEDTEAMID internal"}},
                    ParentSteps{"ToolReq", {"M_RSCMODELLIST.TOOLREQID internal"}},
                    ParentSteps{"RscModelList", {"M_RSCMODELSETUPRSP.RSCMODELLISTID external"}},
                    ParentSteps{"Resource",
                                {"M_RSCMOSTEP.RESOURCEID external", "M_RSCMODELLIST.RESOURCEID or refuse",
                                 "M_USERMOSTEPMOVE.RESOURCEID or refuse"}},
                    ParentSteps{"SetupClass",
                                {"M_SETUP.SETUPCLASSID internal", "M_DEFRSCSETUPCLASS.SETUPCLASSID external",
                                 "M_RSCMODELSETUPRSP.SETUPCLASSID external",
                                 "M_CLASSRESET.AFFECTEDBYID M_CLASSRESET.AFFECTSID external"}},
                    ParentSteps{"SchWorkTeam", {"M_SCHSETUP.SCHWORKTEAMID external", "M_SCHRSC.SCHWORKTEAMID external"}}),
    ParentName);
