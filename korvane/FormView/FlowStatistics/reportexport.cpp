/*
 * Turns a title and two writers supplied by the caller into one saved report file. Run hands the
 * work to RunQuiet, which asks for a path and picks the writer by the suffix, and then maps the
 * outcome to a notification; RunQuiet alone serves a caller that reports the outcome itself.
 * WritePdfText and the small text helpers keep no state, so a PDF writer can call them in any
 * order to build and save its text.
 */
#include "FormView/FlowStatistics/reportexport.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QWidget>

#include "View/Common/asksavefilepath.h"
#include "View/Common/exportfailuretext.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "os/oswholefile.h"

void ReportExport::Run(QWidget* page, const QString& title, const Writer& writePdf, const Writer& writeExcel)
{
    QString path;
    const Outcome outcome = RunQuiet(page, title, writePdf, writeExcel, path);
    if (outcome == Cancelled)
        return;
    LXGUI::LXMessageNotify* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    if (outcome == Written)
        notify->AddFileNotification(tr("Export successfully!"), path);
    else
        notify->AddTextNotification(ExportFailureText::Text(tr("Export failed!"), path));
}

ReportExport::Outcome ReportExport::RunQuiet(QWidget* page, const QString& title, const Writer& writePdf,
                                             const Writer& writeExcel, QString& path)
{
    // The time parts are joined by underscores because a Windows file name cannot hold a colon.
    const QString proposed =
        title + QLatin1Char('-') + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh_mm_ss"));
    const QString excelFilter = Facetta::ZrExcelFunction::GetExcelFileFilter(false);
    const QString pdfFilter = tr("PDF files (*.pdf)");
    const QString filter = excelFilter.isEmpty() ? pdfFilter : excelFilter + QLatin1String(";;") + pdfFilter;
    path = AskSaveFilePath(page, tr("Save as..."), proposed, filter);
    if (path.isEmpty())
        return Cancelled;

    // The suffix starts at the last dot, so "report.v2.pdf" gives ".pdf". A path without a dot
    // gives an empty suffix, runs neither writer and ends as Failed.
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : path.mid(dot);
    bool written = false;
    if (suffix == QLatin1String(".pdf"))
        written = writePdf(path);
    else if (suffix == QLatin1String(".xls") || suffix == QLatin1String(".xlsx"))
        written = writeExcel(path);
    return written ? Written : Failed;
}

QString ReportExport::TimeStamp(const QDateTime& when)
{
    return when.toString(QStringLiteral("(yyyy-MM-dd-hh-mm-ss)"));
}

QString ReportExport::Separator()
{
    return QLatin1Char('/') + QString(59, QLatin1Char('*')) + QLatin1Char('/');
}

QString ReportExport::Line(const QString& label, const QString& value)
{
    return label + QLatin1String(": ") + value + QLatin1Char('\n');
}

bool ReportExport::WritePdfText(const QString& path, const QString& text, const QFont& font, int resolution,
                                Os::WholeFile::Rights rights)
{
    // The document is made whole in memory first: only then is its size known, and the file written at once.
    QByteArray bytes;
    {
        // The inner scope matters: document, writer and buffer are destroyed in that order before
        // bytes is tested and written, so the PDF is complete by then.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Set before printing, since the layout uses the writer's resolution; zero or less keeps
        // the writer's own default.
        if (resolution > 0)
            writer.setResolution(resolution);
        QTextDocument document;
        document.setDefaultFont(font);
        document.setPlainText(text);
        document.print(&writer);
    }
    // A writer that could not start leaves the document empty: that is no document.
    return !bytes.isEmpty() && Os::WriteWhole(path, bytes, rights);
}
