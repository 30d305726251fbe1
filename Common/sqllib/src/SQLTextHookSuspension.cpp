/*
 * Switches off the SQLException text hook while the object lives and restores the saved hook at
 * destruction.
 */
#include "SQLTextHookSuspension.h"

SQLTextHookSuspension::SQLTextHookSuspension() : itsSavedHookP(SQLException::GetTextHook())
{
    SQLException::SetTextHook(nullptr);
}

SQLTextHookSuspension::~SQLTextHookSuspension() { SQLException::SetTextHook(itsSavedHookP); }
