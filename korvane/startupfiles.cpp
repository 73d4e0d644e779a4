#include "startupfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

#include "System/qsystem.h"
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
    QString code;
    switch (QSystem::GetInstance()->m_SettingsInfo.CurrentLanguage) {
    case 1:
        code = QStringLiteral("en");
        languageName = QStringLiteral("English");
        break;
    case 2:
        code = QStringLiteral("ar");
        break;
    default:
        break;
    }
    const QString pattern = QStringLiteral("%1/Languages/%2_%3.qm");
    const QString folder = LXGUI::LXDir::GetCurrentPath();
    notifierPath = pattern.arg(folder, QStringLiteral("LXMessageNotify"), code);
    for (const char* module : kTranslationModules) {
        // The application owns its translators: they are needed until it ends.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(pattern.arg(folder, QLatin1String(module), code), QString(), QString(), QString()))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

void BuildConfigFiles()
{
    const QString current = LXGUI::LXDir::GetCurrentPath();
    const QString backupFolder = current + QStringLiteral("/BackupCfgFiles/");
    const std::vector<std::string> names = Koina::GetFileNameList(backupFolder.toLocal8Bit().toStdString());
    for (const std::string& raw : names) {
        const QString name = QString::fromLocal8Bit(raw.c_str());
        const QString target = current + QLatin1Char('/') + name;
        if (QFile::exists(target))
            continue;
        const QByteArray source = (backupFolder + name).toLocal8Bit();
        if (QFile::copy(backupFolder + name, target))
            wkl::DPrintLog::instance()->Log("main", __LINE__, "BuildConfigFiles", "", 4, "File [%s] copy succeed!",
                                            source.constData());
        else
            wkl::DPrintLog::instance()->Log("main", __LINE__, "BuildConfigFiles", "", 6, "File [%s] copy failed!",
                                            source.constData());
    }
}
