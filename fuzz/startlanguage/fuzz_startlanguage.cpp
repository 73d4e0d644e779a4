// Settings.ini as a start refused as a second instance reads it: only the language, to word the refusal in,
// without loading the settings. Whatever the file holds, the start takes a language number from it and
// writes nothing: the configuration folder is the running client's, and stays as it was to the byte.
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include "fuzzenv.h"
#include "lxgui/lxdir.h"
#include "startupfiles.h"

namespace {

// Every file below the folder with its bytes.
QMap<QString, QByteArray> Contents(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            contents.insert(entry.fileName() + QLatin1Char('/'), QByteArray());
            const QMap<QString, QByteArray> below = Contents(entry.filePath());
            for (auto it = below.cbegin(); it != below.cend(); ++it)
                contents.insert(entry.fileName() + QLatin1Char('/') + it.key(), it.value());
            continue;
        }
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            abort();
        contents.insert(entry.fileName(), file.readAll());
    }
    return contents;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    // A program folder without translations, so that no input leaves a translator installed.
    LXGUI::LXDir::SetCurrentPath(QDir::cleanPath(FuzzEnv::ConfigDir() + QStringLiteral("/../no-program")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnv::ClearConfig();
    FuzzEnv::WriteConfig(QStringLiteral("Settings.ini"), data, size);
    const QMap<QString, QByteArray> before = Contents(FuzzEnv::ConfigDir());
    const int language = StoredLanguage();
    QString notifierPath;
    QString languageName;
    LoadTranslatorsFor(language, notifierPath, languageName);
    if (!notifierPath.startsWith(LXGUI::LXDir::GetCurrentPath() + QStringLiteral("/Languages/LXMessageNotify_")))
        abort();
    if (Contents(FuzzEnv::ConfigDir()) != before)
        abort();
    return 0;
}
