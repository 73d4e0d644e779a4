// A person or resident list text file chosen for import, read record by record as both imports read it, with
// the Reader (a counting pass to the end or the first error, then the records again), each record written
// back as an export writes it.
#include <cstdlib>

#include <QFile>
#include <QStringList>

#include "ACS/ACSUserManager/personcsvrecord.h"
#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(FuzzEnv::WriteInput(QStringLiteral("persons.csv"), data, size));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    QStringList fields;
    PersonCsvRecord::Reader reader(&file);
    int lastRow = 0;
    while (reader.ReadFields(fields)) {
        // Rows only grow: a record is told by the row it begins on.
        if (reader.Row() <= lastRow)
            abort();
        lastRow = reader.Row();
        reader.IsText();
        PersonCsvRecord::JoinFields(fields);
    }
    reader.Error();
    return 0;
}
