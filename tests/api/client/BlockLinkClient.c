/*
 * Walks one session through three saves and stops at the first that does not go as expected. The
 * link is saved twice on the same handle, first incomplete and then completed, and a group with no
 * field set follows. Once the session is open, each exit passes through ApiClientFinish with the
 * step's number.
 */
#include "BlockLinkClient.h"
#include "ClientSupport.h"

#include "orvane.h"

int BlockLinkClientSave(const struct ApiClientLogin* login, int32_t pred, int32_t succ, char* report, int reportSize)
{
    int link;
    int group;
    const int session = ApiClientOpenSession(login);
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    link = BRGetNewObjectHandle(session, "OprBlkSuccPred");
    if (link == 0 || BRSetFieldValueAsLong(link, "OprBlkPredID", pred) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no link with its predecessor"));
    /* Both halves must hold: the save fails, and its text names message 207029, so a refusal for
       another reason counts as step 3. */
    if (BRSaveObject(link) != BR_FAILED || !ApiClientNamesMessage(BRGetLastError(link), 207029))
        return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "a link without successor: %s",
                                                      BRGetLastError(link)));
    /* SuccID goes onto the object just refused, so the failed save must leave it usable. */
    if (BRSetFieldValueAsLong(link, "SuccID", succ) != BR_OK || BRSaveObject(link) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(4, report, reportSize, "a whole link refused: %s",
                                                      BRGetLastError(link)));
    group = BRGetNewObjectHandle(session, "IndvisOprBlk");
    if (group == 0 || BRSaveObject(group) != BR_OK)
        return ApiClientFinish(session, ApiClientFail(5, report, reportSize, "a group without process refused: %s",
                                                      group == 0 ? "" : BRGetLastError(group)));
    return ApiClientFinish(session, 0);
}
