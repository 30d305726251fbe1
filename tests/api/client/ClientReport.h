/* How the C client's steps report a failure. */
#ifndef CLIENTREPORT_H
#define CLIENTREPORT_H

#ifdef __cplusplus
extern "C" {
#endif

/* Writes why the step failed into the report, with the library's own error
   text, and returns the step's number. */
int ApiClientFail(int step, char* report, int reportSize, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

#ifdef __cplusplus
}
#endif

#endif
