// Inventory transactions through an import file: every realized type, a
// change, deletions, refusals of the transaction's rules, and an error file
// that, corrected, completes the import.
#include "QuillonImportSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using TransactionImportTest = QuillonImportTest;

// A refusal here is recognised by a piece of the record's line and a piece of its message, and it
// carries the text to replace with its replacement.
struct TransactionRefusal {
    const char* itsLineText;
    const char* itsMessage;
    std::pair<std::string, std::string> itsCorrection;
};

// The closing parenthesis in "RCV-1)" sets the deletion apart from the record that creates RCV-1.
// Its correction points the deletion at ADJ-2, which is why ADJ-2 is gone at the end while RCV-1
// stays.
const std::vector<TransactionRefusal> kTransactionRefusals{
    {"PLN-1", "[205005]", {"PLN-1, 1,", "PLN-1, 2,"}},
    {"FUT-1", "[205019]", {"2037-06-01", "2026-03-05"}},
    {"NIL-1", "[100039]", {"PC), 0, 2026", "PC), 6, 2026"}},
    {"RCV-1)", "[205037]", {"RCV-1)", "ADJ-2)"}},
};

// Gathers the replacements in the form that Replaced is given below.
std::vector<std::pair<std::string, std::string>> TransactionCorrections()
{
    std::vector<std::pair<std::string, std::string>> corrections;
    for (const TransactionRefusal& refusal : kTransactionRefusals)
        corrections.push_back(refusal.itsCorrection);
    return corrections;
}

// The casts print quantities as whole numbers, so the expected rows do not depend on how decimals
// are shown.
constexpr char kTransactions[] = "SELECT REFERENCE, TRANSACTIONTYPE, CAST(QTY AS INTEGER) FROM M_TRANSACTION"
                             " ORDER BY REFERENCE;";
constexpr char kStock[] = "SELECT CODE, CAST(ONHANDQTY AS INTEGER) FROM M_ITEM ORDER BY CODE;";

TEST_F(TransactionImportTest, TransactionsImportAndTheCorrectedErrorFileCompletes)
{
    // The returned error file text is the source of the corrected import, so the second run holds
    // the refused records and not the accepted ones.
    const std::string errors = ImportRefused(ImportFileOfTests("transactions-stock.txt"), kTransactionRefusals);
    EXPECT_EQ(Query(kTransactions), "ADJ-1-COUNTED|0|120\nADJ-2|0|40\nCNS-1|6|8\nDLV-1|4|20\n"
                                    "PRD-1|8|12\nRCV-1|2|50\n");
    // Only the adjustments move the stock of these unlinked transactions.
    EXPECT_EQ(Query(kStock), "BOLT|120\nNUT|40\n");

    WriteWholeFile(Path("transactions-corrected.txt"), Replaced(errors, TransactionCorrections()));
    const QuillonRun corrected = Import(Path("transactions-corrected.txt"));
    // On failure the program's output and the new error file are printed, which tell which record
    // was refused again.
    EXPECT_EQ(corrected.itsExitCode, 0) << corrected.itsOutput << ErrorFile("transactions-corrected");
    EXPECT_FALSE(HasErrorFile("transactions-corrected"));
    EXPECT_EQ(Query(kTransactions), "ADJ-1-COUNTED|0|120\nCNS-1|6|8\nDLV-1|4|20\nFUT-1|0|3\nNIL-1|0|6\n"
                                    "PLN-1|2|30\nPRD-1|8|12\nRCV-1|2|50\n");
    // NUT had 40 from ADJ-2. Deleting that takes it to 0, and the corrected FUT-1 and NIL-1, both
    // of type 0, add 3 and 6, which makes 9. PLN-1 has type 2 and moves nothing.
    EXPECT_EQ(Query(kStock), "BOLT|120\nNUT|9\n");
}

} // namespace
