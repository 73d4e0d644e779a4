#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QFrame>
#include <QString>

#include "nexa/imagiopicrec.h"
#include "nexa/repliocomponents.h"

class EMapScene;
class PictureExportDialogs;
class PictureQueryResultWgt;
class PictureShowView;
class PictureToolBar;
class QDownloadSetting;
class QPushButton;
class QVBoxLayout;

// The widgets of the device picture page, by their object names.
struct DevicePictureMainWgtForm
{
    QVBoxLayout* verticalLayout = nullptr;
    PictureShowView* pictureShowView = nullptr;
    PictureToolBar* pictureOperatorToolBar = nullptr;
};

// The page of the playback module that shows the pictures a device picture query found. The query answer
// becomes a numbered picture list in a slide-out result panel; the picture that becomes current is fetched
// alone into the picture cache "./TempPictures/" (never ahead) and shown fitted in the viewer; previous, next
// and the slide show walk the pictures the panel shows; checked pictures are exported to a folder the
// operator confirms.
class DevicePictureMainWgt : public QFrame, public Nexa::IQuerySubsscriber
{
    Q_OBJECT
public:
    explicit DevicePictureMainWgt(QWidget* parent = nullptr);
    ~DevicePictureMainWgt() override;

    // The module's download settings dialog; not owned.
    void SetDownloadSetting(QDownloadSetting* dialog);

    // Query component thread: a fetch of picture pictureNo ended.
    int OnDownloadPicture(int pictureNo, int success) override;

    // The cache file name of a listed picture: device, channel, "main", the fourteen-digit time and, for
    // the second and later pictures of one second, their count; characters no file name may hold become "_".
    static QString PictureFileName(const QString& deviceName, const QString& channelName,
                                   const Nexa::TalRecordTime& time, int duplicate);

    // For tests: the lists, the current picture, the canvas and the result panel; replacing the dialogs.
    const std::map<int, Nexa::PictureRecord>& Pictures() const { return m_pictures; }
    const std::map<int, OrbSdk::tagTal_NET_RECORDFILE_INFO_EX>& Downloads() const { return m_downloads; }
    const std::vector<int>& ShownPictures() const { return m_shown; }
    int CurrentPicture() const { return m_currentPicture; }
    EMapScene* Scene() const { return m_scene; }
    PictureQueryResultWgt* ResultPanel() const { return m_resultPanel; }
    QPushButton* FileListButton() const { return m_fileListButton; }
    bool IsFileListShown() const { return m_fileListShown; }
    void SetExportDialogs(std::unique_ptr<PictureExportDialogs> dialogs);

    DevicePictureMainWgtForm ui;

signals:
    void SignalShowPicture(int iPictureNo);
    void SignalDownloadPictureFailed(int iPictureNo);
    void SignalSelectAllPictureItems(bool bCheck);

public slots:
    void OnQueryPictureNotify(Nexa::QueryRecFileSet_t* pRecordFiles, bool bQueryTimeOut);
    void OnDownloadPicture(int iPictureID);
    void OnShowPicture(int iPictureID);
    void OnDownloadPictureFailed(int iPictureNo);
    void OnShowNextPicture();
    void OnShowPreviousPicture();
    void AutoFit();
    void OnFullScreen();
    void OnOpenPictureDownloadDlg();
    void OnSavePictures();
    void OnVisibleItemChange(std::vector<int> vecItem);
    void SetPictureFileListPosition();
    void OnShowOrHideFileListView();

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupUi();
    void Tick();
    // Shows the cached file of a picture, fitted; false when it is missing or no image.
    bool ShowFile(const QString& path);
    void ClearViewer();
    int ShownIndexOf(int pictureNo) const;
    void Notify(const QString& title, const QString& text);

    QPushButton* m_fileListButton = nullptr;
    bool m_fileListShown = false;
    PictureQueryResultWgt* m_resultPanel = nullptr;
    std::vector<int> m_shown;
    EMapScene* m_scene = nullptr;
    Nexa::QueryRecFileSet_t* m_lastResult = nullptr;   // the host's; read only while it is listed
    std::map<int, Nexa::PictureRecord> m_pictures;
    std::map<int, OrbSdk::tagTal_NET_RECORDFILE_INFO_EX> m_downloads;
    int m_currentPicture = -1;
    int m_timerId = 0;
    std::vector<int> m_checked;
    std::unique_ptr<PictureExportDialogs> m_exportDialogs;
};
