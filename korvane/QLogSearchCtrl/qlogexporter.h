#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include "nexa/logralogsearch.h"

class ILogExportSource;
class QWidget;

// Writes the whole result of the log search page's last search to a file the operator names: an HTML
// table that spreadsheet programs open (".xls"), an XML list (".xml"), a tab-separated text (".doc") or a
// PDF document (".pdf"), chosen by the name's suffix. Every format is written to a temporary file beside
// the target and moved over it only once the whole file is written, so a failed export leaves an earlier
// file of that name as it was and is reported as failed.
// The page owns one exporter, hands it its result through ILogExportSource and calls OnBtnExport from
// its Export button. Texts are translated in the page's context.
class QLogExporter
{
    Q_DECLARE_TR_FUNCTIONS(QLogSearchMainDlg)

public:
    enum Result {
        Written,     // the whole file replaced the target
        NotWritten,  // no writer for the suffix, or the writer failed
        QueryFailed, // the client records could not be fetched again; nothing was written
    };

    // page: parent of the boxes, the save dialog and the PDF's hidden editor (may be null in tools).
    QLogExporter(QWidget* page, ILogExportSource* source);
    ~QLogExporter();
    QLogExporter(const QLogExporter&) = delete;
    QLogExporter& operator=(const QLogExporter&) = delete;

    // The Export button: checks there is a result, asks for the file, writes it and tells the outcome.
    void OnBtnExport();
    // Everything after the save dialog: fetches the client records again (client kinds) and writes the
    // file by the path's suffix (compared case-sensitively).
    Result ExportTo(const QString& path);

    // The writers of one format and kind. The client writers write the records the last ExportTo fetched.
    // true only when the whole file was written to the path.
    bool ExportClientlogToExcel(const QString& path);
    bool ExportAlarmlogToExcel(const QString& path);
    bool ExportDevlogToExcel(const QString& path);
    bool ExportClientlogToDoc(const QString& path);
    bool ExportAlarmlogToDoc(const QString& path);
    bool ExportDevlogToDoc(const QString& path);
    bool ExportClientlogToPdf(const QString& path);
    bool ExportAlarmlogToPdf(const QString& path);
    bool ExportDevlogToPdf(const QString& path);
    bool ExportClientlogToXml(const QString& path);
    bool ExportAlarmlogToXml(const QString& path);
    bool ExportDevlogToXml(const QString& path);

    // "<item>(<selection>)-yyyy-MM-dd_hh_mm_ss".
    static QString DefaultFileName(const QString& modeItemText, const QString& selectionText,
                                   const QDateTime& now);
    // The client records of the last export, under the keys 0, 1, ... in result order.
    const Nexa::ClientLogResult& ClientRecords() const { return m_exportList; }

private:
    QString AskPath() const;
    int FetchClientRecords();
    void ClearClientRecords();
    bool IsOperateLog() const;
    bool WritePdf(const QString& path, const QString& text);

    QWidget* m_page;
    ILogExportSource* m_source;
    Nexa::ClientLogResult m_exportList;
};
