// A person or resident list text file chosen for import, read record by record as the import reads it.
#include <QFile>
#include <QStringList>
#include <QTextStream>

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
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    QStringList fields;
    while (PersonCsvRecord::ReadFields(stream, fields))
        PersonCsvRecord::JoinFields(fields);
    return 0;
}
