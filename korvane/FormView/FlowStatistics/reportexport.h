#pragma once

#include <functional>

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include "os/oswholefile.h"

class QFont;
class QWidget;

// The export both report pages share: the save dialog, the choice of writer by the file's suffix, the PDF
// text printed onto A4 pages, and the outcome told to the operator.
class ReportExport
{
    Q_DECLARE_TR_FUNCTIONS(ReportExport)
public:
    using Writer = std::function<bool(const QString& path)>;

    // Proposes title-time as the file name, asks for the file and runs the writer of its suffix (".pdf", or
    // ".xls"/".xlsx"). The operator hears of a success only when that writer has finished the file; another
    // suffix or a failed write is "Export failed!", and a file already at the path stays as it was.
    static void Run(QWidget* page, const QString& title, const Writer& writePdf, const Writer& writeExcel);

    enum Outcome { Cancelled, Written, Failed };
    // The same without telling the operator: the outcome, and in path the file chosen.
    static Outcome RunQuiet(QWidget* page, const QString& title, const Writer& writePdf, const Writer& writeExcel,
                            QString& path);

    // "(yyyy-MM-dd-hh-mm-ss)", written behind a title.
    static QString TimeStamp(const QDateTime& when);
    // The line that opens each block of the PDF text.
    static QString Separator();
    // label, ": " and value, as each line of a PDF block reads.
    static QString Line(const QString& label, const QString& value);

    // Lays the plain text out in the font over A4 pages into path, through a temporary file that replaces
    // path only once the whole document is written, with the rights of the whole-file writer. false when
    // nothing was written.
    static bool WritePdfText(const QString& path, const QString& text, const QFont& font, int resolution,
                             Os::WholeFile::Rights rights = Os::WholeFile::Rights::Usual);
};
