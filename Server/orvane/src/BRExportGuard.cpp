#include "BRExportGuard.h"

#include "BRErrObj.h"
#include "MCOREexception.h"
#include "SQLException.h"

#include <exception>

MCString BRCurrentFailureText()
{
    try {
        throw;
    } catch (const BRErrObj& theError) {
        return MCString(theError.GetText() != nullptr ? theError.GetText() : "");
    } catch (const SQLException& theError) {
        return theError.GetText();
    } catch (const std::exception& theError) {
        return MCString(theError.what());
    } catch (...) {
        return MCString("Unknown error.");
    }
}

void BRRequire(bool prmCondition, const char* prmExpressionP)
{
    if (prmCondition)
        return;
    MCAssertFailed(prmExpressionP, __FILE__, __LINE__);
    // An assertion that a developer chose to ignore still stops the export:
    // its work would use what the condition guards.
    throw MCException(MCFormatString("Assertion failed: \"%s\"", prmExpressionP));
}
