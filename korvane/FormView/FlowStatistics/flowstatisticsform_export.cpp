// The flow page's export: the current result as a PDF text or a workbook.
#include "FormView/FlowStatistics/flowstatisticsform.h"

#include "FormView/FlowStatistics/channeldisplayname.h"
#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/reportexport.h"
#include "FormView/FlowStatistics/reportlines.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "FormView/FlowStatistics/reporttable.h"
#include "facetta/lxstandarditemmodelex.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmessagebox.h"
#include "wkl/dprintlog.h"

namespace {
// Cells per row. The title is merged over this many, and the heading, total and bucket rows each
// add exactly six, so a new column means changing all of them.
const int kColumns = 6;

// The figures of the current query that both formats write.
struct FlowFigures
{
    QList<QDateTime> times;
    QList<int> enter;
    QList<int> exit;
    QList<int> live;
    QString names;
    int granularity = 0;

    // The number of rows that can be read from the three lists without running past an end: 24
    // times, 24 enter and 23 exit counts give 23. live is not part of the minimum, so the loops
    // rely on LiveCounts returning a value for each enter and exit pair.
    int Buckets() const { return qMin(times.size(), qMin(enter.size(), exit.size())); }
};

FlowFigures ReadFigures(const FlowStatisticsQuery* query, MeridLogic::IDeviceManager* devices)
{
    FlowFigures figures;
    // With no query the lists stay empty and Buckets() is 0: the PDF then holds just its title,
    // the workbook its title and headings.
    if (!query)
        return figures;
    figures.times = query->GetTimeList();
    figures.enter = query->GetEnterList();
    figures.exit = query->GetExitList();
    figures.live = LiveCounts(figures.enter, figures.exit);
    // Joined once, as the counts are for all the channels together and each row carries the same
    // names. The status is not asked for; channels not found are simply left out of the text.
    figures.names = GetChannelDisplayNames(devices, query->GetSucceedChannels(), QStringLiteral("; "), nullptr);
    figures.granularity = GetGranularity(query->GetStartTime(), query->GetEndTime());
    return figures;
}
} // namespace

void FlowStatisticsForm::Export()
{
    // Each writer returns whether its file was written. The lambdas hold a plain pointer to the
    // page, so they may run only while it exists.
    ReportExport::Run(
        this, tr("Flow Statistics"), [this](const QString& path) { return ExportInfoPdf(path); },
        [this](const QString& path) { return ExportInfoExcel(path); });
}

bool FlowStatisticsForm::ExportInfoPdf(const QString& strPath)
{
    QString text =
        tr("Flow Statistics") + ReportExport::TimeStamp(QDateTime::currentDateTime()) + QLatin1String("\n\n");
    const FlowFigures figures = ReadFigures(m_pCurQuery, m_pDevices);
    const int buckets = figures.Buckets();
    if (buckets > 0) {
        text += ReportExport::Separator() + QLatin1Char('\n');
        text += tr("Total") + QLatin1String(": \n");
        text += ReportExport::Line(tr("Enter"), QString::number(m_nEnterTotal));
        text += ReportExport::Line(tr("Exit"), QString::number(m_nExitTotal));
        // Held at 0 when more people left than entered: 40 in and 45 out give 0, not -5.
        text += ReportExport::Line(tr("Live"), QString::number(qMax(0, m_nEnterTotal - m_nExitTotal)));
        text += QLatin1Char('\n');
    }
    // Each bucket becomes a block of its own, numbered from 1.
    for (int i = 0; i < buckets; ++i) {
        text += ReportExport::Separator() + QLatin1Char('\n');
        text += ReportExport::Line(tr("No."), QString::number(i + 1));
        text += ReportExport::Line(tr("Time"), PointText(figures.times.at(i), figures.granularity));
        text += ReportExport::Line(tr("Name"), figures.names);
        text += ReportExport::Line(tr("Enter"), QString::number(figures.enter.at(i)));
        text += ReportExport::Line(tr("Exit"), QString::number(figures.exit.at(i)));
        text += ReportExport::Line(tr("Live"), QString::number(figures.live.at(i)));
        text += QLatin1Char('\n');
    }
    return ReportExport::WritePdfText(strPath, text, font(), logicalDpiY());
}

bool FlowStatisticsForm::ExportInfoExcel(const QString& strPath)
{
    Facetta::ZrExcelFunction excel(nullptr);
    // An error known before opening is shown to the operator, while a failed open below is just
    // logged; both end the export before anything is written to the sheet.
    if (excel.IsHasError()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), excel.GetErrorMsg(), 0x400);
        return false;
    }
    if (!excel.OpenExcel(strPath, true)) {
        wkl::DPrintLog::instance()->Log("FormView/FlowStatistics/FlowStatisticsForm", __LINE__,
                                        "FlowStatisticsForm::ExportInfoExcel", "", 2,
                                        "ExportInfoExcel:: fail to open xls file");
        return false;
    }
    bool ok = true;
    excel.SetExcelTitleProperty();
    // The call stands to the left of &&, so it runs even when ok is already false; the other way
    // round, one failure would skip the later blocks. The same holds for the EndAddMemoryAndSave
    // calls below.
    ok = excel.SetMergeCellValue(1, 1, 1, kColumns,
                                 tr("Flow Statistics") + ReportExport::TimeStamp(QDateTime::currentDateTime()))
         && ok;

    excel.SetCellHeaderProperty();
    excel.BeginAddMemory(kColumns, 2, 1);
    // The headings come from the page's table model, so the file has the same column names as the
    // page. InitTable must have created the model, and the cells added below have to keep its
    // column order.
    for (int i = 0; i < kColumns; ++i)
        excel.AddCellValue(m_pTableModel->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString());
    ok = excel.EndAddMemoryAndSave() && ok;

    const FlowFigures figures = ReadFigures(m_pCurQuery, m_pDevices);
    const int buckets = figures.Buckets();
    const QString labelled = QStringLiteral("%1: %2");
    // Row 3, between headings and buckets. Without buckets the block is still begun and ended,
    // just with no cells in it.
    excel.BeginAddMemory(kColumns, 3, 1);
    if (buckets > 0) {
        excel.AddCellValue(tr("Total") + QLatin1String(": "));
        // Two empty cells fill the places of Time and Name, so the totals land in columns 4 to 6,
        // above the Enter, Exit and Live cells of the buckets.
        excel.AddCellValue(QString());
        excel.AddCellValue(QString());
        // The first arg() fills %1 and the second %2, giving for instance "Enter: 12".
        excel.AddCellValue(labelled.arg(tr("Enter")).arg(m_nEnterTotal));
        excel.AddCellValue(labelled.arg(tr("Exit")).arg(m_nExitTotal));
        excel.AddCellValue(labelled.arg(tr("Live")).arg(qMax(0, m_nEnterTotal - m_nExitTotal)));
    }
    ok = excel.EndAddMemoryAndSave() && ok;

    excel.SetCellContextProperty();
    // Buckets start at row 4. Cells are added without a position, so each pass has to supply all
    // six in heading order or the following ones would shift.
    excel.BeginAddMemory(kColumns, 4, 1);
    for (int i = 0; i < buckets; ++i) {
        excel.AddCellValue(ReportExport::Line(tr("No."), QString::number(i + 1)));
        excel.AddCellValue(ReportExport::Line(tr("Time"), PointText(figures.times.at(i), figures.granularity)));
        excel.AddCellValue(ReportExport::Line(tr("Name"), figures.names));
        excel.AddCellValue(ReportExport::Line(tr("Enter"), QString::number(figures.enter.at(i))));
        excel.AddCellValue(ReportExport::Line(tr("Exit"), QString::number(figures.exit.at(i))));
        excel.AddCellValue(ReportExport::Line(tr("Live"), QString::number(figures.live.at(i))));
    }
    ok = excel.EndAddMemoryAndSave() && ok;
    // If any block failed, the workbook is closed without the call to SaveExcel; otherwise the
    // result of saving decides.
    if (!ok) {
        excel.CloseExcel();
        return false;
    }
    return excel.SaveExcel();
}
