/*
 * Two separate start-up jobs on files. The translator functions turn a language number into a file
 * suffix and install one translator for each module whose file loads. BuildConfigFiles walks the
 * folder of default files and fills the gaps in the program folder and, where it is a different
 * one, the configuration folder.
 */
#include "startupfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTranslator>

#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "facetta/cinifile.h"
#include "koina/getfilenamelist.h"
#include "lxgui/lxdir.h"
#include "wkl/dprintlog.h"

namespace {
const char* const kTranslationModules[] = {
    "orvessa", "qt", "confida", "lxgui", "meridcomponent", "alarmhost",
    "attendanceui", "facetta", "meridmodel", "facedetect", "targetdetect",
};

} // namespace

void LoadTranslators(QString& notifierPath, QString& languageName)
{
    LoadTranslatorsFor(QSystem::GetInstance()->m_SettingsInfo.CurrentLanguage, notifierPath, languageName);
}

int StoredLanguage()
{
    const Facetta::CIniFile settings(GetConfigFilePath(QString()) + QStringLiteral("/Settings.ini"));
    bool ok = false;
    // A missing key yields the default 1. A value that is not a number, such as "abc", clears ok
    // and also ends as 1.
    const int language = settings.ReadValue(QStringLiteral("Language"), QStringLiteral("CurrentLanguage"), 1).toInt(&ok);
    return ok ? language : 1;
}

void LoadTranslatorsFor(int language, QString& notifierPath, QString& languageName)
{
    QString code;
    switch (language) {
    case 1:
        code = QStringLiteral("en");
        languageName = QStringLiteral("English");
        break;
    case 2:
        code = QStringLiteral("ar");
        break;
    default:
        // Any other number leaves the code empty, so the file names end in an underscore, as in
        // "qt_.qm".
        break;
    }
    const QString pattern = QStringLiteral("%1/Languages/%2_%3.qm");
    const QString folder = LXGUI::LXDir::GetCurrentPath();
    // The three-argument arg() fills all markers in one pass, so a folder name that itself
    // contains "%2" is not substituted again. Only the path is composed here; whether the file
    // exists is not checked.
    notifierPath = pattern.arg(folder, QStringLiteral("LXMessageNotify"), code);
    for (const char* module : kTranslationModules) {
        // The application owns its translators: they are needed until it ends.
        auto* translator = new QTranslator(QCoreApplication::instance());
        // Qt searches the translator installed last first, so where two modules translate the same
        // text, the later one in the list wins. A module without a loadable file is skipped.
        if (translator->load(pattern.arg(folder, QLatin1String(module), code), QString(), QString(), QString()))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

namespace {
// Copies one default file to the target unless a file is there already.
void CopyDefaultFile(const QString& source, const QString& target)
{
    // QFile::copy refuses an existing target anyway; returning early keeps this normal case from
    // being logged as a failed copy.
    if (QFile::exists(target))
        return;
    const QByteArray sourceText = source.toLocal8Bit();
    if (QFile::copy(source, target))
        wkl::DPrintLog::instance()->Log("main", __LINE__, "BuildConfigFiles", "", 4, "File [%s] copy succeed!",
                                        sourceText.constData());
    else
        wkl::DPrintLog::instance()->Log("main", __LINE__, "BuildConfigFiles", "", 6, "File [%s] copy failed!",
                                        sourceText.constData());
}
} // namespace

void BuildConfigFiles()
{
    const QString current = LXGUI::LXDir::GetCurrentPath();
    const QString backupFolder = current + QStringLiteral("/BackupCfgFiles/");
    // The program reads its files from the configuration folder (WndSplit.xml, xls_head.txt, ...), which is
    // not the program folder on this platform: a new installation gets the defaults in both.
    const QString config = GetConfigDirectory();
    // mkpath has to come first, because canonicalPath is empty for a folder that does not exist.
    // Canonical paths also resolve symbolic links, so two spellings of one folder count as the
    // same and the files are copied once.
    const bool separateConfig = !config.isEmpty() && QDir().mkpath(config)
                                && QDir(config).canonicalPath() != QDir(current).canonicalPath();
    const std::vector<std::string> names = Koina::GetFileNameList(backupFolder.toLocal8Bit().toStdString());
    for (const std::string& raw : names) {
        const QString name = QString::fromLocal8Bit(raw.c_str());
        CopyDefaultFile(backupFolder + name, current + QLatin1Char('/') + name);
        if (separateConfig)
            CopyDefaultFile(backupFolder + name, config + QLatin1Char('/') + name);
    }
}
