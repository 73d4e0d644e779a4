// Export of the checked local recordings into the download folder, through the local export dialog.
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "PlayBackCtrl/DeviceRecordAndPicture/playbackexportfunc.h"
#include "PlayBackCtrl/DownLoad/localexportprocessdlg.h"
#include "PlayBackCtrl/DownLoad/qdownloadsetting.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecordmainwgt.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/qdlgskin.h"
#include "lxgui/lxmessagebox.h"
#include "qtalclientapp.h"

namespace {
// The operation-log type of an exported recording: "Download Record".
const int kDownloadRecordLog = 9;

// The recording's file name with the suffix of the export format in place of its own.
QString ExportName(const QString& fileName, int format)
{
    QString suffix = GetRecordFileSuffix(format);
    if (suffix.isEmpty())
        suffix = QStringLiteral(".mp4");
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot >= 0 ? fileName.left(dot) : fileName) + suffix;
}

int ScreenNumberOf(QWidget* widget)
{
    return std::max(0, int(QGuiApplication::screens().indexOf(widget->window()->screen())));
}
} // namespace

void LocalRecordMainWgt::EnsureExportDlg()
{
    if (m_pExportDlg != nullptr)
        return;
    m_pExportDlg = new LocalExportProcessDlg(this);
    m_pExportDlg->hide();
}

void LocalRecordMainWgt::OnShowLocalExportDlg()
{
    EnsureExportDlg();
    m_pExportDlg->show();
}

void LocalRecordMainWgt::OnExportRecords()
{
    std::map<int, Nexa::LocalRecordInfo_t> chosen;
    for (const int key : m_checkedKeys) {
        const auto it = m_recordList.find(key);
        if (it != m_recordList.end())
            chosen[key] = it->second;
    }
    if (chosen.empty()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please select one file!"),
                                             LXGUI::LXMessageBox::Ok);
        return;
    }
    if (m_pDownloadSetting == nullptr || ExecDialogOnScreen(m_pDownloadSetting, ScreenNumberOf(this)) != 1)
        return;
    QString folder;
    int format = 0;
    bool withPlayer = false;
    int freeSpaceMB = 0;
    m_pDownloadSetting->GetSetting(folder, format, withPlayer, freeSpaceMB);
    if (withPlayer && !CopyExportPlayer(folder))
        LXGUI::LXMessageBox::ShowInformation(parentWidget(), tr("Prompt"), tr("Export Korvane player failed !"),
                                             LXGUI::LXMessageBox::Ok);

    emit SignalCancleAllCheckedLocalRecordItems();
    m_checkedKeys.clear();

    std::map<QString, Nexa::LocalRecordInfo_t> targets;
    int64_t totalBytes = 0;
    for (const auto& entry : chosen) {
        totalBytes += entry.second.nFileSize;
        const QString name = ExportName(QString::fromUtf8(entry.second.szFileName), format);
        const QString target = folder + name;
        if (QFileInfo::exists(target)) {
            TalClientApp().AddNotification(tr("Prompt"), tr("The file : %1 has been exported!").arg(name), 1);
            continue;
        }
        targets[target] = entry.second;
    }
    if (targets.empty())
        return;
    // What was chosen counts, also the recordings already in the folder.
    if (totalBytes / 0x100000 > freeSpaceMB)
        TalClientApp().AddNotification(
            tr("Warning"), tr("The size of downloading record is greater than the remained disk space!"), 1);

    EnsureExportDlg();
    // A recording left out because it was exported before is not downloaded again: only those handed on are
    // logged.
    for (const auto& entry : targets) {
        qint64 deviceId = -1;
        int channel = -1;
        if (ParseChannelIdString(entry.second.szChannelId, &deviceId, &channel) == 0)
            ClientLogCtrl::GetInstance()->WriteOperateLog(kDownloadRecordLog, deviceId, channel, std::string());
    }
    m_pExportDlg->AddExportRecords(folder, targets, format);
}
