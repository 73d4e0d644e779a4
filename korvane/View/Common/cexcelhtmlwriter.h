#pragma once

#include <memory>

#include <QString>

class QByteArray;

namespace Os {
class WholeFile;
}

// Writes a table, row by row, as an HTML file that spreadsheet programs open as a sheet: the cell styles
// come from the installation's head block xls_head.txt, lines end in CR LF as the sheets of the field do.
// The file under the path is replaced only when Close succeeds: a failed or abandoned export leaves the
// previous file in place.
class CExcelHtmlWriter
{
public:
    CExcelHtmlWriter();
    // An export that was not closed is dropped, so no document without its end is left behind.
    ~CExcelHtmlWriter();

    bool IsOpen() const;
    // 0 success; 1 the file cannot be created; 2 the head file is missing (the writer stays open with the
    // start tag written, and nothing reaches the path unless Close is called).
    int Open(const QString& path);
    // Copies the head block: 0, 2 when the head file cannot be read, 4 when no file is open.
    int WriteHead();
    // These write nothing while no file is open.
    void WriteColumn(int span, int width);
    void BeginRow(float heightPt);
    void EndRow();
    void WriteIntCell(const QString& prefix, int value);
    void WriteFloatCell(const QString& prefix, double value);
    // The text is escaped, so that a name holding markup stays one cell's text.
    void WriteTextCell(const QString& prefix, const QString& text);
    // 0 written; 4 when no file is open; 1 when it could not be written.
    int Close();

    // xls_head.txt of the configuration folder, else the default copy in ./BackupCfgFiles.
    static QString HeaderFilePath();

private:
    void Write(const QByteArray& bytes);

    std::unique_ptr<Os::WholeFile> m_file;
};
