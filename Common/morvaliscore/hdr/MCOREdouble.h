// MCDouble: the value of quantities, durations and rates. Once the library has
// started, every store turns a magnitude below the process-wide tolerance into
// 0.0, and the comparisons allow for that tolerance.
#ifndef MCOREDOUBLE_H
#define MCOREDOUBLE_H

#include <type_traits>

class MCDouble {
public:
    MCDouble(double prmValue = 0.0) : itsValue(prmValue) { Normalize(); }
    MCDouble(const MCDouble& prmOther) : itsValue(prmOther.itsValue) { Normalize(); }
    MCDouble& operator=(const MCDouble& prmOther);
    MCDouble& operator=(double prmValue);

    void Normalize();
    operator double() const { return itsValue; }

    MCDouble& operator+=(double prmOther) { return *this = itsValue + prmOther; }
    MCDouble& operator-=(double prmOther) { return *this = itsValue - prmOther; }
    MCDouble& operator*=(double prmOther) { return *this = itsValue * prmOther; }
    MCDouble& operator/=(double prmOther) { return *this = Divide(itsValue, prmOther); }

    // The tolerance is one process-wide value, 1e-06 until changed.
    static double GetTolerance();
    static void SetTolerance(double prmTolerance);
    // Nothing is snapped before the library entry has started the library.
    static bool IsStarted();
    static void SetStarted(bool prmStarted);

    static bool IsLess(double prmA, double prmB);
    static bool IsGreater(double prmA, double prmB);
    static bool IsGreaterOrEqual(double prmA, double prmB);
    static bool IsEqual(double prmA, double prmB);
    // Below zero by more than the tolerance.
    static bool IsNegative(double prmValue);
    // A zero divisor is a failed assertion, never a floating-point fault.
    static double Divide(double prmDividend, double prmDivisor);

private:
    double itsValue;
};

// The operators take an MCDouble on one side and an MCDouble or any plain
// number on the other, so that a mixed expression never falls back to the
// built-in comparison of doubles.
template <class T>
concept MCDoubleOperand = std::is_same_v<T, MCDouble> || std::is_arithmetic_v<T>;

template <MCDoubleOperand A, MCDoubleOperand B>
    requires(std::is_same_v<A, MCDouble> || std::is_same_v<B, MCDouble>)
bool operator<(const A& prmA, const B& prmB)
{
    return MCDouble::IsLess(static_cast<double>(prmA), static_cast<double>(prmB));
}

template <MCDoubleOperand A, MCDoubleOperand B>
    requires(std::is_same_v<A, MCDouble> || std::is_same_v<B, MCDouble>)
bool operator>(const A& prmA, const B& prmB)
{
    return MCDouble::IsGreater(static_cast<double>(prmA), static_cast<double>(prmB));
}

template <MCDoubleOperand A, MCDoubleOperand B>
    requires(std::is_same_v<A, MCDouble> || std::is_same_v<B, MCDouble>)
bool operator>=(const A& prmA, const B& prmB)
{
    return MCDouble::IsGreaterOrEqual(static_cast<double>(prmA), static_cast<double>(prmB));
}

// The mirror of >=: a is not above b by the tolerance or more.
template <MCDoubleOperand A, MCDoubleOperand B>
    requires(std::is_same_v<A, MCDouble> || std::is_same_v<B, MCDouble>)
bool operator<=(const A& prmA, const B& prmB)
{
    return MCDouble::IsGreaterOrEqual(static_cast<double>(prmB), static_cast<double>(prmA));
}

template <MCDoubleOperand A, MCDoubleOperand B>
    requires(std::is_same_v<A, MCDouble> || std::is_same_v<B, MCDouble>)
bool operator==(const A& prmA, const B& prmB)
{
    return MCDouble::IsEqual(static_cast<double>(prmA), static_cast<double>(prmB));
}

template <MCDoubleOperand A, MCDoubleOperand B>
    requires(std::is_same_v<A, MCDouble> || std::is_same_v<B, MCDouble>)
MCDouble operator+(const A& prmA, const B& prmB)
{
    return MCDouble(static_cast<double>(prmA) + static_cast<double>(prmB));
}

template <MCDoubleOperand A, MCDoubleOperand B>
    requires(std::is_same_v<A, MCDouble> || std::is_same_v<B, MCDouble>)
MCDouble operator-(const A& prmA, const B& prmB)
{
    return MCDouble(static_cast<double>(prmA) - static_cast<double>(prmB));
}

template <MCDoubleOperand A, MCDoubleOperand B>
    requires(std::is_same_v<A, MCDouble> || std::is_same_v<B, MCDouble>)
MCDouble operator*(const A& prmA, const B& prmB)
{
    return MCDouble(static_cast<double>(prmA) * static_cast<double>(prmB));
}

template <MCDoubleOperand A, MCDoubleOperand B>
    requires(std::is_same_v<A, MCDouble> || std::is_same_v<B, MCDouble>)
MCDouble operator/(const A& prmA, const B& prmB)
{
    return MCDouble(MCDouble::Divide(static_cast<double>(prmA), static_cast<double>(prmB)));
}

inline MCDouble operator-(const MCDouble& prmValue)
{
    return MCDouble(-static_cast<double>(prmValue));
}

#endif
