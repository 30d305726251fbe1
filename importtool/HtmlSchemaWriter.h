// The schema as three linked HTML pages: an index of the object types, one
// table per type with its fields, and the frameset page that shows both.
#ifndef HTMLSCHEMAWRITER_H
#define HTMLSCHEMAWRITER_H

#include "MCOREstring.h"

#include <ostream>
#include <vector>

struct SchemaField;

class HtmlSchemaWriter {
public:
    // An object type and the types that hold it in a vector field, one item per such field.
    struct Entry {
        MCString itsName;
        std::vector<MCString> itsMemberOf;
    };

    void AddEntry(const MCString& prmTypeName);
    // The entry of exactly that name, or null.
    Entry* FindEntry(const MCString& prmTypeName);
    bool HasEntry(const MCString& prmTypeName) const;
    // By name in ascending byte order.
    void SortEntries();

    // Writes the index page, the main page and the frameset page into the
    // working directory, in that order; false with the page that could not be written.
    bool Write(MCString& prmFailedPage) const;

private:
    void WriteIndexPage(std::ostream& prmPage) const;
    void WriteMainPage(std::ostream& prmPage) const;
    void WriteFramesetPage(std::ostream& prmPage) const;
    void WriteTable(std::ostream& prmPage, const Entry& prmEntry) const;
    void WriteMemberOfRow(std::ostream& prmPage, const Entry& prmEntry) const;
    void WriteFieldRow(std::ostream& prmPage, const MCString& prmTypeName, const SchemaField& prmField) const;
    void WriteTypeCell(std::ostream& prmPage, const SchemaField& prmField) const;
    void WriteFlagsCell(std::ostream& prmPage, const SchemaField& prmField) const;
    // Each allowed value of the TAB-separated list followed by <BR>.
    void DisplayValueList(std::ostream& prmPage, const MCString& prmValues) const;
    // The opening tag of a link to a type's table in the main frame. A type
    // that the pages hold no table for is named without a link.
    MCString LinkTo(const MCString& prmTypeName) const;

    MCString itsIndexPageName = "schema-index.html";
    MCString itsMainPageName = "schema-main.html";
    MCString itsTargetFrame = "main_frame";
    std::vector<Entry> itsEntries;
};

// Builds the model from the library, writes the three pages into the working
// directory and reports on the console.
void GenerateHtmlSchema();

#endif
