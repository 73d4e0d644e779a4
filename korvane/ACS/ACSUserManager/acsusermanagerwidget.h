#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <QString>
#include <QWidget>

#include "ACS/ACSMainControl/acsservices.h"
#include "meridmodel/acsperson.h"

namespace MeridModel {
class KeyAllocator;
}
class QListSortFilterProxyModel;
class QStandardItemModel;
class QTimer;
class ACSUserManagerWidgetForm;
class ACSUserDlg;
class ACSMassSendCardDlg;
class ACSMassEditWidget;
class ACSSetCardTypeDlg;
class TableListOperateBtn;
namespace Facetta {
class CDisplayQRcodeDlg;
}
namespace LXGUI {
class LXTableView;
}

// The persons page of the access-control module: the department tree beside a paged table of the persons
// of the chosen department. The page holds no persons itself: the store keeps the current result of the
// last query and hands it over a page at a time, the page decides which result is current and which page
// is shown.
class ACSUserManagerWidget : public QWidget
{
    Q_OBJECT
public:
    // Table columns.
    enum Column {
        ColCheck = 0,
        ColPersonId,
        ColName,
        ColCardNo,
        ColCardType,
        ColDepartment,
        ColFingerprints,
        ColOperation,
        ColCount
    };
    // Header sections carry true under this role for the paged table view.
    static constexpr int kHeaderFlagRole = Qt::UserRole + 111;
    // The store refuses new persons from this many on.
    static constexpr int kMaxPersons = 20000;
    // The store reads a result from its database in blocks of this many persons.
    static constexpr int kQueryBlockSize = 1000;

    explicit ACSUserManagerWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~ACSUserManagerWidget() override;

    // The first call wires the page and loads the departments; later calls return at once.
    void Init();
    // Reopens the current department at page 1 (search text and sort stay).
    void RefreshPersonList();
    // Re-runs the current query and completes the current page after rows left it.
    void RefillCurrentPage();
    static QString GetCardTypeName(int cardType);
    // The person codes of the checked rows, in row order; true when there is one.
    bool GetCheckedPersonCodes(std::vector<unsigned long>& codes) const;
    // Rebuilds the rows from one page of persons; selectPersonCode's row becomes current (0: none).
    void FillPersonRows(const std::vector<MeridModel::_PERSON>& persons, unsigned long selectPersonCode);
    void UpdateCurrentRow(const MeridModel::_PERSON& person);
    void UpdateTotalPage();
    static QString GetDepartmentName(const MeridModel::_DepartmentnodeInfo& department);
    // Whether the department is the current one or lies below it.
    bool IsInCurrentDepartment(const MeridModel::_DepartmentnodeInfo& department) const;
    void UpdateSortIndicator();
    bool GetCutOffTime(QDateTime& cutOff) const;
    // Re-runs the current query, naming the block of the current page.
    void ReloadQueryBlock();
    // The block of a result that holds that page (from 1) at that page size.
    static int QueryBlockOfPage(int page, int pageSize);

    unsigned long GetCurrentDepartmentId() const { return m_uCurDepID; }
    QString GetSearchText() const { return m_strSearchText; }
    int GetSortColumn() const { return m_iSortColumn; }
    int GetSortOrder() const { return m_iSortOrder; }
    bool IsHighSearchOpen() const { return m_bHighSearchOpen; }
    ACSUserManagerWidgetForm* Form() const { return m_pUi; }
    QStandardItemModel* ItemModel() const { return m_pItemModel; }

    // --- person changes ---
    // The person dialog's save: oldPersonCode is the code loaded for editing, 0 when adding. True once the
    // store holds the person; false, after telling the operator why, when nothing was stored.
    bool SavePerson(unsigned long oldPersonCode, MeridModel::_PERSON person);
    void MassEditPersons(const MeridModel::_DepartmentnodeInfo& department, QDateTime validFrom,
                         QDateTime validUntil, bool changeValidity);
    // The validity alone, for the checked persons, each in its own department.
    void MassEditValidity(QDateTime validFrom, QDateTime validUntil);
    // Person code -> card text issued by the mass-send-card dialog.
    void UpdateIssuedCards(std::map<unsigned long, QString> issuedCards);
    // 0 ID card, 1 IC card, 2 CPU card, 3 China ID card; text: the CPU card password, flag: the SAM index.
    // The button shows the type, the store keeps it (the password scrambled), the card issuer works in it.
    void ApplyCardIssuerType(int type, QString text, int flag);

    // --- row actions ---
    // The person of the row whose button was pressed (that row becomes current), 0 when none; row out.
    unsigned long GetClickedPersonCode(int& row, bool senderIsCell);
    // The QR text of a card: UTC stamp, "120", the cipher's check and the cipher, joined by "&&".
    QString BuildQRCodeText(const QString& card) const;
    Facetta::CDisplayQRcodeDlg* GetQRCodeDialog() const { return m_pQRCodeDlg; }

    // --- import ---
    // A text file of the export's layout; reports through the import errors only.
    void ImportCSVFile(const QString& path);
    // Copies a row's picture into PersonPic and names it in the record; may add an import error.
    void ImportPersonPicture(const QString& importFolder, const QString& cell, MeridModel::_PERSON& person);
    // Copies a file unless the target exists already (an existing file is never replaced); a failed copy
    // is logged. The export copies its photos with it too.
    void CopyFileW(const QString& source, const QString& target);
    // The progress window at step x 5 of 100.
    void SetProgressStep(int step);
    void AddImportError(const QString& text);
    void ClearImportErrors();
    // The outcome of the last import: the first five errors, one a line, and their number; empty: none.
    QString GetImportErrorSummary() const;

    // --- export ---
    void ExportExcelFile(const QString& path);
    void ExportCSVFile(const QString& path);
    void ExportPersonPicture(const MeridModel::_PERSON& person, const QString& folder);
    // The person codes of the rows the table holds.
    void GetListedPersonCodes(QList<int>& codes) const;

public slots:
    void OnAutoSendCard();
    void OnManualSendCard();
    void OnClickEdit();
    void OnClickSetCardType();
    void OnClickClearListSeartchBtn();
    void OnTableViewHeaderClicked(int iCloumn);
    void OnPerPage(int nCount);
    void OnPage(int nPage);
    void OnSelectAllRows(int iColumn, bool bIsSelAll);
    void OnClickDepTreeItem(ulong uDepID);
    void OnSlotUpdateDep(MeridModel::Department_NodeInfo_t stuOldDep, MeridModel::Department_NodeInfo_t stuNewDep);
    void OnSetCardIDOk();
    void OnRefreshPersonByExceptionDown();
    void OnRefreshPerson(QObject* pUserObject);
    void OnUpdatePersonSize(ulong iPersonSize);
    void OnRowDoubleClicked(int iRow);
    void OnClickHighSearchBtn();
    void OnClickQueryBtn();

    // --- person changes (slots) ---
    void OnClickDelete();

    // --- row actions (slots) ---
    void OnBtnClickListEdit();
    void OnBtnClickListDelete();
    void OnBtnClickListLabelBtn(int iBtnType);
    void OnBtnClickListQRCode();
    void OnRefreshQRCode(QString strInitValue);

    // --- import (slots) ---
    void OnClickImport();

    // --- export (slots) ---
    void OnClickExport();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // --- a store another program holds ---
    // True when the store can be read now. Otherwise the page says so over its empty table and looks again
    // now and then without waiting, until it can read the store: it then loads the departments (when it
    // could not before) and the list. The first look waits about a second for the store, a page waiting
    // already does not wait.
    bool WaitForStore();
    void RetryStore();

    void InitPersonTable();
    void InitCardTypeButton();
    void SetHighSearchImages(const QString& strip);
    // The persons of that page of the current result.
    std::vector<MeridModel::_PERSON> ReadPage(int page) const;
    QMap<qint64, MeridModel::_DepartmentnodeInfo> ReadDepartments() const;
    void AppendPersonRow(const MeridModel::_PERSON& person, const MeridModel::_DepartmentnodeInfo& department);
    void SetPersonRowTexts(int row, const MeridModel::_PERSON& person, const MeridModel::_DepartmentnodeInfo& department,
                           bool withDepartmentData);
    // The row's operation buttons: made anew for a built row, told the card's state for an updated one.
    void SetRowOperationWidget(int row, const MeridModel::_PERSON& person);
    void UpdateRowOperationWidget(int row, const MeridModel::_PERSON& person);
    void RemoveAllRows();
    // Takes the row's operation cell out of the table; it is deleted later, as one of its buttons may still
    // be in its click (a row action waits for its download with events processed).
    void DropOperationCell(int row);
    // A condition carrying the current department and the search text in every field the query reads.
    MeridModel::_PERSON SearchCondition(const QString& text, bool withCertificate, bool withCutOff) const;
    void ShowPrompt(const QString& text);
    // The person dialog, made on first use with the page as parent.
    ACSUserDlg* PersonDialog();

    ACSServices m_services;
    ACSUserManagerWidgetForm* m_pUi = nullptr;
    LXGUI::LXTableView* m_pTableView = nullptr;
    QStandardItemModel* m_pItemModel = nullptr;
    QListSortFilterProxyModel* m_pProxyModel = nullptr;
    ACSUserDlg* m_pUserDlg = nullptr;
    // The cards subsystem's dialogs, made on first use; null until then.
    ACSMassSendCardDlg* m_pMassSendCardDlg = nullptr;
    ACSMassEditWidget* m_pMassEditDlg = nullptr;
    ACSSetCardTypeDlg* m_pSetCardTypeDlg = nullptr;
    unsigned long m_uCurDepID = 0;
    QString m_strSearchText;
    int m_iSortColumn = 1;
    int m_iSortOrder = 0;
    QString m_strRawSearchText;
    bool m_bInit = false;
    bool m_bHighSearchOpen = false;
    Facetta::CDisplayQRcodeDlg* m_pQRCodeDlg = nullptr;
    // Looks again at a store that could not be read; runs only while the page waits for it.
    QTimer* m_pStoreRetry = nullptr;
    // The departments and the card type have been read from the store.
    bool m_bStoreViewsLoaded = false;

    // --- person changes (members) ---
    bool AddSavedPerson(const MeridModel::_PERSON& person);
    void SetPersonDialogVisible(bool visible);
    // Removes a table row with its operation cell (deleted later: its click may still be running).
    void RemovePersonRow(int row);
    // Stores a mass edit of one person; false when the store refused it. changed tells whether its validity
    // changed (and the controllers have to follow).
    bool StoreMassEditedPerson(unsigned long code, qint64 departmentId, bool changeValidity, const QDateTime& validFrom,
                               const QDateTime& validUntil, bool& changed);
    // Tells the operator that persons of a mass edit kept what they had.
    void ReportMassEditRefused();

    // --- row actions (members) ---
    // The page's questions: only OK goes on.
    bool ConfirmRowAction(const QString& question);
    // True when the download worked or no authority database is there to hold the persons.
    bool DownloadPersonChange(const QList<unsigned long>& codes, MeridModel::RightUserOperatorType_e type);
    int FindPersonRow(unsigned long personCode) const;
    MeridModel::_PERSON StoredPerson(unsigned long code) const;
    TableListOperateBtn* RowOperationCell(int row) const;
    void ReportRowCardLost(unsigned long code, TableListOperateBtn* sourceCell);

    // --- import (members) ---
    bool ImportExcelFile(const QString& path);
    // The cells of one row as the layouts read them; false when a department of the row was not stored.
    bool ReadFullLayoutCells(const QStringList& cells, bool workbook, MeridModel::_PERSON& person);
    void ReadFiveColumnCells(const QStringList& cells, MeridModel::_PERSON& person);
    bool ImportDepartment(const QString& path, qint64& departmentId);
    // False, with the row and the column named in the import errors, when a cell is longer than its field.
    bool CheckImportFieldLengths(const QStringList& cells, bool fiveColumns);
    // Refuses a row whose name or card number holds what the person dialog refuses there.
    bool CheckImportFieldTexts(const QStringList& cells, bool fiveColumns);
    // Pending events are processed now and then while rows are read, not for every row.
    void LetImportEventsThrough();
    // Accepts the row into the write group or adds why not; false when the person limit ends the import.
    bool CheckImportedPerson(MeridModel::_PERSON& person, bool fullLayout, bool departmentStored);
    void BeginImportRows();
    void WriteImportGroup();
    void EndImportRows(bool complete);
    void AdvanceImportProgress(int counted, int total, int& step);
    void BeginImportProgress();
    void EndImportProgress();

    QStringList m_importErrors;
    QString m_importFolder;
    // This import's persons so far: ID -> card number, and their card numbers.
    QMap<QString, QString> m_importPending;
    QSet<QString> m_importPendingCards;
    // The code the next accepted person gets, from the import's run of free codes.
    quint32 m_importCode = 0;
    std::shared_ptr<MeridModel::KeyAllocator> m_importCodes;
    QVector<MeridModel::_PERSON> m_importGroup;
    bool m_importAccepted = false;
    // The row of the file being read (the header is row 1), for the texts that name it.
    int m_importRow = 0;
    // The outcome: persons stored and rows refused; shown once rows were read at all.
    int m_importTaken = 0;
    int m_importRefused = 0;
    bool m_importRowsRead = false;
    // Persons in the store, read when a group has been written.
    int m_importStoredCount = 0;
    // Department path -> identifier, of the departments this import has looked up or made.
    QHash<QString, qint64> m_importDepartments;
    QElapsedTimer m_importEvents;
    // An import or export runs with events processed: a second click on either waits for its end.
    bool m_bFileTaskRunning = false;

    // --- card issuer (members) ---
    // The stored card-issuer type with its password read back to plain text; false when none is stored.
    bool ReadCardIssuerType(int& type, QString& password, int& samIndex) const;
    // The card-type button's tool tip and picture for that type.
    void ShowCardIssuerType(int type);

    // --- export (members) ---
    // Writes one listed person; false stops the export.
    using ExportPersonWriter = std::function<bool(const MeridModel::_PERSON&, const QString& department)>;
    // The persons of the list (all its pages) in the store's order, read page by page, with the progress window; false when a
    // writer stopped it.
    bool ExportListedPersons(const QString& caption, const ExportPersonWriter& write);
    // Person ID, shown card number, card type name and department text.
    QStringList ExportRowTexts(const MeridModel::_PERSON& person, const QString& department) const;
};
