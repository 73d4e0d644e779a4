// The visit list export: the visits of a range of days, one workbook row each, read from the store a page
// at a time while the progress window moves.
#include "ACS/ACSVisitor/visitormanagerwidget.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSVisitor/outputvisitdatadlg.h"
#include "View/Common/asksavefilepath.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmessagebox.h"
#include "meridmodel/acsuserdatamanager.h"
#include "wkl/dprintlog.h"

namespace {

constexpr int kColumns = 8;
constexpr int kPageRecords = 1000;
constexpr int kProgressSteps = 20;
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

void WriteHeaderRow(Facetta::ZrExcelFunction& excel)
{
    static const char* const kHeaders[kColumns] = {
        QT_TRANSLATE_NOOP("VisitorManagerWidget", "Name"),
        QT_TRANSLATE_NOOP("VisitorManagerWidget", "Phone"),
        QT_TRANSLATE_NOOP("VisitorManagerWidget", "Interviewee"),
        QT_TRANSLATE_NOOP("VisitorManagerWidget", "Interviewee Department"),
        QT_TRANSLATE_NOOP("VisitorManagerWidget", "Certificate NO"),
        QT_TRANSLATE_NOOP("VisitorManagerWidget", "Visit time"),
        QT_TRANSLATE_NOOP("VisitorManagerWidget", "Start Invaild time"),
        QT_TRANSLATE_NOOP("VisitorManagerWidget", "End Invaild time")};
    excel.SetCellHeaderProperty();
    excel.BeginAddMemory(kColumns, 1, 1);
    for (const char* header : kHeaders)
        excel.AddCellValue(VisitorManagerWidget::tr(header));
}

} // namespace

void VisitorManagerWidget::OnOutputVisitData()
{
    OutputVisitDataDlg dialog(nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    MeridModel::_PERSON filter;
    dialog.GetTimeRange(filter.visitTime, filter.visitRangeEnd);
    filter.departmentId = 0;
    filter.personId.clear();
    filter.cardNo.clear();
    filter.searchFlag = true;

    const QString path = AskSaveFilePath(this, tr("Save as..."), tr("Visit List"),
                                         Facetta::ZrExcelFunction::GetExcelFileFilter(false));
    if (path.isEmpty())
        return;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? path : path.mid(dot);
    if (suffix == QLatin1String(".xls") || suffix == QLatin1String(".xlsx"))
        ExportExcelFile(path, filter);
}

void VisitorManagerWidget::ExportExcelFile(const QString& path, MeridModel::_PERSON filter,
                                           const VisitExportLimits& limits)
{
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    if (!store)
        return;
    std::vector<MeridModel::_PERSON> list;
    store->SetSortTypeByColumn(MeridModel::SortByVisitTimeDesc);
    const int total = store->QueryPersonInfoFromDBEx(filter, MeridModel::QueryPersonByIdNameCardCertificate, 0, list);

    Facetta::ZrExcelFunction first(nullptr);
    if (first.IsHasError()) {
        Prompt(first.GetErrorMsg(), LXGUI::LXMessageBox::Ok);
        return;
    }
    bool splitAllowed = total > limits.sheetRows && Facetta::ZrExcelFunction::CheckExcelVersion() == 1;
    if (!first.OpenExcel(path, true, Os::WholeFile::Rights::OwnerOnly)) {
        Prompt(tr("Failure to open,be sure to close file."), LXGUI::LXMessageBox::Yes);
        return;
    }
    RightManagerAnalyse* progress = m_services.rightManager;
    if (progress) {
        progress->BeginDownloadProgress(this, tr("Finish."), tr("Exportting Visit"), true);
        progress->UpdateDownloadProgress(0, 100, QString());
    }
    // The file written now; a second one takes the rows after the first file's when the split happens.
    Facetta::ZrExcelFunction second(nullptr);
    Facetta::ZrExcelFunction* excel = &first;
    // A step that failed: the operator hears of it, not of a success.
    QString failure;
    WriteHeaderRow(first);
    if (!first.EndAddMemoryAndSave())
        failure = tr("Export failed!");

    const int last = total / kPageRecords + (total % kPageRecords == 0 ? 1 : 0);
    const int step = total / kProgressSteps;
    int progressCount = 1;
    int rows = 0;
    // Many visits name the same interviewee: each is looked up once per export, not once per row.
    QHash<QString, QPair<QString, QString>> interviewees;
    excel->SetCellContextProperty();
    excel->BeginAddMemory(kColumns, 2, 1);
    for (int page = 0; page <= last && failure.isEmpty(); ++page) {
        QCoreApplication::processEvents();
        list.clear();
        store->QueryPersonInfoFromDBEx(filter, MeridModel::QueryPersonByIdNameCardCertificate, page, list);
        QCoreApplication::processEvents();
        if (progressCount == 1 && progress)
            progress->UpdateDownloadProgress(5, 100, QString());
        for (const MeridModel::_PERSON& visitor : list) {
            auto known = interviewees.constFind(visitor.interviewee);
            if (known == interviewees.constEnd()) {
                QString name;
                QString department;
                store->GetIntervieweeInfo(visitor.interviewee, name, department);
                known = interviewees.insert(visitor.interviewee, qMakePair(name, department));
            }
            const QString& intervieweeName = known->first;
            const QString& intervieweeDepartment = known->second;
            excel->AddNoAutoTranCellValue(visitor.name);
            excel->AddNoAutoTranCellValue(visitor.phone);
            excel->AddNoAutoTranCellValue(intervieweeName);
            excel->AddNoAutoTranCellValue(intervieweeDepartment);
            excel->AddNoAutoTranCellValue(visitor.certificateNo);
            excel->AddNoAutoTranCellValue(visitor.visitTime.toString(QLatin1String(kTimeFormat)));
            excel->AddNoAutoTranCellValue(visitor.validFrom.toString(QLatin1String(kTimeFormat)));
            excel->AddNoAutoTranCellValue(visitor.validTo.toString(QLatin1String(kTimeFormat)));
            ++rows;
            if (!splitAllowed || rows < limits.firstFileRows)
                continue;
            splitAllowed = false;
            if (!first.EndAddMemoryAndSave() || !first.SaveExcel()) {
                failure = tr("Export failed!");
                break;
            }
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            const QString secondPath = path.left(slash + 1) + QLatin1String("1_") + path.mid(slash + 1);
            if (!second.OpenExcel(secondPath, true, Os::WholeFile::Rights::OwnerOnly)) {
                WKL_LOG(2, "ExportClientlogToExcel:: write xls file's head fail");
                failure = tr("Failure to open,be sure to close file.") + QLatin1Char('\n') + secondPath;
                break;
            }
            excel = &second;
            WriteHeaderRow(second);
            if (!second.EndAddMemoryAndSave()) {
                failure = tr("Export failed!");
                break;
            }
            second.SetCellContextProperty();
            second.BeginAddMemory(kColumns, 2, 1);
        }
        if (progressCount * step < rows) {
            ++progressCount;
            if (progressCount < kProgressSteps && progress)
                progress->UpdateDownloadProgress(progressCount * 5, 100, QString());
        }
    }
    if (failure.isEmpty() && (!excel->EndAddMemoryAndSave() || !excel->SaveExcel()))
        failure = tr("Export failed!");
    if (!failure.isEmpty()) {
        // What was not written whole is dropped; a first file already complete stays.
        first.CloseExcel();
        second.CloseExcel();
    }
    if (progress)
        progress->EndDownloadProgress(QString());
    Prompt(failure.isEmpty() ? tr("It's successful to export.") : failure, LXGUI::LXMessageBox::Yes);
}
