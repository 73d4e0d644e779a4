#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "nexa/repliocomponents.h"
#include "wkl/dmutex.h"

class DevicePictureMainWgt;
class DeviceRecordMainWgt;
class LocalPictureMainWgt;
class LocalRecordMainWgt;
class QDownloadSetting;
class QueryRecordCtrl;

// The content of the playback tab: the query panel in a 200-pixel column on the left and the result pages
// to its right. It is the subscriber of the device record and picture searches: it keeps its own copy of
// every answer, lends it to the page that shows it and tells the panel when the answer was handled.
class PlayBackCtrlDlg : public QWidget, public Nexa::IQuerySubsscriber
{
    Q_OBJECT
public:
    // The answer code of a channel whose device reported success with only its empty-answer files.
    static constexpr int EmptyAnswer = -7302;

    explicit PlayBackCtrlDlg(QWidget* parent = nullptr);
    ~PlayBackCtrlDlg() override;

    // True while the record page's downloads run (the closing warning asks).
    bool IsDownloading() const;
    // Searches the channel's records of the current day; -1 without the query panel.
    int QueryChannelRecords(const std::string& channelId);
    // Searches the records of a saved view; -1 without the query panel.
    int QueryViewRecords(int iGroupId, int iViewId);

    // Query component thread: one answer of a device record or picture search.
    int OnQueryRecordResult(Nexa::QueryRecFileSet* set, int code, int timeOut) override;

    // The last answer, the host's own; valid on the GUI thread until the next answer was handled.
    Nexa::QueryRecFileSet* GetQueryResult();
    // The same answer, shared: whoever holds it (the record page, its tiles) keeps it after it was replaced.
    std::shared_ptr<Nexa::QueryRecFileSet> GetSharedQueryResult();
    QueryRecordCtrl* GetQueryRecordCtrl() const { return m_pQueryRecordCtrl; }
    DeviceRecordMainWgt* GetDeviceRecordWgt() const { return m_pDeviceRecordWgt; }
    DevicePictureMainWgt* GetDevicePictureWgt() const { return m_pDevicePictureWgt; }
    QDownloadSetting* GetDownloadSetting() const { return m_pDownloadSetting; }
    LocalPictureMainWgt* GetLocalPictureWgt() const { return m_pLocalPictureWgt; }
    LocalRecordMainWgt* GetLocalRecordWgt() const { return m_pLocalRecordWgt; }
    int GetSource() const { return m_iSource; }
    int GetQueryType() const { return m_iQueryType; }

    // The set's channels taken over into a set of the host's own (the component's set keeps none), with the
    // empty-answer rule applied to each channel; freed with delete. Nothing after nowSecs is kept: a file
    // that starts later is left out, one that runs on past it ends there.
    static Nexa::QueryRecFileSet* TakeAnswer(Nexa::QueryRecFileSet* set,
                                             qint64 nowSecs = std::numeric_limits<qint64>::max());
    // The present, in seconds since 1970, that answers are cut at; the workstation's clock when not set.
    void SetClock(std::function<qint64()> nowSecs);

signals:
    void SignalQueryRecordNotify();
    void SignalQueryPictureNotify(Nexa::QueryRecFileSet_t* pRecordFiles, bool bQueryTimeOut);
    void SignalQueryOver();

public slots:
    void OnChangeQueryType(int iType);
    void OnChangeSource(int iSource);
    void OnDropEvent();
    void OnVisibleItemChange(std::vector<int> vecItem, int iPlaybackSource, int iQueryType);
    void OnLocalPictureSelectChange(int iPictureNo);
    void OnCheckDeviceTree(bool bChecked);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    // GUI thread, after the answer that replaced them was handled.
    void FreeReplacedAnswers();
    // GUI thread: lends the newest answer to the record page and has it handled.
    void HandOverRecordAnswer();

private:
    void SwitchPage();
    void PlaceChildren();

    wkl::DMutex m_mutex;
    std::function<qint64()> m_nowSecs;
    std::shared_ptr<Nexa::QueryRecFileSet> m_pRecordFiles;
    // Copies replaced by a newer answer, let go on the GUI thread once the newer one was handled.
    std::vector<std::shared_ptr<Nexa::QueryRecFileSet>> m_replaced;
    int m_iSource = 0;
    int m_iQueryType = 0;
    DeviceRecordMainWgt* m_pDeviceRecordWgt = nullptr;
    DevicePictureMainWgt* m_pDevicePictureWgt = nullptr;
    LocalPictureMainWgt* m_pLocalPictureWgt = nullptr;
    LocalRecordMainWgt* m_pLocalRecordWgt = nullptr;
    // The export settings dialog the pages share.
    QDownloadSetting* m_pDownloadSetting = nullptr;
    QueryRecordCtrl* m_pQueryRecordCtrl = nullptr;
};
