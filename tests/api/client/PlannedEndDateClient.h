/* A client of liborvane.so written in C that asks when the supply planned
   for customer-order lines will be there (GetPlannedEndDate), driven by the
   GoogleTest program. Each step returns 0 when it went as expected, else the
   number of the failing check with a description in the report buffer. */
#ifndef PLANNEDENDDATECLIENT_H
#define PLANNEDENDDATECLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* In a new session named by UseAPIDBSession, the planned end date of each
   line in turn, appended to text as "line|date\n": the date as
   "YYYY-MM-DD HH:MM:SS", or 0 when nothing is planned. With reasons 1, each
   date is followed by "|" and the library's error text of the call ("" when
   none). The session is closed at the end. */
int PlannedEndDateClientAsk(const struct ApiClientLogin* login, const int32_t* lines, int count, int reasons,
                            char* text, int textSize, char* report, int reportSize);
/* Two sessions open at once: the line asked with the first one named, then
   with the second, then again after CloseConnection on the second, then with
   the first named again; the four answers appended to text as above. */
int PlannedEndDateClientSwitch(const struct ApiClientLogin* login, int32_t line, char* text, int textSize,
                               char* report, int reportSize);
/* With no session named (UseAPIDBSession with session 0) the line's date is
   0; the library's error text is copied into text. */
int PlannedEndDateClientWithoutSession(int32_t line, char* text, int textSize, char* report, int reportSize);

/* Inside a client transaction of a new session: the MO confirmed
   (ConfirmMORcm, which writes at once), the line asked as above, then the
   transaction rolled back. */
int PlannedEndDateClientInTransaction(const struct ApiClientLogin* login, int32_t mo, int32_t line, char* text,
                                      int textSize, char* report, int reportSize);
#ifdef __cplusplus
}
#endif

#endif
