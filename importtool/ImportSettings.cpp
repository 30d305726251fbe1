/*
 * Holds the shared settings, created on the first call of Get.
 */
#include "ImportSettings.h"

ImportSettings& ImportSettings::Get()
{
    static ImportSettings theSettings;
    return theSettings;
}
