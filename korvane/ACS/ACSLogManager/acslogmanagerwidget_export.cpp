// The access-record page's export: the records of the last search, as the table shows them, into a
// workbook the operator names. The workbook is written beside its target and takes the chosen name only
// once it is whole, so a failed export leaves no part of it under that name.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardItemModel>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "View/Common/asksavefilepath.h"
#include "View/Common/spreadsheetcelltext.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsuserdatamanager.h"
#include "wkl/dprintlog.h"

namespace {
constexpr int kExportColumns = ACSLogManagerWidget::ColOperation;
constexpr int kProgressTwentieths = 20;
// An older spreadsheet generation holds 65,536 rows a sheet: a longer export goes on in a second workbook.
constexpr int kOldGenerationRows = 65535;
constexpr int kFirstWorkbookRows = 50000;

// The header row, then the body style for the rows that follow.
bool WriteHeader(Facetta::AxExcelFunction& excel, const QStringList& titles)
{
    excel.SetCellHeaderProperty();
    excel.BeginAddMemory(kExportColumns, 1, 1);
    for (const QString& title : titles)
        excel.AddCellValue(title);
    if (!excel.EndAddMemoryAndSave())
        return false;
    excel.SetCellContextProperty();
    excel.BeginAddMemory(kExportColumns, 2, 1);
    return true;
}

QString ContinuationPath(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return path.left(path.size() - name.size()) + QLatin1String("1_") + name;
}
} // namespace

QStringList ACSLogManagerWidget::ExportCells(const AccessRecord_t& record, const QString& personNumber) const
{
    int kind = KindAlarm;
    // The workbook's cells are texts, never run: times, card numbers (leading zeros included) and names keep
    // their form as they are.
    return SpreadsheetCellText::ForWorkbookAll(RecordTexts(record, personNumber, kind));
}

void ACSLogManagerWidget::ExportRecords(const QString& file)
{
    // The last result holds the first records of a long search only: the rest is read again in one
    // query, so that records arriving meanwhile cannot shift pages and write a record twice.
    std::vector<AccessRecord_t> fetched;
    const std::vector<AccessRecord_t>* records = &m_vecLastResult;
    if (m_uDepID == 0 && size_t(m_iRecordCount) > m_vecLastResult.size()) {
        AccessRecord_t condition;
        GetQueryCondition(condition);
        condition.nQueryMode = 1;
        // The search's own records, as its count counted them.
        condition.nLastRecord = m_iQueryLastRecord;
        int count = 0;
        if (!m_services.accessControl ||
            m_services.accessControl->QueryAccessRecord(condition, &count, -1, &fetched) != 0) {
            ShowNotice(tr("Export failed!"));
            return;
        }
        records = &fetched;
    }

    Facetta::AxExcelFunction excel(nullptr);
    if (excel.IsHasError()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), excel.GetErrorMsg(), 1024);
        return;
    }
    // Who passed which door with which card is for the operator alone, wherever the file is put.
    if (!excel.OpenExcel(file, true, Os::WholeFile::Rights::OwnerOnly)) {
        ShowNotice(tr("Failure to open,be sure to close file."));
        return;
    }
    RightManagerAnalyse* progress = m_services.rightManager;
    if (progress) {
        progress->BeginDownloadProgress(this, tr("Finish."), tr("Exportting Log"), true);
        progress->UpdateDownloadProgress(0, 100, QString());
    }
    const int columns = m_pTableView->header()->count() - 1;
    QStringList titles;
    for (int column = 0; column < columns; ++column)
        titles << m_pModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    bool ok = columns == kExportColumns && WriteHeader(excel, titles);
    QCoreApplication::processEvents();
    if (progress)
        progress->UpdateDownloadProgress(5, 100, QString());

    // Both workbooks are saved at the end, so that a continuation that cannot be opened fails the export
    // before any file took its name.
    Facetta::AxExcelFunction second(nullptr);
    Facetta::AxExcelFunction* current = &excel;
    bool continuation = records->size() > size_t(kOldGenerationRows) &&
                        Facetta::AxExcelFunction::CheckExcelVersion() == Facetta::AxExcelOld;
    const size_t twentieth = std::max<size_t>(1, records->size() / kProgressTwentieths);
    int rows = 0;
    for (size_t i = 0; ok && i < records->size(); ++i) {
        const AccessRecord_t& record = (*records)[i];
        if (m_uDepID != 0 && !PersonInDepartments(record))
            continue;
        for (const QString& cell : ExportCells(record, PersonOfRecord(record).number))
            current->AddCellValue(cell);
        ++rows;
        if (continuation && rows >= kFirstWorkbookRows) {
            continuation = false;
            if (!second.OpenExcel(ContinuationPath(file), true, Os::WholeFile::Rights::OwnerOnly)
                || !WriteHeader(second, titles)) {
                WKL_LOG(2, "ExportClientlogToExcel:: write xls file's head fail");
                ok = false;
            }
            current = &second;
        }
        if (progress && (i + 1) % twentieth == 0)
            progress->UpdateDownloadProgress(std::min(95, 5 + 5 * int((i + 1) / twentieth)), 100, QString());
    }
    const bool split = current == &second;
    ok = ok && excel.EndAddMemoryAndSave() && (!split || second.EndAddMemoryAndSave());
    // The continuation goes first: when the chosen file then fails, the continuation alone is taken back
    // and a file that had the chosen name before keeps its content.
    const bool secondSaved = ok && split && second.SaveExcel();
    ok = ok && (!split || secondSaved) && excel.SaveExcel();
    if (!ok) {
        excel.CloseExcel();
        second.CloseExcel();
        if (secondSaved)
            QFile::remove(ContinuationPath(file));
    }
    if (progress)
        progress->EndDownloadProgress(QString());
    ShowNotice(ok ? tr("It's successful to operation.") : tr("Export failed!"));
}

void ACSLogManagerWidget::OnClickExport()
{
    if (m_iRecordCount < 1 || !m_pModel || !m_pTableView)
        return;
    const QString filter = Facetta::AxExcelFunction::GetExcelFileFilter(false);
    if (filter.isEmpty()) {
        ShowNotice(tr("The excel application is not found."));
        return;
    }
    QString file = AskSaveFilePath(nullptr, QCoreApplication::translate("QObject", "Save as..."), tr("ACS_Event"), filter);
    if (file.isEmpty())
        return;
    // The save dialog adds the filter's suffix to a bare name, as the operator expects of it.
    if (QFileInfo(file).suffix().isEmpty())
        file += QLatin1String(".xlsx");
    ExportRecords(file);
}
