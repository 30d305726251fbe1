#include "HeadlessBrowser.h"
#include "QuillonRunFixture.h"
#include "SchemaFields.h"

#include <gtest/gtest.h>

#include <exception>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// A code-table description that would be markup if it were not escaped.
const char* const kMarkupDescription = "Bought <b>\"by weight\" & count</b>";
// How the browser serializes it when it holds it as text.
const char* const kMarkupAsText = "1- Bought &lt;b&gt;\"by weight\" &amp; count&lt;/b&gt;<br>";

std::vector<std::string> AttributeValues(const std::string& prmDom, const std::string& prmTagAndAttribute)
{
    std::vector<std::string> values;
    const std::regex pattern("<" + prmTagAndAttribute + "=\"([^\"]*)\"");
    for (auto match = std::sregex_iterator(prmDom.begin(), prmDom.end(), pattern); match != std::sregex_iterator();
         ++match)
        values.push_back((*match)[1].str());
    return values;
}

// The item type 1 described with markup characters while it lives; the seed's text afterwards.
class MarkupItemType {
public:
    explicit MarkupItemType(TestDatabase& prmDatabase) : itsDatabase(prmDatabase) { Describe(kMarkupDescription); }
    ~MarkupItemType()
    {
        try {
            Describe("Purchased");
        } catch (const std::exception& prmError) {
            ADD_FAILURE() << "the item type keeps its markup: " << prmError.what();
        }
    }
    MarkupItemType(const MarkupItemType&) = delete;
    MarkupItemType& operator=(const MarkupItemType&) = delete;

private:
    void Describe(const std::string& prmText)
    {
        itsDatabase.RunClient("UPDATE M_ITEMTYPE SET TYPEDESCRIPTION = '" + prmText +
                              "' WHERE TYPENUMBER = 1 AND TYPELANGUAGE = 'ENU';");
    }

    TestDatabase& itsDatabase;
};

class HtmlSchemaBrowserTest : public QuillonRunFixture {
protected:
    // Every link of the page names a page of the folder and an anchor of the main page.
    void ExpectLinksResolve(const std::string& prmDom, const std::set<std::string>& prmAnchors)
    {
        for (const std::string& target : AttributeValues(prmDom, "a href")) {
            const std::size_t hash = target.find('#');
            EXPECT_TRUE(FileExists(Path(target.substr(0, hash)))) << target;
            ASSERT_NE(hash, std::string::npos) << target;
            EXPECT_EQ(prmAnchors.count(target.substr(hash + 1)), 1u) << target;
        }
    }

};

// The pages as a browser builds them from the files the tool wrote with a
// session: the frames load, every link finds its anchor, and a description
// from the database that holds markup characters shows as text.
TEST_F(HtmlSchemaBrowserTest, LinksFindTheirAnchorsAndDatabaseTextStaysText)
{
    const std::string chromium = FindChromium();
    if (chromium.empty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    const MarkupItemType markup(Database());
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"/HTMLSCHEMA"}));
    ASSERT_EQ(run.itsExitCode, 0) << run.itsOutput;
    EXPECT_EQ(run.itsOutput.find("Not connected"), std::string::npos) << run.itsOutput;

    const std::vector<std::string> doms = DumpDoms(
        chromium, {Path("schema.html"), Path("schema-index.html"), Path("schema-main.html")},
        itsFolder);
    const std::string& frameset = doms[0];
    const std::string& index = doms[1];
    const std::string& main = doms[2];
    ASSERT_FALSE(frameset.empty() || index.empty() || main.empty()) << "a browser failed";

    const std::vector<std::string> frames = AttributeValues(frameset, "frame src");
    EXPECT_EQ(frames, (std::vector<std::string>{"schema-index.html", "schema-main.html"}));
    for (const std::string& frame : frames)
        EXPECT_TRUE(FileExists(Path(frame))) << frame;
    EXPECT_NE(frameset.find("<frame src=\"schema-main.html\" name=\"main_frame\">"), std::string::npos) << frameset;

    const std::vector<std::string> anchorList = AttributeValues(main, "a name");
    const std::set<std::string> anchors(anchorList.begin(), anchorList.end());
    EXPECT_EQ(anchorList.size(), anchors.size()) << "one anchor per type";
    EXPECT_EQ(anchors.size(), SchemaTypeNames().size());
    EXPECT_EQ(AttributeValues(index, "a href").size(), anchors.size()) << index;
    ExpectLinksResolve(index, anchors);
    ExpectLinksResolve(main, anchors);
    EXPECT_EQ(std::regex_replace(index, std::regex("<a href=\"[^\"]*\" target=\"main_frame\">"), "").find(" target="),
              std::string::npos)
        << "every link opens in the main frame";

    EXPECT_NE(main.find(kMarkupAsText), std::string::npos) << main;
}

}
