#pragma once

#include <cstdint>
#include <vector>

#include <QStringList>
#include <QWidget>

#include "VideoTalk/videotalkpersonmanagerservices.h"
#include "meridlogic/videotalkpersonrecords.h"

class AcsStandardItemModel;
class OstTableListOperateBtn;
class QListSortFilterProxyModel;
class QModelIndex;
class Ui_VideoTalkPersonManagerDlg;
class VideoTalkAddCardDlg;
class VideoTalkDepTreeWidget;
class VideoTalkEditCardDlg;
class WaitingWidget;
namespace LXGUI {
class LXTableView;
}
namespace MeridComponent {
class TalTableView;
}

// The intercom module's resident page: the organisation tree on the left, a toolbar (issue cards, delete,
// import, export, search) above a paged table of one row per resident on the right. Row buttons edit,
// delete, report a card lost, freeze or unfreeze it; the store saves the change and downloads it to the
// door stations, and the page waits, modally, until the store reports the end of that download. All data
// come from the person store; the page makes no call on the intercom module itself.
class VideoTalkPersonManager : public QWidget
{
    Q_OBJECT
public:
    // Columns of the row model.
    enum Column {
        ColumnCheck = 0,
        ColumnDepartment,
        ColumnRoomCode,
        ColumnName,
        ColumnCardNo,
        ColumnCardType,
        ColumnOperation,
        ColumnCount
    };
    // The card operation whose download the page awaits.
    enum CardOperation { CardLoss = 0, CardFreeze = 1, CardUnfreeze = 2, CardDelete = 3 };
    // What an import or export run does.
    enum ProcessType {
        ProcessNone = 0,
        ProcessImportExcel = 1,
        ProcessImportCsv = 2,
        ProcessExportCsv = 3,
        ProcessExportExcel = 4
    };

    explicit VideoTalkPersonManager(const VideoTalkPersonManagerServices& services, QWidget* parent = nullptr);
    ~VideoTalkPersonManager() override;

    // Shows the first page of the residents the current organisation and search let through.
    void ReloadFirstPage();

    // Read-only views for the module page and tests.
    MeridComponent::TalTableView* PersonTable() const;
    VideoTalkDepTreeWidget* DepartmentTree() const;
    WaitingWidget* Waiting() const { return m_pWaiting; }
    // The row widget of a table row, null when it has none.
    OstTableListOperateBtn* RowButtons(int row) const;
    qint64 CurrentDepartment() const { return m_iCurrentDepartment; }

public slots:
    void OnAddCard();
    void OnClickDelete();
    void OnClickPersonListSeartchBtn(QString& strKeyword);
    void OnTableViewHeaderClicked(int iCloumn);
    void OnBtnClickListEdit();
    void OnBtnClickListDelete();
    void OnBtnClickListLabelBtn(int iBtnType);
    void OnPerPage();
    void OnPage(int nPage);
    // The table component's select-all box in the header of column 0.
    void OnSelectAllRows(int, bool bIsSelAll);
    void OnClickDepTreeItem(qint64 iDepID);
    void OnSlotUpdateDep(int64_t iDepartmentID, QString strName);
    void OnDownloadCardFinshedResponse(const bool bError);
    void OnUnNormalExit();
    void OnDoubleClickedTableIndex(const QModelIndex& index);

    // ---- import and export (videotalkpersonmanager_import.cpp, videotalkpersonmanager_export.cpp) ----
    void OnClickImport();
    void OnClickExport();
    void OnPersonProcessing(int iProcess);
    void OnStartProcessing();
    void OnEndProcessing();
    // ---- end of import and export ----

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    using Person = MeridLogic::VideoTalkPerson_t;

    void InitTableView();
    void InitDepartmentTree();
    void SetCurrentDepartment(qint64 id);
    int RowsPerPage() const;
    void UpdateTotalPage();
    void FillPersonTable(const std::vector<Person>& persons);
    void RemoveAllRows();
    void AddPersonRow(const Person& person);
    void UpdatePersonRow(const Person& person, int row);
    void WritePersonCells(const Person& person, int row);
    void SetRowButtons(OstTableListOperateBtn* buttons, const Person& person);
    void RefreshCurrentPage();
    void ClearSortIndicator();
    qint64 RowPersonId(int row) const;
    qint64 GetClickedPersonId(int& row, bool fromLabelButton);
    // The edit dialog for a stored resident; an accepted edit rewrites the table row.
    void EditPerson(qint64 id, int row);
    void ConnectDownloadEnd();
    void DisconnectDownloadEnd();
    void BeginWaitRowOperation(int kind, qint64 id, int row);
    void BeginWaitDownload(int kind);
    void ShowDownloadResult(bool bError);
    int Ask(const QString& text);
    void Notice(const QString& text);

    // ---- import and export (videotalkpersonmanager_import.cpp, videotalkpersonmanager_export.cpp) ----
    void RunProcess(int type);
    // Keeps the path and runs the workbook or the text-file process by its suffix.
    void RunProcessForFile(const QString& path, int excelProcess, int csvProcess);
    // Moves the panel one step once more than stepWidth * step rows are done.
    void AdvanceProgress(int stepWidth, int done);
    // One page of kBatchSize residents of the whole store, batch counted from 0.
    void ReadExportBatch(quint64 batch, std::vector<Person>& persons);
    void RunnerImportExcel();
    void RunnerImportCsv();
    void RunnerExportCsv();
    void RunnerExportExcel();
    bool CheckImportHeader(const QStringList& cells);
    bool ParseImportRow(const QStringList& cells, Person& person);
    // A row whose cell is longer than the resident dialog's field takes is refused, named in a message.
    bool CheckImportCellLengths(int row, const QStringList& cells);
    // One data row of the file (row: its place in the file, from 1): checked and, when accepted, stored;
    // a row that cannot be read as it stands (readProblem) is refused with that text.
    void ImportRow(int row, const QStringList& readCells, const QString& readProblem);
    // The closing lines of an import that reached its rows: what was taken and what was not.
    QString ImportSummary() const;
    void ShowProcessResult();
    QString GetErrorMessages() const;
    // The messages as lines of a list, at most as many as the box shows.
    QStringList ShownMessageLines() const;
    // Adds a non-empty text to the message list.
    void AddMessage(const QString& text);

    int m_iProcessType = ProcessNone;
    QString m_strFilePath;
    QStringList m_listMessages;
    bool m_bImported = false;
    int m_iProgressStep = 1;         // the step of 5 percent shown by the running import or export
    bool m_bRowsReached = false;     // the import got past the header to the rows
    int m_iTakenRows = 0;
    QList<int> m_listRefusedRows;    // rows of the file, from 1
    int m_iUnreadFromRow = 0;        // the first row an import stopped before; 0 when it read them all
    // ---- end of import and export ----

    VideoTalkPersonManagerServices m_services;
    VideoTalkPersonDataManage* m_pStore = nullptr;
    Ui_VideoTalkPersonManagerDlg* m_pUi = nullptr;
    LXGUI::LXTableView* m_pTableView = nullptr;
    AcsStandardItemModel* m_pRowModel = nullptr;
    QListSortFilterProxyModel* m_pProxyModel = nullptr;
    VideoTalkAddCardDlg* m_pAddDlg = nullptr;
    VideoTalkEditCardDlg* m_pEditDlg = nullptr;
    WaitingWidget* m_pWaiting = nullptr;
    QString m_strKeyword;
    qint64 m_iCurrentDepartment = 0;
    QStringList m_listHeaderTexts;
    int m_iSortColumn = -1;
    int m_iSortOrder = 0;            // Qt::SortOrder of the remembered sort column
    int m_iPendingRow = -1;
    qint64 m_iPendingPerson = 0;
    int m_iPendingOperation = CardDelete;
    bool m_bDownloadConnected = false;
};
