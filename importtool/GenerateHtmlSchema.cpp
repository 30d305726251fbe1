#include "HtmlSchemaWriter.h"

#include "SchemaFields.h"
#include "orvane.h"

#include <iostream>

namespace {

// Every type, and for each the types that hold it in a vector field, in the
// order the types are examined; element types that are not listed are left out.
void BuildModel(HtmlSchemaWriter& prmWriter)
{
    const std::vector<MCString> typeNames = SchemaTypeNames();
    for (const MCString& typeName : typeNames)
        prmWriter.AddEntry(typeName);
    for (const MCString& typeName : typeNames) {
        for (const SchemaField& field : SchemaFieldsOf(typeName)) {
            if (field.itsType != BR_APITYPE_VECTOR || field.itsElementType.Len() == 0)
                continue;
            if (HtmlSchemaWriter::Entry* elementP = prmWriter.FindEntry(field.itsElementType))
                elementP->itsMemberOf.push_back(typeName);
        }
    }
    prmWriter.SortEntries();
}

}

void GenerateHtmlSchema()
{
    HtmlSchemaWriter writer;
    BuildModel(writer);
    std::cout << "Generating HTML schema..." << std::flush;
    MCString failedPage;
    if (writer.Write(failedPage)) {
        std::cout << "done." << std::endl;
        std::cout << "\tThe file to view is schema.html" << std::endl;
    } else {
        std::cout << "failed: cannot write " << failedPage << std::endl;
    }
}
