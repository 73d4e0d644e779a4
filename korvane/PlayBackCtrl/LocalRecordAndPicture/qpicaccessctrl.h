#pragma once

#include <string>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include "View/Common/qdlgskin.h"
#include "nexa/imagiopicrec.h"
#include "nexa/lumarender.h"
#include "wkl/dmutex.h"

class QComboBox;
class QKeyEvent;
class QResizeEvent;
class QLabel;
class QSkinCombox;
class QTextEditEx;
class PixmapButtonEx;
class PicAccessForRecord;

namespace Nexa {
class IClientInitComponent;
class IPicAccessComponent;
class IRenderComponent;
}

// Where a snapshot comes from, handed in by the video pages: five 8-bit texts.
struct CaptureSourceInfo_t
{
    std::string strText0;       // leading text; passed on unchanged
    std::string strDeviceId;    // device identifier as decimal text (empty reads as 0)
    std::string strDeviceName;  // UTF-8
    std::string strChannelId;   // "<device id>$1$0$<channel>"
    std::string strChannelName; // UTF-8
};

Q_DECLARE_METATYPE(std::vector<Nexa::PicCaptureInfo_t>)

// The application's one snapshot controller, shared by every page that shows video. A snapshot is taken
// either by the picture-access component (a picture of the render port) or, for dewarped and split pictures,
// from the render component's frame of the window as shown; it is named after device, channel, stream and
// time, written into the capture folder of the settings, entered in the local picture store and announced
// by a desktop notification. It also starts continuous captures and hands their results to registered
// listeners. The widget is the "Capture Picture" form; the controller fills it and saves by itself, so the
// form's reason and remark go into every picture record. Outside components call it on their own threads:
// those calls only copy and emit; everything else runs on the GUI thread.
class QPicAccessCtrl : public QDlgSkin, public Nexa::IPicAccessListener
{
    Q_OBJECT
public:
    explicit QPicAccessCtrl(QWidget* parent = nullptr);
    ~QPicAccessCtrl() override;

    // Both: 0, or -1 for null (the old value stays).
    int SetClientInitComponent(Nexa::IClientInitComponent* component);
    int SetPicAccessComponent(Nexa::IPicAccessComponent* component);
    Nexa::IClientInitComponent* ClientInitComponent() const { return m_clientInit; }
    Nexa::IPicAccessComponent* PicAccessComponent() const { return m_picAccess; }

    // One picture of the port. Render snapshot: the window's picture as shown (1, -1 without render
    // component); otherwise the picture component's capture (its result, -1 without it).
    int CapturePicture(const CaptureSourceInfo_t& source, int port, int format, int streamFlag, bool useGivenTime,
                       const QDateTime& time, bool renderSnapshot);
    // The picture component's continuous-capture handle (0 or more), -1 on failure.
    int ContinueCapture(const CaptureSourceInfo_t& source, int port, int format, int streamFlag);
    // The picture that goes with a local recording (PicAccessForRecord::CapturePicForRecord; a format other
    // than 1 or 2 is taken as 0); -5 without the record picture part.
    int CapturePicForRecord(int port, const QString& channelId, int streamType, int format, const QString& filePath,
                            bool folderPerDevice);
    // Its SignalCaptureResult tells the outcome of each request.
    PicAccessForRecord* GetPicAccessForRecord() const { return m_picForRecord; }
    // n more snapshots of the channel are expected in quick succession: they are stored without filling the form.
    void AddQuickSnapCount(const QString& channelId, int n);
    void AddExpectedCaptures(const QString& channelId, int n) { AddQuickSnapCount(channelId, n); }
    int GetQuickSnapCount(const QString& channelId) const { return m_quickSnapCounts.value(channelId, 0); }

    // Receivers of continuous-capture results, called on the GUI thread in registration order. 0; -1 for null.
    int AddMultiCaptureListener(Nexa::IPicAccessListener* listener);
    int RemoveMultiCaptureListener(Nexa::IPicAccessListener* listener);
    int AddListener(Nexa::IPicAccessListener* listener) { return AddMultiCaptureListener(listener); }
    int RemoveListener(Nexa::IPicAccessListener* listener) { return RemoveMultiCaptureListener(listener); }

    // The file of the last stored snapshot.
    QString LastPicturePath() const { return m_fullPath; }
    // "%1_%2_%3_%4_@%5" of the held source at the time (without extension).
    QString BuildCaptureFileName(const QDateTime& time) const;
    // The capture folder of the settings.
    static QString CaptureFolder();

    // --- Nexa::IPicAccessListener (the component's threads) ---
    int OnCaptureResult(int requestId, const Nexa::PicCaptureResult_t* result) override;
    int OnMultiCaptureResult(int requestId, int failed, const std::vector<Nexa::PicCaptureInfo_t>& pictures) override;
    int OnPictureNotify(int requestId, int kind) override;

    // --- the form ---
    // Fills the form from the held snapshot and saves it; -1 when it stops early.
    int FillCaptureDialog();

signals:
    void sgnCaptureResult(void* pCapInfo);
    void sgnMultiCaptureResult(int nIndex, int res, std::vector<Nexa::PicCaptureInfo_t> vecCapInfo);
    void sgnVisibleDec(int nPort, char* pBuf, long size, long width, long height, int YUVtype);
    void sgnKeyPressed(QKeyEvent* event);

public slots:
    void DealCaptureResult(void* pCapInfo);
    void DealMultiCaptureResult(int nIndex, int res, std::vector<Nexa::PicCaptureInfo_t> vecCapInfo);
    void OnSnapPicture(int nPort, char* pBuf, long size, long width, long height, int YUVtype);
    void OnbtnClickedSave(bool bClicked = true);
    void OnbtnClickedCancle();
    void OnTextChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct HeldResult
    {
        int nFirst = 1;
        int nFormat = 1;
        QByteArray bytes;
    };

    static int OnRenderNotify(int reserved, const Nexa::RenderNotifyEvent* event, void* user);
    void KeepSource(const CaptureSourceInfo_t& source, int streamFlag, bool useGivenTime, const QDateTime& time);
    void HandleCaptureResult(const HeldResult& result);
    bool HoldsPicture() const;
    // The name (with extension) a new snapshot takes in the folder: none replaces another.
    static QString FreeFileName(const QString& folder, const QString& base, const QString& extension);
    int SavePictureFile();
    int SavePictureRecord();
    void ResetCapture();
    QString TempSnapshotPath() const;
    void BuildForm();
    void SetElided(QLabel* label, const QString& text);

    Nexa::IPicAccessComponent* m_picAccess = nullptr;
    Nexa::IClientInitComponent* m_clientInit = nullptr;
    Nexa::IRenderComponent* m_render = nullptr;
    QList<Nexa::IPicAccessListener*> m_listeners;
    wkl::DMutex m_listenerLock;

    HeldResult m_held;
    QDateTime m_captureTime;
    QString m_operator;
    QString m_fullPath;
    QString m_channelId;
    QString m_deviceIdText;
    QString m_deviceName;
    QString m_channelName;
    QString m_text0;
    int m_streamFlag = 1;
    bool m_useGivenTime = false;
    QDateTime m_givenTime;
    bool m_renderSnapshot = false;
    QDateTime m_lastRenderSave;
    QMap<QString, int> m_quickSnapCounts;
    PicAccessForRecord* m_picForRecord = nullptr;

    QLabel* m_lblBk = nullptr;
    QLabel* m_stcPicDisplay = nullptr;
    QLabel* m_editDevName = nullptr;
    QLabel* m_editChnName = nullptr;
    QLabel* m_editCaptureDate = nullptr;
    QLabel* m_editCaptureTime = nullptr;
    QLabel* m_editPictureSize = nullptr;
    QSkinCombox* m_comboReason = nullptr;
    QLabel* m_editOperatorName = nullptr;
    QTextEditEx* m_editCaptureRemark = nullptr;
    PixmapButtonEx* m_btnSave = nullptr;
    PixmapButtonEx* m_btnCancel = nullptr;
    PixmapButtonEx* m_btnClose = nullptr;
};
