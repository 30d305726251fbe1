// What the engine, the levelling and the planners leave on MO steps of the
// step-group plant (the MO fixture's two MOs with their steps and the
// machine PRESS), for the deletes that must take it along. Work() tells what
// still names a step.
#ifndef CLEANUPFIXTURE_H
#define CLEANUPFIXTURE_H

#include "StepGroupFixture.h"

#include <cstdint>
#include <string>

class CleanUpTest : public StepGroupTest {
public:
    // The first ID of the rows that StoreWork writes for a step; each table
    // counts from it.
    static constexpr std::int32_t WORK = 760001;
    // A step of MO without links or set, block A, number 60.
    static constexpr std::int32_t LONE_STEP = 760106;

protected:
    void SetUp() override;

    // For the step: a scheduled work team on PRESS, a scheduled and a
    // levelled constraint of the step and one of prmOtherStepID that the
    // step causes, a levelled work team, a follow-up of PRESS, a user move to
    // PRESS and a work team reported on PRESS; with prmDated the step's
    // scheduled and levelled start dates are set. IDs from prmFirstID on,
    // two a table.
    void StoreWork(std::int32_t prmStepID, std::int32_t prmOtherStepID, std::int32_t prmFirstID, bool prmDated);
    // The rows that name the step, one count a table: scheduled teams, their
    // resources, scheduled constraints, levelled teams, levelled
    // constraints, follow-ups, user moves, reported teams, their resources.
    std::string Work(std::int32_t prmStepID);
    // Deletes the step as the MO's delete does, and commits; the error text,
    // "" when it went.
    std::string DeleteStep(std::int32_t prmStepID);
};

#endif
