/* The C interface of liborvane.so. Every function declared here is exported;
   nothing else of the library is visible to its clients. */
#ifndef ORVANE_H
#define ORVANE_H

#ifdef __cplusplus
#define ORVANE_EXTERN extern "C"
#else
#define ORVANE_EXTERN
#endif

#define ORVANE_EXPORT ORVANE_EXTERN __attribute__((visibility("default")))

/* Build number of the library. */
ORVANE_EXPORT int BRGetBuildNumber(void);

#endif
