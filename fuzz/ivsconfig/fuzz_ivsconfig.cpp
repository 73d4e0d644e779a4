// The IVS host's IVSConfig.ini as the client's language change writes it: [Language] CurrentLanguage is set
// to the client's language in the file as it is. Whatever the file holds, the language reads back as written,
// every other key keeps its value, and writing the same language again changes no byte.
#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPair>

#include "System/qsystem.h"
#include "facetta/cinifile.h"
#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

using Values = QMap<QPair<QString, QString>, QString>;

// Every key but the language, as the ini reader gives it (sections and keys without regard to case).
Values Read(const QString& path)
{
    const Facetta::CIniFile ini(path);
    Values values;
    for (const QString& section : ini.Sections()) {
        for (const QString& key : ini.Keys(section)) {
            if (section.compare(QLatin1String("Language"), Qt::CaseInsensitive) == 0
                && key.compare(QLatin1String("CurrentLanguage"), Qt::CaseInsensitive) == 0)
                continue;
            const QPair<QString, QString> name(section.toLower(), key.toLower());
            if (!values.contains(name))
                values.insert(name, ini.ReadValue(section, key).toString());
        }
    }
    return values;
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        abort();
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QDir().mkpath(FuzzEnv::ConfigDir() + QStringLiteral("/IVS/bin"));
    FuzzEnv::WriteConfig(QStringLiteral("IVS/bin/IVSConfig.ini"), data, size);
    const QString path = FuzzEnv::ConfigDir() + QStringLiteral("/IVS/bin/IVSConfig.ini");
    const Values before = Read(path);
    QSystem* system = QSystem::GetInstance();
    for (const char* language : {"zh_cn", "en"}) {
        system->m_SettingsInfo.LanguageCode = QLatin1String(language);
        system->SyncIvsLanguage();
        const int expected = QLatin1String(language) == QLatin1String("zh_cn") ? 1 : 2;
        if (Facetta::CIniFile(path).ReadValue(QStringLiteral("Language"), QStringLiteral("CurrentLanguage")).toInt()
            != expected)
            abort();
        if (Read(path) != before)
            abort();
        const QByteArray once = Bytes(path);
        system->SyncIvsLanguage();
        if (Bytes(path) != once) {
            std::fprintf(stderr, "written once:  %s\nwritten again: %s\n", once.toPercentEncoding().constData(),
                         Bytes(path).toPercentEncoding().constData());
            abort();
        }
    }
    FuzzEnv::ClearConfig();
    return 0;
}
