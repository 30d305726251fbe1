/*
 * Renders a list of object types as an index page, a page of tables and a frameset page. The
 * caller fills the list with AddEntry, adds owners through FindEntry, sorts it and then calls
 * Write. Only type names and owners are kept here; the fields are fetched from SchemaFieldsOf as
 * each table is written. Links and tables both take their anchors from AnchorOf, which is what
 * makes them meet.
 */
#include "HtmlSchemaWriter.h"

#include "HtmlText.h"
#include "MCOREdebug.h"
#include "SchemaFields.h"
#include "orvane.h"

#include <algorithm>
#include <fstream>

namespace {

// Writes one page, created or emptied; false when it could not be written whole.
template <typename Writer>
bool WritePage(const MCString& prmName, Writer prmWrite)
{
    std::ofstream page(prmName.CStr(), std::ios::out | std::ios::trunc);
    if (!page.is_open())
        return false;
    prmWrite(page);
    // Closed before the check, because the last buffered bytes are written here and a full disk
    // may show only now.
    page.close();
    return !page.fail();
}

// Entries are looked up by their exact names.
template <typename Entries>
auto FindByName(Entries& prmEntries, const MCString& prmTypeName)
{
    // A template over the list, so that const callers get a const iterator and FindEntry gets one
    // it can hand out for changes.
    return std::find_if(prmEntries.begin(), prmEntries.end(),
                        [&](const auto& prmEntry) { return prmEntry.itsName == prmTypeName; });
}

}

void HtmlSchemaWriter::AddEntry(const MCString& prmTypeName)
{
    // A name already in the list is not looked for: a second entry of the same name would get its
    // own table, while FindEntry returns the first it meets.
    itsEntries.push_back(Entry{prmTypeName, {}});
}

HtmlSchemaWriter::Entry* HtmlSchemaWriter::FindEntry(const MCString& prmTypeName)
{
    const auto found = FindByName(itsEntries, prmTypeName);
    // Points into the vector, so it must not be kept across AddEntry or SortEntries, which can
    // move the entries. That is why the owners are added after the last entry and before the sort.
    return found != itsEntries.end() ? &*found : nullptr;
}

bool HtmlSchemaWriter::HasEntry(const MCString& prmTypeName) const
{
    return FindByName(itsEntries, prmTypeName) != itsEntries.end();
}

void HtmlSchemaWriter::SortEntries()
{
    // The index and the tables both walk this list, so one sort gives them the same order.
    std::sort(itsEntries.begin(), itsEntries.end(),
              [](const Entry& prmLeft, const Entry& prmRight) { return prmLeft.itsName < prmRight.itsName; });
}

bool HtmlSchemaWriter::Write(MCString& prmFailedPage) const
{
    // The frameset page comes last, so it is not written when a page it shows has failed. Writing
    // stops at the first failure, and the pages finished before it stay on disk.
    const std::pair<MCString, void (HtmlSchemaWriter::*)(std::ostream&) const> pages[] = {
        {itsIndexPageName, &HtmlSchemaWriter::WriteIndexPage},
        {itsMainPageName, &HtmlSchemaWriter::WriteMainPage},
        {"schema.html", &HtmlSchemaWriter::WriteFramesetPage},
    };
    for (const auto& [name, writer] : pages) {
        if (!WritePage(name, [&](std::ostream& prmPage) { (this->*writer)(prmPage); })) {
            prmFailedPage = name;
            return false;
        }
    }
    return true;
}

MCString HtmlSchemaWriter::LinkTo(const MCString& prmTypeName) const
{
    // The caller has to add the link's text and the closing tag. The target is the main page's
    // file name, a # and the type's anchor.
    return "<A HREF=\"" + itsMainPageName + "#" + AnchorOf(prmTypeName) + "\" TARGET=\"" + itsTargetFrame + "\" >";
}

void HtmlSchemaWriter::WriteIndexPage(std::ostream& prmPage) const
{
    prmPage << "<html>\n<HEAD>\n<TITLE>Objects</TITLE>\n</HEAD>\n<BODY BGCOLOR=\"#FFFFFF\">\n";
    for (const Entry& entry : itsEntries)
        prmPage << LinkTo(entry.itsName) << '\n' << HtmlEscaped(entry.itsName) << " </A><BR>\n";
    prmPage << "</BODY>\n</html>\n";
}

void HtmlSchemaWriter::WriteMainPage(std::ostream& prmPage) const
{
    prmPage << "<HTML>\n<BODY>\n";
    for (const Entry& entry : itsEntries)
        WriteTable(prmPage, entry);
    prmPage << "</BODY>\n</HTML>\n";
}

void HtmlSchemaWriter::WriteFramesetPage(std::ostream& prmPage) const
{
    // The second frame's NAME must equal the TARGET that LinkTo writes, so that a click in the
    // index changes the main frame and leaves the index standing.
    prmPage << "<HTML>\n<HEAD>\n<TITLE>Quillon Object Definitions</TITLE>\n"
            << "<BASE TARGET=\"" << itsTargetFrame << "\">\n"
            << "<FRAMESET COLS=\"200, *\">\n"
            << "<FRAME SRC=\"" << itsIndexPageName << "\" NORESIZE>\n"
            << "<FRAME SRC=\"" << itsMainPageName << "\" NAME=\"" << itsTargetFrame << "\">\n"
            << "</FRAMESET>\n</HEAD>\n<BODY BGCOLOR=\"#FFFFFF\">\n&nbsp;\n</BODY>\n</HTML>\n";
}

void HtmlSchemaWriter::WriteTable(std::ostream& prmPage, const Entry& prmEntry) const
{
    // The six headings set the column order that WriteFieldRow has to follow.
    prmPage << "&nbsp;\n<TABLE BORDER WIDTH=\"100%\" BGCOLOR=\"#FFFFFF\" >\n"
            << "<CAPTION><A NAME=\"" << AnchorOf(prmEntry.itsName) << "\"></A><B>" << HtmlEscaped(prmEntry.itsName)
            << "</B></CAPTION>\n"
            << "<TR ALIGN=CENTER BGCOLOR=\"#C0C0C0\">\n"
            << "<TD>Attributes</TD>\n<TD>Type</TD>\n<TD>Values</TD>\n<TD>Default</TD>\n<TD>Flags</TD>\n<TD>Note</TD>\n"
            << "</TR>\n";
    for (const SchemaField& field : SchemaFieldsOf(prmEntry.itsName))
        WriteFieldRow(prmPage, prmEntry.itsName, field);
    if (!prmEntry.itsMemberOf.empty())
        WriteMemberOfRow(prmPage, prmEntry);
    prmPage << "</TABLE>\n";
}

void HtmlSchemaWriter::WriteMemberOfRow(std::ostream& prmPage, const Entry& prmEntry) const
{
    // The label cell and a cell spanning 5 fill the table's six columns. A type that holds this
    // one in two vector fields is listed twice.
    prmPage << "<TR>\n<TD ALIGN=CENTER BGCOLOR=\"#C0C0C0\">\n<P>Member of</TD>\n<TD COLSPAN=\"5\">\n";
    for (const MCString& owner : prmEntry.itsMemberOf)
        prmPage << ' ' << LinkTo(owner) << '\n' << HtmlEscaped(owner) << "</A>";
    prmPage << "</TD></TR>\n";
}

void HtmlSchemaWriter::WriteFieldRow(std::ostream& prmPage, const MCString& prmTypeName,
                                     const SchemaField& prmField) const
{
    prmPage << "<TR>\n<TD>" << HtmlEscaped(prmField.itsName) << "</TD>\n";
    WriteTypeCell(prmPage, prmField);
    prmPage << "<TD>\n";
    // Cells with nothing to show get a non-breaking space, since some browsers draw no border
    // around an empty cell.
    if (prmField.Has(BR_FIELD_VALUE_LIST))
        DisplayValueList(prmPage, ValueListOf(prmTypeName, prmField.itsName));
    else
        prmPage << "&nbsp;";
    prmPage << "</TD>\n";
    // A mandatory field shows a dash even when it has a default: a default of 5 appears as 5 only
    // without the MANDATORY flag.
    const bool noDefault = prmField.Has(BR_FIELD_MANDATORY) || prmField.itsDefault.Len() == 0;
    prmPage << "<TD ALIGN=CENTER>" << (noDefault ? MCString("-") : HtmlEscaped(prmField.itsDefault)) << "</TD>";
    WriteFlagsCell(prmPage, prmField);
    prmPage << "<TD>\n"
            << (prmField.itsNote.Len() > 0 ? HtmlEscaped(prmField.itsNote) : MCString("&nbsp;")) << "</TD>\n"
            << "</TR>\n";
}

void HtmlSchemaWriter::WriteTypeCell(std::ostream& prmPage, const SchemaField& prmField) const
{
    prmPage << "<TD>" << FieldTypeName(prmField.itsType);
    // A LONG field with a foreign type names that type in brackets. HasEntry is asked first
    // because the main page has anchors just for the listed types, and a link to another would
    // lead nowhere.
    if (prmField.itsType == BR_APITYPE_LONG && prmField.itsForeignType.Len() > 0) {
        prmPage << " (";
        if (HasEntry(prmField.itsForeignType))
            prmPage << LinkTo(prmField.itsForeignType) << HtmlEscaped(prmField.itsForeignType) << "</A>";
        else
            prmPage << HtmlEscaped(prmField.itsForeignType);
        prmPage << ")<BR>\n";
    } else if (prmField.itsType == BR_APITYPE_VECTOR && prmField.itsElementType.Len() > 0) {
        prmPage << "VECTOR of ";
        if (HasEntry(prmField.itsElementType))
            prmPage << LinkTo(prmField.itsElementType) << '\n' << HtmlEscaped(prmField.itsElementType) << " </A>";
        else
            prmPage << HtmlEscaped(prmField.itsElementType);
        prmPage << "<BR>\n";
    } else if (prmField.itsType == BR_APITYPE_VECTOR) {
        // A vector whose element type is not known is shown without one.
        prmPage << "VECTOR";
    }
    prmPage << "</TD>\n";
}

void HtmlSchemaWriter::WriteFlagsCell(std::ostream& prmPage, const SchemaField& prmField) const
{
    // Not escaped, because the text holds markup of its own: escaping it would show the FONT tag
    // as text instead of red letters.
    const MCString flags = FlagsText(prmField, "(<FONT COLOR=\"#FF0000\">MANDATORY</FONT>) ");
    prmPage << "<TD>" << (flags.Len() > 0 ? flags : MCString("&nbsp;")) << "</TD>\n";
}

void HtmlSchemaWriter::DisplayValueList(std::ostream& prmPage, const MCString& prmValues) const
{
    MCTRACE("DisplayValueList");
    // The values Low and High, separated by a tab, come out on a line each. They are escaped one
    // by one, after the split, so the line breaks remain markup.
    for (const MCString& value : SplitTabList(prmValues))
        prmPage << HtmlEscaped(value) << "<BR>";
}
