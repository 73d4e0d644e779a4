// The ini reader on any file a person or an older program may have left: every section and key reads, and a
// value written into the file reads back from it. The mend of a file that lacks keys of its backup copy
// (its first half against its second) takes any pair of texts.
#include <cstdlib>

#include "facetta/cinifile.h"
#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzEnv::WriteInput(QStringLiteral("fuzz.ini"), data, size);
    const QString section = QStringLiteral("FuzzSection");
    const QString key = QStringLiteral("FuzzKey");
    const QString value = QStringLiteral("a value, \"quoted\" = kept");
    {
        Facetta::CIniFile ini(path);
        for (const QString& name : ini.Sections()) {
            for (const QString& entry : ini.Keys(name))
                ini.ReadValue(name, entry);
        }
        ini.WriteValue(section, key, value);
    }
    const Facetta::CIniFile again(path);
    if (again.ReadValue(section, key).toString() != value)
        abort(); // the write was lost

    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QStringList added;
    const QByteArray mended = Facetta::CIniFile::WithKeysOf(bytes.left(bytes.size() / 2), bytes.mid(bytes.size() / 2), added);
    if (!mended.isEmpty() && !mended.endsWith('\n'))
        abort(); // every line the mend writes is ended
    return 0;
}
