#include "PlayBackCtrl/DownLoad/downloadlistconversion.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <QFile>

#include "PlayBackCtrl/DeviceRecordAndPicture/playbackexportfunc.h"
#include "PlayBackCtrl/DownLoad/pathsuffix.h"
#include "PlayBackCtrl/DownLoad/qplaybackconvertor.h"
#include "nexa/lumarender.h"
#include "wkl/dprintlog.h"

namespace {
const int kMp4Format = 32;
} // namespace

DownloadListConversion::DownloadListConversion(IDownloadConversionHost* host, QObject* parent)
    : QObject(parent), m_host(host)
{
    qRegisterMetaType<std::string>("std::string");
    connect(this, &DownloadListConversion::sgnConvertFinished, this, &DownloadListConversion::OnConvertingFinished);
    connect(this, &DownloadListConversion::sgnConvertProgress, this, &DownloadListConversion::OnConvertingProgress);
    QPlaybackMP4Convert* mp4 = QPlaybackMP4Convert::GetInstance();
    connect(mp4, &QPlaybackMP4Convert::sgnConvertingResult, this, &DownloadListConversion::OnConvertingMP4Finished);
    connect(mp4, &QPlaybackMP4Convert::sgnConvertingProgress, this, &DownloadListConversion::OnConvertingMP4Progress);
}

DownloadListConversion::~DownloadListConversion()
{
    Release();
}

void DownloadListConversion::SetRenderComponent(Nexa::IRenderComponent* render)
{
    if (m_render == render)
        return;
    if (m_render)
        m_render->UnregisterNotify(&DownloadListConversion::RenderNotifyCallback, this);
    m_render = render;
    if (m_render)
        m_render->RegisterNotify(&DownloadListConversion::RenderNotifyCallback, this);
}

void DownloadListConversion::Release()
{
    SetRenderComponent(nullptr);
    m_renderConversions.clear();
}

QString DownloadListConversion::GetFormatSuffix(int format)
{
    switch (format) {
    case 0: return QStringLiteral(".vrx");
    case 1: return QStringLiteral(".avi");
    case 2: return QStringLiteral(".asf");
    case kMp4Format: return QStringLiteral(".mp4");
    default: return QString();
    }
}

int DownloadListConversion::RenderNotifyCallback(int, const Nexa::RenderNotifyInfo* record, void* user)
{
    if (!record || !user)
        return -1;
    auto* self = static_cast<DownloadListConversion*>(user);
    if (record->nClass == Nexa::RENDER_CLASS_END && record->nKind == Nexa::RENDER_NOTIFY_EXPORT_END)
        emit self->sgnConvertFinished(record->nSequence, record->strFileName, record->nResult == 0);
    else if (record->nClass == Nexa::RENDER_CLASS_STATE && record->nKind == Nexa::RENDER_NOTIFY_EXPORT_PROGRESS)
        emit self->sgnConvertProgress(record->nValue1, record->nValue2);
    return 0;
}

void DownloadListConversion::StartConvertingRecord(int row)
{
    if (!m_host->ResetConversionBar(row))
        return;
    DownloadConversionTask task;
    if (!m_host->ConversionTaskOfRow(row, &task))
        return;
    const QString& source = task.strFilePath;
    int sequence = -1;
    std::map<int, int>* conversions = nullptr;
    if (task.nFormat < kMp4Format) {
        const QString target = PlayBackCtrl::ReplaceFileSuffix(source, GetRecordFileSuffix(task.nFormat));
        if (m_render)
            sequence = m_render->ExportFile(source.toLocal8Bit().constData(), target.toLocal8Bit().constData(),
                                            task.nFileSize * 1000, task.nFormat);
        conversions = &m_renderConversions;
    } else {
        WKL_INFO("Convert file[%s] to formate of MP4", task.strFileName.toLocal8Bit().constData());
        sequence = QPlaybackMP4Convert::GetInstance()->AddVRXFile(source, QString());
        conversions = &m_mp4Conversions;
    }
    // A conversion refused at once never reports: the row fails now and keeps its download.
    if (sequence < 0) {
        m_host->FailConversion(row);
        m_host->RefreshLists();
        return;
    }
    (*conversions)[sequence] = task.nDownloadId;
}

bool DownloadListConversion::CancelConversion(int downloadId)
{
    // Unfiled before the route is told: a cancelled file may be reported at once, from inside the call.
    const auto unfile = [downloadId](std::map<int, int>& conversions) {
        std::vector<int> sequences;
        for (auto it = conversions.begin(); it != conversions.end();) {
            if (it->second == downloadId) {
                sequences.push_back(it->first);
                it = conversions.erase(it);
            } else {
                ++it;
            }
        }
        return sequences;
    };
    const std::vector<int> render = unfile(m_renderConversions);
    const std::vector<int> mp4 = unfile(m_mp4Conversions);
    for (int sequence : render) {
        if (m_render)
            m_render->CancelExport(sequence);
    }
    for (int sequence : mp4)
        QPlaybackMP4Convert::GetInstance()->CancelFile(sequence);
    return !render.empty() || !mp4.empty();
}

void DownloadListConversion::OnConvertingProgress(int sequence, int progress)
{
    const auto it = m_renderConversions.find(sequence);
    if (it == m_renderConversions.end()) {
        WKL_LOG(2, "%s error, cannot find ID by seq:%d \n", "CPlayBackDownLoadlistDlg::OnConvertingProgress",
                sequence);
        return;
    }
    const int row = m_host->RowOfDownloadId(it->second);
    if (row >= 0)
        m_host->SetConversionProgress(row, std::min(progress, 99));
}

void DownloadListConversion::OnConvertingMP4Progress(int sequence, int progress)
{
    const auto it = m_mp4Conversions.find(sequence);
    if (it == m_mp4Conversions.end())
        return;
    const int row = m_host->RowOfDownloadId(it->second);
    if (row >= 0)
        m_host->SetConversionProgress(row, std::min(progress, 99));
}

void DownloadListConversion::OnConvertingFinished(int sequence, std::string strFilename, bool bSuccess)
{
    EndConversion(m_renderConversions, sequence, QString::fromLocal8Bit(strFilename.c_str()), bSuccess);
}

void DownloadListConversion::OnConvertingMP4Finished(int sequence, QString strFilename, int nSuccess)
{
    EndConversion(m_mp4Conversions, sequence, strFilename, nSuccess > 0);
}

void DownloadListConversion::EndConversion(std::map<int, int>& conversions, int sequence, const QString& source,
                                           bool success)
{
    const auto it = conversions.find(sequence);
    if (it == conversions.end())
        return;
    const int downloadId = it->second;
    // Unfiled at its end, so a later conversion elsewhere that gets this number again never reaches the row.
    conversions.erase(it);
    const int row = m_host->RowOfDownloadId(downloadId);
    if (row < 0)
        return;
    if (success) {
        m_host->FinishDownload(row);
        if (!QFile::remove(source))
            WKL_LOG(2, "remove file error : %d", errno);
    } else {
        m_host->FailConversion(row);
    }
    m_host->RefreshLists();
}

int DownloadListConversion::RenderConversionOf(int sequence) const
{
    const auto it = m_renderConversions.find(sequence);
    return it == m_renderConversions.end() ? -1 : it->second;
}

int DownloadListConversion::MP4ConversionOf(int sequence) const
{
    const auto it = m_mp4Conversions.find(sequence);
    return it == m_mp4Conversions.end() ? -1 : it->second;
}
