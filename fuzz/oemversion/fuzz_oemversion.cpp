// OEMVersion.ini as the client's start and exit read it: the product's settings file it names heads the list
// of protected configuration files, which the start restores from their backup copies and the exit backs up
// and keeps to the owner. Whatever the file names, every file of the list lies inside the configuration
// folder, and nothing outside it is touched.
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "fuzzenv.h"
#include "qtalclientapp.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

bool Inside(const QString& path, const QString& folder)
{
    const QString relative = QDir(folder).relativeFilePath(QDir::cleanPath(path));
    return !relative.isEmpty() && relative != QLatin1String(".") && !QDir::isAbsolutePath(relative)
           && relative != QLatin1String("..") && !relative.startsWith(QLatin1String("../"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnv::WriteConfig(QStringLiteral("OEMVersion.ini"), data, size);
    // A file beside the configuration folder, and a copy of it, as another program keeps them.
    const QString config = FuzzEnv::ConfigDir();
    const QString beside = QDir::cleanPath(config + QStringLiteral("/../Product.ini"));
    const QString besidePaths[] = {beside, beside + QStringLiteral(".bak")};
    const QByteArray besideBytes[] = {"[Other]\nKey=1\n", "[Other]\nKey=2\n"};
    for (int i = 0; i < 2; ++i) {
        QFile file(besidePaths[i]);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(besideBytes[i]) != besideBytes[i].size())
            abort();
    }
    QFile(beside + QStringLiteral(".bak")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    QTalClientApp& app = TalClientApp();
    QStringList files;
    app.GetConfigFileList(files);
    if (files.isEmpty())
        abort();
    for (const QString& path : files) {
        if (!Inside(path, config))
            abort();
    }
    // The start's restore and the exit's backup and owner rights, over that list.
    app.RestoreConfigFiles();
    app.BackupConfigFiles();
    app.KeepSecretFilesToOwner();
    for (int i = 0; i < 2; ++i) {
        QFile file(besidePaths[i]);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != besideBytes[i])
            abort();
    }
    if (!(QFileInfo(beside + QStringLiteral(".bak")).permissions() & QFile::ReadGroup))
        abort();
    FuzzEnv::ClearConfig();
    return 0;
}
