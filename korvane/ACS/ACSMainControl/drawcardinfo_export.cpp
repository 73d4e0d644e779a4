// The card record dialog's export of the ticked records: a PDF text or a workbook.
#include "ACS/ACSMainControl/drawcardinfo.h"

#include <QDateTime>
#include <QStandardItemModel>

#include "FormView/FlowStatistics/reportexport.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmessagebox.h"
#include "wkl/dprintlog.h"

namespace {
const int kSheetColumns = 13;
const int kFingerSlots = 3;
} // namespace

void DrawCardInfo::OnExport()
{
    if (!CollectCheckedRows())
        return;
    QString path;
    const ReportExport::Outcome outcome = ReportExport::RunQuiet(
        this, tr("Draw Card Infomation"), [this](const QString& file) { return ExportInfoPdf(file); },
        [this](const QString& file) { return ExportInfoExcel(file); }, path);
    if (outcome == ReportExport::Written)
        emit SignalFileNotification(tr("Export successfully!"), path, 4);
    else if (outcome == ReportExport::Failed)
        emit SignalNotification(QObject::tr("Prompt"), tr("Export failed!"), 1);
}

bool DrawCardInfo::ExportInfoPdf(const QString& path)
{
    QString text = tr("Draw Card Info") + ReportExport::TimeStamp(QDateTime::currentDateTime()) +
                   QLatin1String("\n\n");
    for (int i = 0; i < m_checkedRecords.size(); ++i) {
        const DrawCardRecord_t& record = m_checkedRecords.at(i);
        text += ReportExport::Separator() + QLatin1Char('\n');
        text += ReportExport::Line(tr("No."), QString::number(i + 1));
        text += ReportExport::Line(tr("Job Num"), record.jobNumber);
        text += ReportExport::Line(tr("Name"), record.name);
        text += ReportExport::Line(tr("Card Number"), record.cardNumber);
        text += ReportExport::Line(tr("Card Type"), record.cardTypeName);
        text += ReportExport::Line(tr("Department"), record.department);
        text += ReportExport::Line(tr("Fingerprint Number"), QString::number(record.fingerprintCount));
        text += QLatin1Char('\n');
    }
    // Card numbers are for the operator alone, wherever the file is put.
    return ReportExport::WritePdfText(path, text, font(), logicalDpiY(), Os::WholeFile::Rights::OwnerOnly);
}

bool DrawCardInfo::ExportInfoExcel(const QString& path)
{
    Facetta::AxExcelFunction excel(nullptr);
    if (excel.IsHasError()) {
        LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"), excel.GetErrorMsg(), 0x400);
        return false;
    }
    // Card numbers and fingerprint templates are for the operator alone, wherever the file is put.
    if (!excel.OpenExcel(path, true, Os::WholeFile::Rights::OwnerOnly)) {
        wkl::DPrintLog::instance()->Log("ACS/ACSMainControl/DrawCardInfo", __LINE__, "DrawCardInfo::ExportInfoExcel",
                                        "", 2, "ExportInfoExcel:: fail to open xls file");
        LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"), excel.GetErrorMsg(), 0x400);
        return false;
    }
    bool ok = true;
    excel.SetExcelTitleProperty();
    ok = excel.SetMergeCellValue(1, 1, 1, kSheetColumns,
                                 tr("Draw Card Info") + ReportExport::TimeStamp(QDateTime::currentDateTime())) &&
         ok;

    excel.SetCellHeaderProperty();
    excel.BeginAddMemory(kSheetColumns, 2, 1);
    for (int column = 0; column < m_pModel->columnCount(); ++column)
        excel.AddCellValue(m_pModel->headerData(column, Qt::Horizontal, Qt::EditRole).toString());
    for (int slot = 1; slot <= kFingerSlots; ++slot) {
        excel.AddCellValue(tr("Finger Name %1").arg(slot));
        excel.AddCellValue(tr("Finger Property %1").arg(slot));
    }
    ok = excel.EndAddMemoryAndSave() && ok;

    excel.SetCellContextProperty();
    excel.BeginAddMemory(kSheetColumns, 3, 1);
    for (int k = 0; k < m_checkedRecords.size(); ++k) {
        const DrawCardRecord_t& record = m_checkedRecords.at(k);
        excel.AddCellValue(QString::number(k + 1));
        // Job and card numbers keep their leading zeros, and fingerprint texts stay texts.
        excel.AddNoAutoTranCellValue(record.jobNumber);
        excel.AddCellValue(record.name);
        excel.AddNoAutoTranCellValue(record.cardNumber);
        excel.AddCellValue(record.cardTypeName);
        excel.AddCellValue(record.department);
        excel.AddCellValue(QString::number(record.fingerprintCount));
        const bool slotsKnown = record.fingerprints.size() == kFingerSlots;
        for (int slot = 1; slot <= kFingerSlots; ++slot) {
            const bool used = slotsKnown && slot <= record.fingerprintCount;
            excel.AddCellValue(used ? tr("Finger Name %1").arg(slot) : QString());
            excel.AddNoAutoTranCellValue(used ? record.fingerprints.at(slot - 1) : QString());
        }
    }
    ok = excel.EndAddMemoryAndSave() && ok;
    if (!ok) {
        excel.CloseExcel();
        return false;
    }
    return excel.SaveExcel();
}
