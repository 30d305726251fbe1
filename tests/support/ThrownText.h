// What a call's exception carries.
#ifndef THROWNTEXT_H
#define THROWNTEXT_H

#include <string>

// prmRead of the exception of type E that prmCall throws; "" when it throws none.
template <class E, class F, class R>
std::string FromThrown(F&& prmCall, R&& prmRead)
{
    try {
        prmCall();
    } catch (const E& prmError) {
        return prmRead(prmError);
    }
    return "";
}

// what() of the exception of type E that prmCall throws; "" when it throws none.
template <class E, class F>
std::string ThrownText(F&& prmCall)
{
    return FromThrown<E>(prmCall, [](const E& prmError) { return std::string(prmError.what()); });
}

#endif
