// The depth of the assertion reports in progress, which error entries print.
#ifndef MCASSERTREPORT_H
#define MCASSERTREPORT_H

int MCAssertReportNesting();

#endif
