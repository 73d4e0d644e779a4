#pragma once

#include <map>
#include <string>

#include <QString>

#include "lxgui/lxdialog.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"

class QCheckBox;
class QLabel;
class QPixmapButton;
class QPlaybackMP4Convert;
class QPushButton;
class PictureCopyThread;
class QDownloadingProgressBar;
namespace Facetta {
class LXStandardItemModelEx;
}
namespace LXGUI {
class LXTableView;
class LXCheckBox;
} // namespace LXGUI
namespace Nexa {
class IRenderComponent;
struct RenderNotifyEvent;
typedef RenderNotifyEvent RenderNotifyInfo;
} // namespace Nexa

// "Export Progress" for material already on the local disk: local recordings exported one at a time into a
// folder (the recorder's format, AVI and ASF through the render component, MP4 through the process-wide
// MP4 converter), and device pictures copied into a folder by the dialog's copy thread. Each running export
// is filed with its route and number, so reports of the other route or of other windows never move it.
class LocalExportProcessDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    enum Route { RouteRender, RouteMP4 };

    explicit LocalExportProcessDlg(QWidget* parent = nullptr);
    // Unregisters the render callback, and stops and frees the copy thread.
    ~LocalExportProcessDlg() override;

    // 1 records (the default), 0 pictures.
    void SetExportMode(int mode);
    void AddExportRecords(const QString& folder, const std::map<QString, Nexa::LocalRecordInfo_t>& records,
                          int format);
    void AddExportPictures(const QString& folder, const std::map<int, Nexa::PictureFileInfo_t>& pictures);

    static int RenderNotifyCallback(int reserved, const Nexa::RenderNotifyInfo* record, void* user);

    // For tests: the running export (false when none), the pending counts, the copy thread and the tables.
    bool RunningExport(Route* route, int* sequence, QString* key) const;
    int PendingRecordCount() const { return int(m_pendingRecords.size()); }
    int PendingPictureCount() const { return int(m_pendingPictures.size()); }
    PictureCopyThread* CopyThread() const { return m_copyThread; }
    LXGUI::LXTableView* recordDownloadingTableView = nullptr;
    LXGUI::LXTableView* recordDownloadedTableView = nullptr;
    LXGUI::LXTableView* pictureExportingTable = nullptr;
    LXGUI::LXTableView* pictureExportedTable = nullptr;

signals:
    void SignalConvertFinished(int sequence, std::string fileName, long result);
    void SignalConvertProgress(int sequence, int percent);
    // The copy thread was stopped and started again with a new set of jobs.
    void SignalCopyJobsHandedOver(int jobCount);

public slots:
    void OnConvertingFinished(int sequence, std::string fileName, long result);
    void OnConvertingProgress(int sequence, int percent);
    void OnConvertingMP4Finished(int sequence, QString fileName, int result);
    void OnConvertingMP4Progress(int sequence, int percent);
    void OnDeleteFile(QString key, bool bShowTip = true);
    void OnOpenFolder(QString filePath);
    void OnDeleteFiles();
    void OnOperPictureFailed(int id, QString path);
    void OnOperPictureSuccess(int id, QString path);
    void OnDownloadingBtnClicked();
    void OnDownloadedBtnClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Running
    {
        bool active = false;
        Route route = RouteRender;
        int sequence = 0;
        QString key;
    };

    void SetupUi();
    void SetupTable(LXGUI::LXTableView* view, Facetta::LXStandardItemModelEx* model, const QStringList& headers,
                    const QList<int>& widths);
    void AutoPopup();
    void StartNextExport();
    void EndExport(Route route, int sequence, const QString& fileName, int result);
    void FailRecordRow(int row, const QString& key, int result);
    void MoveRecordToExported(int row);
    void MovePictureToExported(int row);
    int RowOfKey(Facetta::LXStandardItemModelEx* model, int column, const QString& key) const;
    int RowOfPicture(int id) const;
    void Renumber(Facetta::LXStandardItemModelEx* model, int from);
    QDownloadingProgressBar* RecordBar(int row) const;
    int RunningRow(const QString& key) const;
    void NewOperator(LXGUI::LXTableView* view, const QModelIndex& index, const QString& file);
    void ShowTables(bool inProgress);
    void StopCopyThread();
    void StartCopyThread();

    int m_mode = 1;
    std::map<QString, Nexa::LocalRecordInfo_t> m_pendingRecords;
    Running m_running;
    // The operation widget of the row being deleted: its own delete button, or the walk over the checked rows.
    QWidget* m_deletingOperator = nullptr;
    std::map<int, Nexa::PictureFileInfo_t> m_pendingPictures;
    PictureCopyThread* m_copyThread = nullptr;
    QPlaybackMP4Convert* m_mp4 = nullptr;
    Nexa::IRenderComponent* m_render = nullptr;

    Facetta::LXStandardItemModelEx* m_recordDownloadingModel = nullptr;
    Facetta::LXStandardItemModelEx* m_recordDownloadedModel = nullptr;
    Facetta::LXStandardItemModelEx* m_pictureExportingModel = nullptr;
    Facetta::LXStandardItemModelEx* m_pictureExportedModel = nullptr;
    QPushButton* btnDownloading = nullptr;
    QPushButton* btnDownloaded = nullptr;
    QPixmapButton* btnDownloadingDelete = nullptr;
    LXGUI::LXCheckBox* cbxNotAutoPopup = nullptr;
};
