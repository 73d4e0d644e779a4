/*
 * Holds the export window's interface, its state and the plan for a by-time download. A request is
 * filed under the task's target path while the task waits, by file or by span. Once a download
 * runs, it is tracked by an integer key instead, because rows shift as the lists change. A
 * finished download either moves straight to the Downloaded list or first goes through the
 * conversion object, which reports back through the host interface this dialog implements.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QMetaType>
#include <QModelIndex>

#include "PlayBackCtrl/DownLoad/downloadlistconversion.h"
#include "lxgui/lxdialog.h"
#include "nexa/repliodownloadtask.h"

// Forward declarations are enough because the header uses these types only through pointers; code
// that calls their members must include the full headers.
class QLabel;
class QPushButton;
class QStandardItem;
class QTimer;
class QPixmapButton;
class QDownloadingProgressBar;
class DownloadOperatorWidget;
class DownloadListOwner;

namespace LXGUI {
class LXTableView;
class LXCheckBox;
}
namespace Facetta {
class LXStandardItemModelEx;
}
namespace Nexa {
class IDownloadComponent;
class IDownloadListener;
class IRenderComponent;
}

// Lets a task pointer travel inside a QVariant, which is how a model item stores it. The macro
// must stay at global scope and come before any code that puts the type into a variant or reads it
// back.
Q_DECLARE_METATYPE(Nexa::PlayBackCtrl_DownLoad_InfoPtr)

// The segments of a by-time download, prepared by the record page from the recordings that overlap the span.
struct ClipDownloadPlan
{
    std::string strChannelId;
    std::vector<std::string> vecFileKeys;
    std::vector<int64_t> vecBeginTimes;   // seconds since 1970
    std::vector<int64_t> vecEndTimes;
    // Kept apart from the vectors, so adding an element does not change it; whoever fills the plan
    // has to set it as well. A default plan has empty vectors and a count of 0.
    int nCount = 0;
    std::vector<int> vecTypes;
};

// The "Export Progress" window of a record page: its Downloading and Downloaded lists, and the engine that
// turns queued tasks into downloads of the download component (at most MaxDownloadNum at once, one per
// channel), watches them, and moves finished ones on, through a conversion when the task's format asks for one.
class CPlayBackDownLoadlistDlg : public LXGUI::LXDialog, public IDownloadConversionHost
{
    Q_OBJECT
public:
    // Qt reserves the roles below Qt::UserRole (256), so the task takes 256, the path 257 and the
    // id 258. Two data items sharing a role in one cell would overwrite each other.
    enum { kPathRole = Qt::UserRole + 1, kIdRole = Qt::UserRole + 2, kTaskRole = Qt::UserRole };

    explicit CPlayBackDownLoadlistDlg(QWidget* parent = nullptr);
    ~CPlayBackDownLoadlistDlg() override;

    // --- what the record page calls -------------------------------------------------------------------------
    void SetComponents(Nexa::IDownloadComponent* download, Nexa::IRenderComponent* render);
    void SetOwnerPage(DownloadListOwner* owner);
    bool IsTaskQueued(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task) const;
    // No length is passed, so request must point to a complete block of the size noted at
    // m_fileRequests.
    void SetFileRequest(const char* path, const char* request);
    void SetTimeSpanRequest(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task, const ClipDownloadPlan& request);
    void AddDownloadingRow(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task, int kind);
    void AddDownloadedRow(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task);
    void AddTimeSpanTask(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task);
    int CheckTaskExists(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task);
    bool IsAutoPopup() const;
    void ShowDownloadingList();
    bool HasActiveFileTask(const QString& channelId) const;
    bool HasActiveTimeTask(const QString& channelId) const;
    void RemoveFileTasksOfChannel(const QString& channelId);
    void RemoveTimeTasksOfChannel(const QString& channelId);
    bool HasRunningDownloads();
    void UpdateExportedSize();
    void Release();

    // --- engine ---------------------------------------------------------------------------------------------
    QString StartDownloadingByFile(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task, int row);
    QString StartDownloadingByTime(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task, int row);
    bool CheckDownloadingHasNewData(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task);
    // Rows below the removed one move up: after row 1 goes, the former row 3 is row 2. A loop that
    // removes rows should run from the last to the first, or it skips the row that slides into the
    // gap.
    bool RemoveRowFromDownloadingList(int row);
    // A QModelIndex is good only until the model changes, so pass a fresh one and do not keep it
    // across a row removal.
    void FinishDownload(const QModelIndex& index);
    void FailConversion(const QModelIndex& index);
    void StopAllDownloads();
    // Finds the current row from an id that does not shift with the list. Look it up again before
    // each use instead of storing the row.
    int RowOfDownloadId(int downloadId) const override;
    int CountRunningDownloads() const;
    // With the default limit of 10, nine running downloads leave one place and ten leave none.
    bool CanStartMoreDownloads() const;
    static QString FileNameOfPath(const std::string& path);
    // Converts a finished download of a format other than the recorder's own.
    void StartConvertingRecord(const QModelIndex& index);
    static QString GetFormatSuffix(int format);

    // --- what the conversion calls --------------------------------------------------------------------------
    bool ResetConversionBar(int row) override;
    bool ConversionTaskOfRow(int row, DownloadConversionTask* task) override;
    void SetConversionProgress(int row, int percent) override;
    // Row form of the overload above, required by the host interface; a plain integer argument
    // selects this one.
    void FinishDownload(int row) override;
    void FailConversion(int row) override;
    void RefreshLists() override;

    // The clock of the stall watchdog, seconds since 1970 (tests replace it).
    void SetClock(std::function<int64_t()> clock);

    // --- for tests and the page ------------------------------------------------------------------------------
    LXGUI::LXTableView* DownloadingList() const { return m_downloadinglst; }
    LXGUI::LXTableView* DownloadedList() const { return m_downloadedlst; }
    Facetta::LXStandardItemModelEx* DownloadingModel() const { return m_downloadingModel; }
    Facetta::LXStandardItemModelEx* DownloadedModel() const { return m_downloadedModel; }
    QDownloadingProgressBar* BarOfRow(int row) const;
    DownloadOperatorWidget* OperatorOfRow(int row, bool downloaded = false) const;
    // TaskOfRow(2) reads row 2, column 0 of the Downloading list. To reach the Downloaded list,
    // give the column too: TaskOfRow(2, true) compiles, but true becomes column 1.
    Nexa::PlayBackCtrl_DownLoad_InfoPtr TaskOfRow(int row, int column = 0, bool downloaded = false) const;
    int MaxDownloadNum() const { return m_maxDownloadNum; }
    // The dialog keeps ownership, so callers must not delete the result or hold it longer than the
    // dialog lives.
    DownloadListConversion* Conversion() const { return m_conversion.get(); }

signals:
    // The event exists only while it is being delivered, so receivers need a direct connection; a
    // queued one would get a dangling pointer.
    void sgnKeyPressed(QKeyEvent* event);

public slots:
    void OnBtnPause();
    void OnBtnDownLoad();
    void OnBtnBatchPause();
    void OnBtnBatchStart();
    void OnBtnDelete();
    void OnBnClickedRadioDownloading();
    void OnBnClickedRadioDownloaded();
    void OnRequestDownloadResponse(long wParam, long lParam);
    void OnDownLoadProgressNotify(long result, long currentsize, long downloadid);
    void OnSelectAllDownloadingRows(int column, bool bChecked);
    void OnSelectAllDownloadedRows(int column, bool bChecked);
    void onDownloadingTaskCheck();
    // Taken by value, so the path stays valid even if the row that supplied it is removed while
    // the slot runs.
    void OnDeleteFile(QString strFileName);
    void OnOpenFolder(QString strFileName);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetupUi();
    // floors comes without a length, so the array must cover every column the function reads from
    // it.
    void SetupList(LXGUI::LXTableView* view, Facetta::LXStandardItemModelEx* model, const int* floors);
    void AppendRowCells(Facetta::LXStandardItemModelEx* model, const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task);
    void RenumberRows(Facetta::LXStandardItemModelEx* model) const;
    // Every row of the list checked or cleared, with the header's box beside "All".
    void CheckAllRows(Facetta::LXStandardItemModelEx* model, bool checked);
    void RemoveFailedRowOfPath(const std::string& path);
    int RowOfPath(const QString& path, bool downloaded) const;
    bool ChannelHasActiveTask(const QString& channelId, int column) const;
    void RemoveTasksOfChannel(const QString& channelId, int column);
    bool Confirm(const QString& text);
    void DeleteDownloadedFile(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task);
    void EraseFinishedTasksOfPath(const std::string& path);
    void EraseFromComponent(int downloadId);
    void ShowRowFailed(int row);
    void PauseTask(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task, int row);
    void ResumeTask(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task, int row, bool tellRefusal);
    void Notice(const QString& text);
    QString NamePrefix(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task) const;
    Nexa::IDownloadListener* Listener() const;
    QString RestartTask(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task);
    QString TakeStartedTask(const Nexa::PlayBackCtrl_DownLoad_InfoPtr& task, int row);

    // Form.
    QPushButton* m_btnDownloading = nullptr;
    QPushButton* m_btnDownloaded = nullptr;
    QPixmapButton* btnPause = nullptr;
    QPixmapButton* btnStart = nullptr;
    QPixmapButton* btnDelete = nullptr;
    LXGUI::LXTableView* m_downloadedlst = nullptr;
    LXGUI::LXTableView* m_downloadinglst = nullptr;
    QLabel* m_labelDownloaded = nullptr;
    LXGUI::LXCheckBox* chkNoPopup = nullptr;
    Facetta::LXStandardItemModelEx* m_downloadingModel = nullptr;
    Facetta::LXStandardItemModelEx* m_downloadedModel = nullptr;

    // Tasks (keys are target paths).
    std::map<std::string, Nexa::PlayBackCtrl_DownLoad_InfoPtr> m_pendingByFile;
    // A path can have one entry per map. Look up with find, because operator[] would insert a null
    // task for an unknown path.
    std::map<std::string, Nexa::PlayBackCtrl_DownLoad_InfoPtr> m_pendingByTime;
    // Binary data rather than text: build each string with an explicit length, or it ends at the
    // first zero byte.
    std::map<std::string, std::string> m_fileRequests;          // 228 bytes each
    std::map<std::string, ClipDownloadPlan> m_timeRequests;
    // This map and the two below use integer keys, not paths. Clear them together when a download
    // ends, or old values would meet a later download that gets the same number.
    std::map<int, Nexa::PlayBackCtrl_DownLoad_InfoPtr> m_started;
    std::map<int, int64_t> m_lastSize;
    std::map<int, int64_t> m_lastGrowth;

    // Engine.
    Nexa::IDownloadComponent* m_download = nullptr;
    Nexa::IRenderComponent* m_render = nullptr;
    DownloadListOwner* m_owner = nullptr;
    int m_maxDownloadNum = 10;
    QTimer* m_checkTimer = nullptr;
    // Empty until assigned; calling an empty std::function throws std::bad_function_call, so a
    // clock must be in place before the first check.
    std::function<int64_t()> m_clock;
    // Declared after the maps and the clock, so it is destroyed before them and they still exist
    // while its destructor runs.
    std::unique_ptr<DownloadListConversion> m_conversion;
    bool m_released = false;
};
