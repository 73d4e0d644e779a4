#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <QObject>
#include <QString>

namespace Nexa {
class IRenderComponent;
struct RenderNotifyEvent;
typedef RenderNotifyEvent RenderNotifyInfo;
} // namespace Nexa

// What the conversion needs to know of a finished download.
struct DownloadConversionTask
{
    int nDownloadId = 0;
    QString strFilePath;   // the downloaded ".vrx"
    QString strFileName;   // for the log
    int64_t nFileSize = 0; // kilobytes
    int nFormat = 0;       // 1 AVI, 2 ASF, 32 MP4
};

// The download list as the conversion sees it: rows of its Downloading list, their bars (column 4) and
// its engine's completion steps.
class IDownloadConversionHost
{
public:
    // Resets the bar of the row for a conversion (stage 2, 0..100, value 0); false when the row has none.
    virtual bool ResetConversionBar(int row) = 0;
    // The started task of the row (its identifier in column 0); false when the row has none.
    virtual bool ConversionTaskOfRow(int row, DownloadConversionTask* task) = 0;
    // The first Downloading row of the download identifier, or -1.
    virtual int RowOfDownloadId(int downloadId) const = 0;
    // Sets the row's bar to percent (already capped at 99), when the row has a bar.
    virtual void SetConversionProgress(int row, int percent) = 0;
    // The engine's steps: the row moves to the Downloaded list, or fails and offers "Redownload".
    virtual void FinishDownload(int row) = 0;
    virtual void FailConversion(int row) = 0;
    // Shows again whichever of the two lists is visible.
    virtual void RefreshLists() = 0;

protected:
    virtual ~IDownloadConversionHost() = default;
};

// Converts finished downloads of formats 1 (AVI), 2 (ASF) and 32 (MP4): AVI and ASF through the render
// component's export, MP4 through the process-wide MP4 converter. Each conversion is filed under the
// sequence number of its route, so reports of the other route, or of conversions other windows started,
// never reach a row. Only a successful conversion deletes the downloaded ".vrx"; a failed one keeps it,
// so the row can be redownloaded or the file converted by hand. GUI thread, except RenderNotifyCallback.
class DownloadListConversion : public QObject
{
    Q_OBJECT
public:
    explicit DownloadListConversion(IDownloadConversionHost* host, QObject* parent = nullptr);
    ~DownloadListConversion() override;

    // Registers the render notify callback (this object as user value); null unregisters.
    void SetRenderComponent(Nexa::IRenderComponent* render);
    // Unregisters the callback and forgets the render conversions.
    void Release();

    void StartConvertingRecord(int row);
    // Ends the conversion of that download, if one runs (its row is going): the route stops it and removes
    // its partial output, and its end report is no longer filed. False when none was filed.
    bool CancelConversion(int downloadId);
    static QString GetFormatSuffix(int format);
    static int RenderNotifyCallback(int reserved, const Nexa::RenderNotifyInfo* record, void* user);

    // For tests: the download identifier filed under a sequence number of each route, -1 when none.
    int RenderConversionOf(int sequence) const;
    int MP4ConversionOf(int sequence) const;

signals:
    void sgnConvertFinished(int sequence, std::string strFilename, bool bSuccess);
    void sgnConvertProgress(int sequence, int progress);

public slots:
    void OnConvertingFinished(int sequence, std::string strFilename, bool bSuccess);
    void OnConvertingProgress(int sequence, int progress);
    void OnConvertingMP4Finished(int sequence, QString strFilename, int nSuccess);
    void OnConvertingMP4Progress(int sequence, int progress);

private:
    void EndConversion(std::map<int, int>& conversions, int sequence, const QString& source, bool success);

    IDownloadConversionHost* m_host;
    Nexa::IRenderComponent* m_render = nullptr;
    std::map<int, int> m_renderConversions;  // render sequence -> download identifier
    std::map<int, int> m_mp4Conversions;     // MP4 converter sequence -> download identifier
};
