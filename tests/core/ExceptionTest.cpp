/*
 * Checks that exceptions carry a text and a context taken where they are constructed, and that
 * processor faults are written to the error log before the process ends. Small traced functions
 * construct exceptions inside a known call, so the tests can look for that call's name in the
 * context. A table of codes drives the naming test. The fault tests run each fault in a child
 * process through EXPECT_EXIT, while the parent checks the exit code and standard error and then
 * reads the log that the child left in their common folder.
 */
#include "FreshProcess.h"
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "PlatformThread.h"
#include "ScopedEnvironment.h"
#include "TestLogFiles.h"
#include "TracedThread.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/mman.h>

namespace {

MCException TracedConstruction()
{
    MCTRACE("Exception::Thrower");
    return MCException("Made in a traced call");
}

// The returned temporary is constructed straight into the caller's variable, so the one copy runs
// while this trace entry is active and its context can name it.
MCSignalException TracedCopy(const MCSignalException& prmOriginal)
{
    MCTRACE("Exception::Copier");
    return MCSignalException(prmOriginal);
}

} // namespace

TEST(Exception, CopiesShareTheTextUntilTheLastOneGoes)
{
    std::optional<MCException> original;
    original.emplace("Shared text");
    std::optional<MCException> copy;
    copy.emplace(*original);
    MCException assigned("Other text");
    assigned = *copy;
    // Comparing addresses rather than characters shows that the copies share one buffer; equal but
    // separate texts would fail here.
    const char* textP = original->what();
    EXPECT_EQ(copy->what(), textP);
    EXPECT_EQ(assigned.what(), textP);
    original.reset();
    EXPECT_STREQ(copy->what(), "Shared text");
    copy.reset();
    EXPECT_STREQ(assigned.what(), "Shared text");
}

TEST(Exception, ContextIsTheEntryOfItsConstruction)
{
    const ScopedEnvironment user("LOGNAME", "carol");
    const MCException error = TracedConstruction();
    const std::string context = error.Context().CStr();
    EXPECT_EQ(context.rfind("USER : carol, DATE: ", 0), 0u) << context;
    EXPECT_NE(context.find("\n" + CallingThreadLine("Exception::Thrower") + "\n"), std::string::npos) << context;
    EXPECT_EQ(context.find("ERROR: "), std::string::npos) << context;
}

namespace {

struct CodeCase {
    std::uint32_t itsCode;
    const char* itsName;
};

void PrintTo(const CodeCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class SignalExceptionName : public ::testing::TestWithParam<CodeCase> {};

// Test names must be unique and free of blanks, so the code is used instead of its text:
// "Continue" occurs three times and others contain blanks. Code 0x80 gives Code00000080, 12
// characters and the final NUL in a buffer of 16.
std::string CodeCaseName(const ::testing::TestParamInfo<CodeCase>& prmInfo)
{
    char name[16];
    std::snprintf(name, sizeof name, "Code%08X", prmInfo.param.itsCode);
    return name;
}

} // namespace

TEST_P(SignalExceptionName, NamesItsCode)
{
    const MCSignalException error(static_cast<int>(GetParam().itsCode));
    const MCException& asCore = error;
    EXPECT_STREQ(asCore.what(), GetParam().itsName);
    EXPECT_STREQ(MCSignalException::CodeName(static_cast<int>(GetParam().itsCode)), GetParam().itsName);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SignalExceptionName,
    ::testing::Values(
        CodeCase{0x0u, "MC_STATUS WAIT 0"}, CodeCase{0x80u, "ABANDONED WAIT 0"}, CodeCase{0xC0u, "USER APC"},
        CodeCase{0x102u, "TIMEOUT"}, CodeCase{0x103u, "PENDING"}, CodeCase{0x40000005u, "SEGMENT NOTIFICATION"},
        CodeCase{0x80000001u, "GUARD PAGE VIOLATION"}, CodeCase{0x80000002u, "DATATYPE MISALIGNMENT"},
        CodeCase{0x80000003u, "BREAKPOINT"}, CodeCase{0x80000004u, "SINGLE STEP"},
        CodeCase{0xC0000005u, "ACCESS VIOLATION"}, CodeCase{0xC0000006u, "IN PAGE ERROR"},
        CodeCase{0xC0000017u, "NO MEMORY"}, CodeCase{0xC000001Du, "ILLEGAL INSTRUCTION"},
        CodeCase{0xC0000025u, "NONCONTINUABLE EXCEPTION"}, CodeCase{0xC0000026u, "INVALID DISPOSITION"},
        CodeCase{0xC000008Cu, "ARRAY BOUNDS EXCEEDED"}, CodeCase{0xC000008Du, "FLOAT DENORMAL OPERAND"},
        CodeCase{0xC000008Eu, "FLOAT DIVIDE BY ZERO"}, CodeCase{0xC000008Fu, "FLOAT INEXACT RESULT"},
        CodeCase{0xC0000090u, "FLOAT INVALID OPERATION"}, CodeCase{0xC0000091u, "FLOAT OVERFLOW"},
        CodeCase{0xC0000092u, "FLOAT STACK CHECK"}, CodeCase{0xC0000093u, "FLOAT UNDERFLOW"},
        CodeCase{0xC0000094u, "INTEGER DIVIDE BY ZERO"}, CodeCase{0xC0000095u, "INTEGER OVERFLOW"},
        CodeCase{0xC0000096u, "PRIVILEGED INSTRUCTION"}, CodeCase{0xC00000FDu, "STACK OVERFLOW"},
        CodeCase{0xC000013Au, "CONTROL C EXIT"}, CodeCase{0x1u, "Continue"}, CodeCase{0xC0000007u, "Continue"},
        CodeCase{0xFFFFFFFFu, "Continue"}),
    CodeCaseName);

TEST(SignalException, ACopyIsANewExceptionOfTheSameCode)
{
    const MCSignalException original(static_cast<int>(0xC0000094u));
    const MCSignalException copy = TracedCopy(original);
    EXPECT_EQ(copy.Code(), original.Code());
    EXPECT_STREQ(copy.what(), "INTEGER DIVIDE BY ZERO");
    // Unlike the text, the context is not taken over from the original: the copy records the call
    // it was made in.
    EXPECT_NE(std::string(copy.Context().CStr()).find("Exception::Copier"), std::string::npos);
    EXPECT_EQ(std::string(original.Context().CStr()).find("Exception::Copier"), std::string::npos);
}

// Loading the library must not change how the host's arithmetic behaves.
TEST(SignalException, FloatingPointExceptionsStayMasked)
{
    InitTestDebugLog();
    EXPECT_EQ(fegetexcept(), 0);
    // Being volatile, the divisor is read at run time, so the division really runs instead of
    // being folded into a constant.
    volatile double zero = 0.0;
    EXPECT_TRUE(std::isinf(1.0 / zero));
}

namespace {

// A write to a page that may not be written: a fault that no sanitizer sees first.
void WriteToProtectedPage()
{
    void* pageP = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(pageP) = 1;
}

// Written as the processor's own division, so the optimiser cannot drop it.
int DivideIntegers(int prmDividend, int prmDivisor)
{
    int quotient = 0;
    // cltd extends the sign of eax into edx, and idivl divides that pair by the operand, leaving
    // the quotient in eax. edx is listed as overwritten so that the divisor is not kept there. A
    // zero divisor raises SIGFPE.
    asm volatile("cltd\n\tidivl %2" : "=a"(quotient) : "a"(prmDividend), "r"(prmDivisor) : "edx");
    return quotient;
}

volatile int theRecursionDepth = 0;

// Recursion that the compiler can neither end nor turn into a loop.
int Recurse(int prmDepth)
{
    // Each call keeps at least 512 bytes of stack, so 8 MiB would be gone within 16384 calls.
    // Reading frame[0] after the inner call returns prevents a tail call.
    volatile char frame[512];
    frame[0] = static_cast<char>(prmDepth);
    theRecursionDepth = prmDepth;
    return theRecursionDepth < 0 ? 0 : Recurse(prmDepth + 1) + frame[0];
}

// Each fault ends a fresh process whose error log is in the test's own folder.
class FaultDeathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The threadsafe style starts the test program again for the child, which runs this SetUp
        // too. The old log is thus removed before the fault, never after the report is written.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        std::filesystem::remove(ErrorLog());
    }

    std::string ErrorLog() const { return itsFolder + "/BRERROR.LOG"; }

    const std::string itsFolder = CurrentTestLogFolder();
};

} // namespace

TEST_F(FaultDeathTest, AnAccessViolationIsReportedWithTheTraceAndEndsTheProcess)
{
    // The handler must exit with 128 plus the signal number, here 139; a process killed by the
    // signal itself would not satisfy ExitedWithCode.
    EXPECT_EXIT(
        {
            InitDebugLogIn(itsFolder);
            MCTRACE("Fault::Outer");
            MCTRACE("Fault::Inner");
            WriteToProtectedPage();
        },
        ::testing::ExitedWithCode(128 + SIGSEGV), "Processor fault SIGSEGV: the process ends.");
    const std::string log = ReadTextFile(ErrorLog());
    EXPECT_NE(log.find("ERROR: Processor fault ACCESS VIOLATION (signal 11): the process ends\n-> Stack [TID #"),
              std::string::npos)
        << log;
    // The innermost call comes first.
    EXPECT_NE(log.find("] Fault::Inner < Fault::Outer\n"), std::string::npos) << log;
}

TEST_F(FaultDeathTest, AnIntegerDivisionByZeroIsReported)
{
    EXPECT_EXIT(
        {
            InitDebugLogIn(itsFolder);
            volatile int zero = 0;
            volatile int quotient = DivideIntegers(1, zero);
            (void)quotient;
        },
        ::testing::ExitedWithCode(128 + SIGFPE), "Processor fault SIGFPE: the process ends.");
    EXPECT_NE(ReadTextFile(ErrorLog()).find("ERROR: Processor fault INTEGER DIVIDE BY ZERO (signal 8)"),
              std::string::npos);
}

// The handler runs on its own stack, so an exhausted stack is reported too.
TEST_F(FaultDeathTest, AStackOverflowIsReported)
{
    EXPECT_EXIT(
        {
            InitDebugLogIn(itsFolder);
            MCTRACE("Fault::Deep");
            Recurse(0);
        },
        ::testing::ExitedWithCode(128 + SIGSEGV), "Processor fault SIGSEGV: the process ends.");
    const std::string log = ReadTextFile(ErrorLog());
    // An exhausted stack arrives as SIGSEGV, so it is reported as an access violation and not
    // under the name STACK OVERFLOW.
    EXPECT_NE(log.find("ERROR: Processor fault ACCESS VIOLATION (signal 11)"), std::string::npos) << log;
    EXPECT_NE(log.find("] Fault::Deep\n"), std::string::npos) << log;
}
