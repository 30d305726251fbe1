#include "QuillonRunFixture.h"
#include "SchemaDescription.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kNotConnected = "Not connected: couldn't display Type/Status values list\n";
const std::string kHtmlDone = "Generating HTML schema...done.\n\tThe file to view is schema.html\n";

enum class SchemaJob { Text, Html, Definitions };

struct SchemaJobCase {
    const char* itsName;
    std::vector<std::string> itsArguments;
    bool itsWithLogin;
    bool itsNotConnectedLine;
    SchemaJob itsJob;
};

void PrintTo(const SchemaJobCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// A date field that defaults to the current time shows the time its type was
// first described, in seconds: one moment stands for all.
std::string WithoutMoments(const std::string& prmText)
{
    return std::regex_replace(prmText, std::regex(" Default: [0-9]{9,} "), " Default: <now> ");
}

// What the job writes when it runs in the test's own process, which has no session.
std::string JobOutputWithoutSession(SchemaJob prmJob)
{
    if (prmJob == SchemaJob::Html)
        return kHtmlDone;
    ::testing::internal::CaptureStdout();
    if (prmJob == SchemaJob::Text)
        DisplaySupportedObjectsAndFields();
    else
        DisplayDefinitions();
    return ::testing::internal::GetCapturedStdout();
}

class SchemaJobTest : public QuillonRunFixture, public ::testing::WithParamInterface<SchemaJobCase> {};

// A schema job never fails on the connection: without a session it says so
// and describes what the library knows by itself; the definitions need none.
// Its lines come last (after the library's connect lines), exit code 0.
TEST_P(SchemaJobTest, WritesTheDescriptionAndExitsWithZero)
{
    const SchemaJobCase& job = GetParam();
    const QuillonRun run = RunQuillon(itsFolder, job.itsWithLogin ? WithLogin(job.itsArguments) : job.itsArguments);
    const std::string lines =
        WithoutMoments((job.itsNotConnectedLine ? kNotConnected : "") + JobOutputWithoutSession(job.itsJob));
    const std::string output = WithoutMoments(run.itsOutput);
    EXPECT_EQ(output.rfind("\n", 0), 0u) << output;
    ASSERT_GE(output.size(), lines.size()) << output;
    EXPECT_EQ(output.substr(output.size() - lines.size()), lines);
    EXPECT_EQ(run.itsOutput.find("Not connected") != std::string::npos, job.itsNotConnectedLine) << run.itsOutput;
    EXPECT_EQ(run.itsExitCode, 0);
    const bool html = job.itsJob == SchemaJob::Html;
    for (const char* page : {"schema.html", "schema-index.html", "schema-main.html"})
        EXPECT_EQ(FileExists(Path(page)), html) << page;
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, SchemaJobTest,
    ::testing::Values(SchemaJobCase{"SchemaWithoutLogin", {"/SCHEMA"}, false, true, SchemaJob::Text},
                      SchemaJobCase{"SchemaWithBadLogin", {"/schema", "/DSN:no_such_source"}, false, true,
                                    SchemaJob::Text},
                      SchemaJobCase{"HtmlWinsOverText", {"/HTMLSCHEMA", "/schema"}, false, true, SchemaJob::Html},
                      SchemaJobCase{"DefinitionWithLogin", {"/DEFINITION"}, true, false,
                                    SchemaJob::Definitions}),
    [](const ::testing::TestParamInfo<SchemaJobCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

using SchemaWithSessionTest = QuillonRunFixture;

// With a session a coded field lists the rows of its code table.
TEST_F(SchemaWithSessionTest, CodedFieldListsItsCodeTable)
{
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/schema"}));
    EXPECT_EQ(run.itsExitCode, 0);
    EXPECT_EQ(run.itsOutput.find("Not connected"), std::string::npos) << run.itsOutput;
    EXPECT_NE(run.itsOutput.find("\n\t\tITEMTYPE <INT>  Default: 0 \n"
                                 "\t\t\t0- Manufactured\n\t\t\t1- Purchased\n\t\t\t2- Manufactured or purchased\n\n"),
              std::string::npos)
        << run.itsOutput;
}

// The capacity model's types are described with their lists and what those
// hold, the setup class's gradation type with its code table.
TEST_F(SchemaWithSessionTest, CapacityTypesAreListedWithTheirLists)
{
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/schema"}));
    EXPECT_EQ(run.itsExitCode, 0);
    for (const char* line :
         {"\n\tCalendar\n", "\t\tWORKSHIFTLIST <VECTOR of WorkShift> \n", "\n\tWorkShift\n",
          "\t\tPERIODLIST <VECTOR of Period> \n", "\n\tPeriod\n", "\n\tSetupClass\n",
          "\t\tCLASSRESETLIST <VECTOR of ClassReset> \n", "\n\tClassReset\n", "\n\tSetup\n",
          "\t\tSETUPDURATIONLIST <VECTOR of SetupDuration> \n", "\n\tSetupDuration\n",
          "\t\tGRADATIONTYPE <INT>  Default: -1 \n\t\t\t0- Gradation type 0\n\t\t\t1- Gradation type 1\n"})
        EXPECT_NE(run.itsOutput.find(line), std::string::npos) << line << run.itsOutput;
}

// The organisation, the analysts, the resources with their lists and the
// models are described; both resource types list their code tables.
TEST_F(SchemaWithSessionTest, ResourceTypesAreListedWithTheirLists)
{
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/schema"}));
    EXPECT_EQ(run.itsExitCode, 0);
    const std::string typeRows = "\t\t\t0- Machine\n\t\t\t1- Employee\n\t\t\t2- Tool\n\n";
    for (const std::string& line : std::vector<std::string>{
             "\n\tArea\n", "\n\tDepartment\n", "\n\tSchAnalyst\n", "\n\tWorkCenter\n", "\n\tResource\n",
             "\t\tALLOWEDLIST <VECTOR of Allowed> \n", "\n\tAllowed\n", "\t\tDENIEDLIST <VECTOR of Denied> \n",
             "\n\tDenied\n", "\t\tDOWNTIMELIST <VECTOR of RscDownTime> \n", "\n\tRscDownTime\n",
             "\t\tDEFSETUPCLASSLIST <VECTOR of DefRscSetupClass> \n", "\n\tDefRscSetupClass\n",
             "\t\tSETUPLIST <VECTOR of RscSetup> \n", "\n\tRscSetup\n",
             "\t\tSPECIFICSETUPLIST <VECTOR of RscSpecificSetup> \n", "\n\tRscSpecificSetup\n",
             "\t\tDEFSETUPLIST <VECTOR of DefRscSetup> \n", "\n\tDefRscSetup\n",
             "\t\tMODELLIST <VECTOR of RscSequence> \n", "\n\tRscSequence\n",
             "\t\tSCHWORKTEAMLIST <VECTOR of SchWorkTeam> (READ-ONLY) \n", "\n\tRscModel\n",
             "\t\tRESOURCELIST <VECTOR of ResourceLink> \n", "\n\tResourceLink\n",
             "\t\tRSCTYPE <INT>  Default: -1 \n" + typeRows, "\t\tRSCMODELTYPE <INT>  Default: -1 \n" + typeRows})
        EXPECT_NE(run.itsOutput.find(line), std::string::npos) << line << run.itsOutput;
}

TEST_F(SchemaWithSessionTest, TeamTypesAreListedWithTheirMembersAndResponses)
{
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/schema"}));
    EXPECT_EQ(run.itsExitCode, 0);
    for (const std::string& line : std::vector<std::string>{
             "\n\tQualifiedTeam\n", "\t\tRSCMODELLIST <VECTOR of RscModelList> \n", "\n\tRscModelList\n",
             "\t\tSETUPRSPLIST <VECTOR of RscModelSetupRsp> \n", "\n\tRscModelSetupRsp\n",
             "\t\tWORKTYPE <INT>  Default: 0 \n\t\t\t0- Work type 0\n\t\t\t1- Work type 1\n\t\t\t2- Work type 2\n"})
        EXPECT_NE(run.itsOutput.find(line), std::string::npos) << line << run.itsOutput;
}

// Operations are described with their team links, tool requirements and
// default setups, a tool requirement with its members, the operation and
// delay types with their code tables.
TEST_F(SchemaWithSessionTest, OperationTypesAreListedWithTheirLists)
{
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/schema"}));
    EXPECT_EQ(run.itsExitCode, 0);
    for (const char* line :
         {"\n\tOperation\n", "\t\tQUALTEAMLIST <VECTOR of QualTeamListLink> \n", "\n\tQualTeamListLink\n",
          "\t\tTOOLREQLIST <VECTOR of ToolReq> \n", "\n\tToolReq\n", "\t\tRSCMODELLIST <VECTOR of RscModelList> \n",
          "\t\tOPRTYPE <INT>  Default: 0 \n\t\t\t0- Standard rate\n\t\t\t1- Fixed duration\n"
          "\t\t\t2- Synchronised batching\n",
          "\t\tDEFAULTSETUPSLIST <VECTOR of DefaultSetups> \n", "\n\tDefaultSetups\n",
          "\t\tDELAYTYPE <INT>  Default: 0 \n\t\t\t0- Delay type 0\n\t\t\t1- Delay type 1\n"
          "\t\t\t2- Delay type 2\n\t\t\t3- Delay type 3\n"})
        EXPECT_NE(run.itsOutput.find(line), std::string::npos) << line << run.itsOutput;
}


// A process lists its blocks, links, indivisible groups and alternative block
// groups, a block its BOM lines, setups and operation rows, a BOM line its
// alternates, each type with its own lists; a BOM line's types show their
// code tables.
TEST_F(SchemaWithSessionTest, RoutingTypesAreListedWithTheirLists)
{
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/schema"}));
    EXPECT_EQ(run.itsExitCode, 0);
    for (const char* line :
         {"\n\tProcess\n", "\t\tOPERATIONBLOCKLIST <VECTOR of OperationBlock> \n",
          "\t\tINTERNALOBLIST <VECTOR of OperationBlock> (READ-ONLY) \n", "\n\tOperationBlock\n",
          "\t\tBOMITEMLIST <VECTOR of BOMItem> \n", "\n\tBOMItem\n", "\t\tBOMALTITEMLIST <VECTOR of BOMAltItem> \n",
          "\n\tBOMAltItem\n", "\t\tOBSETUPLIST <VECTOR of OprBlkSetup> \n", "\n\tOprBlkSetup\n",
          "\t\tOBOPERATIONLIST <VECTOR of OprBlkOpr> \n", "\n\tOprBlkOpr\n",
          "\t\tOBPREDSUCCLIST <VECTOR of OprBlkSuccPred> \n", "\n\tOprBlkSuccPred\n",
          "\t\tINDIVISIBLELIST <VECTOR of IndvisOprBlk> \n", "\n\tIndvisOprBlk\n",
          "\t\tINDIVISOPERATIONBLOCKLIST <VECTOR of OperationBlock> \n", "\t\tALTBLOCKGROUPLIST <VECTOR of AltBlockGroup> \n",
          "\n\tAltBlockGroup\n", "\t\tALTBLOCKROUTELIST <VECTOR of AltBlockRoute> \n", "\n\tAltBlockRoute\n",
          "\t\tALTINDIVISOPBLOCKLIST <VECTOR of IndvisOprBlk> \n",
          "\t\tBOMITEMTYPE <INT>  Default: 0 \n\t\t\t0- Consumed\n\t\t\t1- Produced\n"
          "\t\t\t2- Consumed as a linked sub-assembly\n"})
        EXPECT_NE(run.itsOutput.find(line), std::string::npos) << line << run.itsOutput;
}

}

// Transactions, MO steps, customer-order lines and an MO's alternative steps,
// routes and groups are described; the transaction type and the alternative
// group type list their code tables.
TEST_F(SchemaWithSessionTest, InventoryTypesAreListedWithTheirTypes)
{
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/schema"}));
    EXPECT_EQ(run.itsExitCode, 0);
    for (const char* line :
         {"\n\tTransaction\n", "\n\tMOStep\n", "\t\tSCHWORKTEAMLIST <VECTOR of SchWorkTeam> (READ-ONLY) \n",
          "\n\tCOLineItem\n", "\n\tAltMOStep\n", "\n\tAltMOStepRoute\n", "\n\tAltMOStepGroup\n",
          "\t\tTRANSACTIONTYPE <INT> (MANDATORY)  Default: -1 \n\t\t\t0- Adjustment\n\t\t\t1- To receive\n"
          "\t\t\t2- Receipt\n\t\t\t3- To deliver\n\t\t\t4- Delivery\n\t\t\t5- To consume\n\t\t\t6- Consumption\n"
          "\t\t\t7- To produce\n\t\t\t8- Production\n",
          "\t\tALTMOSTYPE <INT>  Default: 0 \n\t\t\t0- Route open\n\t\t\t1- Route open, chosen\n"
          "\t\t\t2- Route fixed\n"})
        EXPECT_NE(run.itsOutput.find(line), std::string::npos) << line << run.itsOutput;
}

// An MO lists its alternative groups and routes, and its status its code
// table; an MO step its status; step links and indivisible sets of MO steps
// are described.
TEST_F(SchemaWithSessionTest, MOTypesAreListedWithTheirStatuses)
{
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/schema"}));
    EXPECT_EQ(run.itsExitCode, 0);
    for (const char* line :
         {"\n\tMO\n", "\t\tALTMOSTEPGROUPLIST <VECTOR of AltMOStepGroup> \n",
          "\t\tALTMOSTEPROUTELIST <VECTOR of AltMOStepRoute> \n",
          "\t\tMOSTATUS <INT> READ ONLY FIELD  Default: 0 \n\t\t\t0- Not started 0\n\t\t\t1- Not started 1\n"
          "\t\t\t2- Not started 2\n\t\t\t3- Not started 3\n\t\t\t4- In process 4\n\t\t\t5- In process 5\n"
          "\t\t\t6- In process 6\n\t\t\t7- In process 7\n\t\t\t8- In process 8\n\t\t\t9- Completed\n"
          "\t\t\t10- Not started 10\n",
          "\t\tMOSTEPSTATUS <INT>  Default: 0 \n\t\t\t0- Not started 0\n\t\t\t1- Not started 1\n"
          "\t\t\t2- Not started 2\n\t\t\t3- In process 3\n\t\t\t4- In process 4\n\t\t\t5- In process 5\n"
          "\t\t\t6- Completed\n\t\t\t7- Not started 7\n",
          "\n\tMOStepSuccPred\n", "\t\tMOSTEPSUCCID <LONG> (MANDATORY) ", "\n\tIndvisMOStep\n"})
        EXPECT_NE(run.itsOutput.find(line), std::string::npos) << line << run.itsOutput;
}

// Step groups list their members and their links, and their type its code
// table; a step names its group; group links and user moves are described.
TEST_F(SchemaWithSessionTest, StepGroupsTheirLinksAndUserMovesAreListed)
{
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/schema"}));
    EXPECT_EQ(run.itsExitCode, 0);
    for (const char* line :
         {"\n\tMOStepGroup\n", "\t\tMOSTEPLIST <VECTOR of MOStep> \n",
          "\t\tMOSTEPGROUPSPLIST <VECTOR of MOStepGroupSP> \n",
          "\t\tMOSTEPGROUPTYPE <INT>  Default: 0 \n\t\t\t0- Sequence\n\t\t\t1- Free\n\t\t\t2- Batch\n"
          "\t\t\t3- Fixed batch\n",
          "\t\tMOSTEPGROUPID <LONG> (FOREIGN KEY) ", "\n\tMOStepGroupSP\n", "\t\tMOSTEPGROUPPREDID <LONG> ",
          "\t\tMOSTEPGROUPSUCCID <LONG> ", "\n\tUserMOStepMove\n", "\t\tNEWDATE <DATE> (MANDATORY) "})
        EXPECT_NE(run.itsOutput.find(line), std::string::npos) << line << run.itsOutput;
}

// The listing of one type: its name's line and its fields' lines, up to the
// next type's name.
std::string TypeListing(const std::string& prmOutput, const std::string& prmType)
{
    const std::size_t start = prmOutput.find("\n\t" + prmType + "\n");
    if (start == std::string::npos)
        return "";
    std::size_t end = start + 1;
    do
        end = prmOutput.find("\n\t", end + 1);
    while (end != std::string::npos && prmOutput.compare(end, 3, "\n\t\t") == 0);
    return prmOutput.substr(start, end == std::string::npos ? end : end + 1 - start);
}

// An MO change recommendation names its MO and carries the values it
// recommends and whether it was applied; a reported work team names its
// step and lists its resources.
TEST_F(SchemaWithSessionTest, RecommendationsAndReportedTeamsAreListed)
{
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/schema"}));
    EXPECT_EQ(run.itsExitCode, 0);
    const std::string recommendation = TypeListing(run.itsOutput, "MOChangeRcm");
    for (const char* line : {"\t\tMOID <LONG> (MANDATORY) (FOREIGN KEY) Default: -1 \n",
                             "\t\tRCMQTY <DOUBLE> > 0. RcmQty or RcmDate must be changed  Default: 0.000000 \n",
                             "\t\tRCMDATE <DATE> RcmDate or RcmQty must be changed  Default: 0 \n",
                             "\t\tAPPLIED <INT>  Default: FALSE \n\t\t\t0- No\n\t\t\t1- Yes\n",
                             "\t\tDELETEDMO <STRING> (READ-ONLY) \n"})
        EXPECT_NE(recommendation.find(line), std::string::npos) << line << recommendation;
    const std::string team = TypeListing(run.itsOutput, "HstWorkTeam");
    for (const char* line : {"\t\tMOSTEPID <LONG> (MANDATORY) (FOREIGN KEY) Default: -1 \n",
                             "\t\tRESOURCELIST <VECTOR of HstResourceLink> \n",
                             "\t\tENDDATE <DATE> > StartDate (MANDATORY)  Default: 0 \n"})
        EXPECT_NE(team.find(line), std::string::npos) << line << team;
}

// Customers and their cross references, and customer orders: a header
// names its customer, lists its lines and takes its status from a value
// list; a line names its header, item and unit.
TEST_F(SchemaWithSessionTest, CustomersAndTheirOrdersAreListed)
{
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/schema"}));
    EXPECT_EQ(run.itsExitCode, 0);
    const std::string customer = TypeListing(run.itsOutput, "Customer");
    for (const char* line : {"\t\tCODE <STRING> \n", "\t\tCUSTOMERID <LONG> (IDENTITY) Default: -1 \n",
                             "\t\tNOTE <MEMO>  Default: -1 \n", "\t\tADDRESS <STRING> \n"})
        EXPECT_NE(customer.find(line), std::string::npos) << line << customer;
    const std::string crossReference = TypeListing(run.itsOutput, "CrossRefCust");
    for (const char* line :
         {"\t\tITEMID <LONG> Not found twice with the same customer (MANDATORY) (FOREIGN KEY) Default: -1 \n",
          "\t\tCUSTOMERID <LONG> (MANDATORY) (FOREIGN KEY) Default: -1 \n", "\t\tCROSSREFCODE <STRING> \n"})
        EXPECT_NE(crossReference.find(line), std::string::npos) << line << crossReference;
    constexpr char statuses[] = "\t\t\t0- Nothing delivered\n\t\t\t1- Partly delivered\n"
                                "\t\t\t2- Nothing left to deliver\n";
    const std::string header = TypeListing(run.itsOutput, "COHeader");
    for (const std::string& line : {std::string("\t\tCUSTOMERID <LONG> (FOREIGN KEY) Default: -1 \n"),
                                    std::string("\t\tLINEITEMSLIST <VECTOR of COLineItem> \n"),
                                    "\t\tCOHEADERSTATUS <INT>  Default: 0 \n" + std::string(statuses)})
        EXPECT_NE(header.find(line), std::string::npos) << line << header;
    const std::string line = TypeListing(run.itsOutput, "COLineItem");
    for (const std::string& field : {std::string("\t\tCOHEADERID <LONG> (FOREIGN KEY) Default: -1 \n"),
                                     std::string("\t\tMOID <LONG> (READ-ONLY)  Default: -1 \n"),
                                     std::string("\t\tMTO <INT>  Default: FALSE \n\t\t\t0- No\n\t\t\t1- Yes\n"),
                                     "\t\tCOLINEITEMSTATUS <INT>  Default: 0 \n" + std::string(statuses)})
        EXPECT_NE(line.find(field), std::string::npos) << field << line;
}

// Suppliers and their cross references, purchase orders and the
// recommendations made of them: a cross reference names its supplier and
// item and says whether it is the item's default; a header names its
// supplier and lists its lines; a line names its header; a recommendation
// names the line it became, a change recommendation the line it changes.
TEST_F(SchemaWithSessionTest, SuppliersTheirOrdersAndRecommendationsAreListed)
{
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/schema"}));
    EXPECT_EQ(run.itsExitCode, 0);
    const std::string statuses = "\t\t\t0- Nothing received\n\t\t\t1- Partly received\n"
                                 "\t\t\t2- Nothing left to receive\n";
    const std::vector<std::pair<const char*, std::vector<std::string>>> listings = {
        {"Supplier",
         {"\t\tSUPPLIERID <LONG> (IDENTITY) Default: -1 \n", "\t\tCODE <STRING> (MANDATORY) \n",
          "\t\tADDRESS <STRING> \n", "\t\tNOTE <MEMO>  Default: -1 \n"}},
        {"CrossRefSup",
         {"\t\tITEMID <LONG> Not found twice with the same supplier (MANDATORY) (FOREIGN KEY) Default: -1 \n",
          "\t\tSUPPLIERID <LONG> (MANDATORY) (FOREIGN KEY) Default: -1 \n", "\t\tLEADTIME <INT> >=0  Default: 0 \n",
          "\t\tDEFAULTSUPPLIER <INT>  Default: FALSE \n\t\t\t0- No\n\t\t\t1- Yes\n"}},
        {"POHeader",
         {"\t\tSUPPLIERID <LONG> (MANDATORY) (FOREIGN KEY) Default: -1 \n", "\t\tLINEITEMSLIST <VECTOR of POLineItem> \n",
          "\t\tPOHEADERSTATUS <INT>  Default: 0 \n" + statuses}},
        {"POLineItem",
         {"\t\tPOHEADERID <LONG> (MANDATORY) (FOREIGN KEY) Default: -1 \n",
          "\t\tTOTALQTY <DOUBLE> > 0 (MANDATORY)  Default: 0.000000 \n",
          "\t\tPOLINEITEMSTATUS <INT> READ ONLY FIELD  Default: 0 \n" + statuses}},
        {"PurchaseRcm",
         {"\t\tQTY <DOUBLE> > 0.0 (MANDATORY)  Default: 0.000000 \n",
          "\t\tPOLINEITEMID <LONG> (READ-ONLY) (FOREIGN KEY) Default: -1 \n",
          "\t\tAPPLIED <INT>  Default: FALSE \n\t\t\t0- No\n\t\t\t1- Yes\n"}},
        {"POChangeRcm",
         {"\t\tPOCHANGERCMID <LONG> (IDENTITY) Default: -1 \n",
          "\t\tPOLINEITEMID <LONG> (MANDATORY) (FOREIGN KEY) Default: -1 \n",
          "\t\tDELETEDPOLITEM <STRING> (READ-ONLY) \n", "\t\tRCMQTY <DOUBLE> >= 0.0  Default: 0.000000 \n",
          "\t\tAPPLIED <INT>  Default: FALSE \n\t\t\t0- No\n\t\t\t1- Yes\n"}},
    };
    for (const auto& [type, lines] : listings) {
        const std::string listing = TypeListing(run.itsOutput, type);
        for (const std::string& line : lines)
            EXPECT_NE(listing.find(line), std::string::npos) << type << ": " << line << listing;
    }
}

// The records of the scheduling engine are described: a team with its
// resources and its status, a constraint with its types, a batch with its
// teams, and the setups and levelled rows.
TEST_F(SchemaWithSessionTest, ScheduleTypesAreListedWithTheirCodeTables)
{
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/schema"}));
    EXPECT_EQ(run.itsExitCode, 0);
    for (const char* line :
         {"\n\tSchWorkTeam\n", "\t\tRESOURCELIST <VECTOR of Resource> (READ-ONLY) \n",
          "\t\tTEAMSTATUS <INT>  Default: -1 \n\t\t\t0- Team status 0\n\t\t\t1- Team status 1\n",
          "\n\tSchConstraint\n",
          "\t\tCONSTRAINTTYPE <INT>  Default: -1 \n\t\t\t1- Resource constraint 1\n",
          "\t\t\t11- Item constraint 11\n\t\t\t12- MO step constraint 12\n", "\n\tSchBatch\n",
          "\t\tSCHWORKTEAMLIST <VECTOR of SchWorkTeam> \n", "\n\tSchSetup\n", "\n\tLvlWorkTeam\n",
          "\n\tLvlConstraint\n"})
        EXPECT_NE(run.itsOutput.find(line), std::string::npos) << line << run.itsOutput;
}

// The alternative steps of an MO are linked to each other and to MO steps,
// and carry planned material of their own.
TEST_F(SchemaWithSessionTest, AlternativeLinksAndTransactionsOfAnMOAreListed)
{
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/schema"}));
    EXPECT_EQ(run.itsExitCode, 0);
    for (const char* line : {"\n\tAltMOSSuccPred\n", "\t\tALTMOSPREDID <LONG> ", "\t\tMOSTEPSUCCID <LONG> ",
                             "\n\tAltTransaction\n", "\t\tALTMOSTEPID <LONG> ", "\t\tCONSUMPTIONTYPE <INT> "})
        EXPECT_NE(run.itsOutput.find(line), std::string::npos) << line << run.itsOutput;
}
