// The MO part of the object-save benchmark: MOs posted with their structure
// against the same rows written by SQLArrayInsert.
#ifndef MOSAVEBENCHMARK_H
#define MOSAVEBENCHMARK_H

class DatabaseConnection;
class TestDatabase;

// Prints its rounds, medians and ratios; raises what the posts raise.
void RunMOBenchmark(const TestDatabase& prmDatabase, DatabaseConnection& prmConnection);

#endif
