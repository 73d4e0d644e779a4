// The stay-time page's export: the current result as a PDF text or a workbook.
#include "FormView/FlowStatistics/passengerstatisticsform.h"

#include "FormView/FlowStatistics/channeldisplayname.h"
#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/reportexport.h"
#include "FormView/FlowStatistics/reportlines.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "FormView/FlowStatistics/reporttable.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmessagebox.h"
#include "wkl/dprintlog.h"

namespace {
// Width of the sheet: the title is merged across these columns and both cell blocks are opened
// with it, so a new column must be counted here and added to the headings and the rows alike.
const int kColumns = 5;

// The figures of the current query that both formats write.
struct StayFigures
{
    // The three lists run in parallel: entry i of each belongs to the same time bucket.
    QList<QDateTime> times;
    QList<int> beyond;
    QList<int> within;
    QString names;
    int granularity = 0;

    // The shortest list sets the number of rows, which keeps every at(i) in the export loops in
    // range: 24 times, 24 beyond and 20 within give 20 rows, and one empty list gives none.
    int Buckets() const { return qMin(times.size(), qMin(beyond.size(), within.size())); }
};

StayFigures ReadFigures(const FlowStatisticsQuery* query, MeridLogic::IDeviceManager* devices)
{
    StayFigures figures;
    // Without a query the figures stay empty and Buckets() is 0, so the exports write no data
    // rows.
    if (!query)
        return figures;
    figures.times = query->GetTimeList();
    figures.beyond = query->GetStayOverList();
    figures.within = query->GetStayUnderList();
    figures.names = GetChannelDisplayNames(devices, query->GetSucceedChannels(), QStringLiteral("; "), nullptr);
    figures.granularity = GetGranularity(query->GetStartTime(), query->GetEndTime());
    return figures;
}
} // namespace

void PassengerStatisticsForm::Export()
{
    ReportExport::Run(
        this, tr("Passenger Statistics"), [this](const QString& path) { return ExportInfoPdf(path); },
        [this](const QString& path) { return ExportInfoExcel(path); });
}

bool PassengerStatisticsForm::ExportInfoPdf(const QString& strPath)
{
    QString text =
        tr("Passenger Statistics") + ReportExport::TimeStamp(QDateTime::currentDateTime()) + QLatin1String("\n\n");
    const StayFigures figures = ReadFigures(m_pCurQuery, m_pDevices);
    const QString stay = QString::number(m_nStayTime) + QLatin1Char('s');
    // One block per bucket, numbered from 1; the names are the same in each because they belong to
    // the whole query.
    for (int i = 0; i < figures.Buckets(); ++i) {
        text += ReportExport::Separator() + QLatin1Char('\n');
        text += ReportExport::Line(tr("No."), QString::number(i + 1));
        text += ReportExport::Line(tr("Time"), PointText(figures.times.at(i), figures.granularity));
        text += ReportExport::Line(tr("Name"), figures.names);
        text += ReportExport::Line(tr("Man Numbers Beyond Stay Time >= ") + stay,
                                   QString::number(figures.beyond.at(i)));
        text += ReportExport::Line(tr("Man Numbers Within Stay Time < ") + stay,
                                   QString::number(figures.within.at(i)));
        text += QLatin1Char('\n');
    }
    return ReportExport::WritePdfText(strPath, text, font(), logicalDpiY());
}

// Puts the title in row 1, the headings in row 2 and the figures from row 3 on. False means the
// workbook was not saved.
bool PassengerStatisticsForm::ExportInfoExcel(const QString& strPath)
{
    Facetta::ZrExcelFunction excel(nullptr);
    if (excel.IsHasError()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), excel.GetErrorMsg(), 0x400);
        return false;
    }
    // Unlike the error above, a failed open is only logged here; the caller learns of it from the
    // result.
    if (!excel.OpenExcel(strPath, true)) {
        wkl::DPrintLog::instance()->Log("FormView/FlowStatistics/PassengerStatisticsForm", __LINE__,
                                        "PassengerStatisticsForm::ExportInfoExcel", "", 2,
                                        "ExportInfoExcel:: fail to open xls file");
        return false;
    }
    bool ok = true;
    excel.SetExcelTitleProperty();
    // The call stands left of "&& ok" so that it runs even after an earlier step failed, while ok,
    // once false, stays false.
    ok = excel.SetMergeCellValue(1, 1, 1, kColumns,
                                 tr("Passengers Statistics") + ReportExport::TimeStamp(QDateTime::currentDateTime()))
         && ok;

    const QString stay = QString::number(m_nStayTime) + QLatin1Char('s');
    excel.SetCellHeaderProperty();
    // The values carry no cell address, so their number and order must match kColumns and the rows
    // added below.
    excel.BeginAddMemory(kColumns, 2, 1);
    excel.AddCellValue(tr("Num"));
    excel.AddCellValue(tr("Time"));
    excel.AddCellValue(tr("Name"));
    excel.AddCellValue(tr("Man Numbers Beyond Stay Time >= ") + stay);
    excel.AddCellValue(tr("Man Numbers Within Stay Time < ") + stay);
    ok = excel.EndAddMemoryAndSave() && ok;

    const StayFigures figures = ReadFigures(m_pCurQuery, m_pDevices);
    // Ends each data cell's text with a line break: the count 7 becomes "7\n".
    const QString line = QStringLiteral("%1\n");
    excel.SetCellContextProperty();
    excel.BeginAddMemory(kColumns, 3, 1);
    for (int i = 0; i < figures.Buckets(); ++i) {
        excel.AddCellValue(line.arg(i + 1));
        excel.AddCellValue(line.arg(PointText(figures.times.at(i), figures.granularity)));
        excel.AddCellValue(line.arg(figures.names));
        excel.AddCellValue(line.arg(figures.beyond.at(i)));
        excel.AddCellValue(line.arg(figures.within.at(i)));
    }
    ok = excel.EndAddMemoryAndSave() && ok;
    // One failed step is enough to give the workbook up: it is closed without SaveExcel.
    if (!ok) {
        excel.CloseExcel();
        return false;
    }
    return excel.SaveExcel();
}
