/*
 * The hook installed here holds this object's address, so the destructor replaces it with an empty
 * one before the pieces are gone.
 */
#include "DebuggerOutputCapture.h"

#include "PlatformDebug.h"

DebuggerOutputCapture::DebuggerOutputCapture()
{
    PlatformSetDebugOutputHook([this](const char* prmTextP) { itsPieces.emplace_back(prmTextP); });
}

DebuggerOutputCapture::~DebuggerOutputCapture()
{
    PlatformSetDebugOutputHook({});
}

std::string DebuggerOutputCapture::Text() const
{
    std::string text;
    for (const std::string& piece : itsPieces)
        text += piece;
    return text;
}
