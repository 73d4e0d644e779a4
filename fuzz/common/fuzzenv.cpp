/*
 * Gives the process a temporary root with two sub-folders, one for configuration and one for
 * inputs, and writes each input there. Init or InitGui comes first, since the writers expect the
 * folders to exist. Clearing spares the input folder but replaces the configuration folder, so
 * sub-folders a target made in it must be made again for the next input.
 */
#include "fuzzenv.h"

#include <cstdlib>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "facetta/vudevefun.h"

namespace FuzzEnv {

namespace {

QTemporaryDir& Root()
{
    // Made on the first call and shared by all later ones; as a static it is destroyed, and the
    // folder removed, on a normal exit.
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/korvane-fuzz-XXXXXX"));
    return root;
}

QString InputDir()
{
    return Root().path() + QStringLiteral("/input");
}

void PrepareFolders()
{
    if (!Root().isValid())
        abort();
    QDir().mkpath(ConfigDir());
    QDir().mkpath(InputDir());
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(ConfigDir()));
    qputenv("KORVANE_QUIET_LOG", "1");
    // Qt picks its platform plugin while QApplication is constructed, so the variables are set
    // before either application object exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

void Init(int* argc, char*** argv)
{
    PrepareFolders();
    // Lives as long as the process: the fuzzer ends it with exit().
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    Q_UNUSED(app);
}

void InitGui(int* argc, char*** argv)
{
    PrepareFolders();
    static QApplication* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
}

QString ConfigDir()
{
    return Root().path() + QStringLiteral("/config");
}

namespace {

QString WriteWhole(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    // A short write aborts too, so a reader never gets a truncated input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        abort();
    return path;
}

} // namespace

QString WriteInput(const QString& name, const uint8_t* data, size_t size)
{
    return WriteWhole(InputDir() + QLatin1Char('/') + name, data, size);
}

QString WriteConfig(const QString& name, const uint8_t* data, size_t size)
{
    return WriteWhole(ConfigDir() + QLatin1Char('/') + name, data, size);
}

void WriteConfigAndCopy(const QString& name, const QByteArrayList& pieces)
{
    const QString files[] = {name, Facetta::VudeveFun::BackupPathOf(name)};
    // One piece writes the store alone, two write the store and its backup, and further pieces are
    // ignored.
    for (int i = 0; i < pieces.size() && i < 2; ++i)
        WriteConfig(files[i], reinterpret_cast<const uint8_t*>(pieces.at(i).constData()), size_t(pieces.at(i).size()));
}

void ClearConfig()
{
    const QFileInfoList entries = QDir(Root().path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        if (entry.absoluteFilePath() == QDir(InputDir()).absolutePath())
            continue;
        // A link to a folder is removed as a link, so nothing outside the root is deleted through
        // it.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
    QDir().mkpath(ConfigDir());
}

} // namespace FuzzEnv
