#include "DeclaredDeleteTest.h"

// A process's links go before anything its delete still writes by hand; an
// operation's refusals come before its three lists, the tool requirements
// through their own rules; a group's routes go before the group's row; a
// block's lines, setups and operation rows go in that order.
INSTANTIATE_TEST_SUITE_P(Process, DeclaredDeleteTest,
                         testing::Values(ParentSteps{"Process", {"M_OPRBLKSUCCPRED.PROCESSID external"}},
                                         ParentSteps{"Operation",
                                                     {"M_QUALTEAMLIST.OPERATIONID external",
                                                      "M_TOOLREQ.OPERATIONID internal",
                                                      "M_DEFAULTSETUPS.OPERATIONID external"}},
                                         ParentSteps{"AltBlockGroup", {"M_ALTBLOCKROUTE.ALTBLOCKGROUPID external"}},
                                         ParentSteps{"OperationBlock",
                                                     {"M_BOMITEM.OPERATIONBLOCKID external",
                                                      "M_OPRBLKSETUP.OPERATIONBLOCKID external",
                                                      "M_OPRBLKOPR.OPERATIONBLOCKID external"}}),
                         ParentName);
