#pragma once

#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include "os/oswholefile.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace Facetta {

// What a machine offers for workbooks: none, the older generation (a sheet holds at most 65,536 rows, so
// long exports split), or the current one.
enum AxExcelVersion_e { AxExcelNone = 0, AxExcelOld = 1, AxExcelNew = 2 };

// Writes Office Open XML workbooks (one sheet) and reads the first sheet of one back as texts.
//
// Writing: OpenExcel(path, true), then styled cells (a merged title, blocks of cells filled row by row)
// and SaveExcel. The workbook goes to a temporary file beside the target that replaces it only once the
// whole file is written: a failed save leaves an existing file as it was.
// Reading: OpenExcel(path, false), then the row and column counts and cell texts, rows and columns from 1.
class ZrExcelFunction : public QObject
{
    Q_OBJECT
public:
    explicit ZrExcelFunction(QObject* parent = nullptr);
    ~ZrExcelFunction() override;

    // The file-dialog filter for workbooks.
    static QString GetExcelFileFilter(bool forReading);
    // The newer generation on every machine here, unless a test asked for another one.
    static AxExcelVersion_e CheckExcelVersion();
    static void SetExcelVersion(AxExcelVersion_e version);

    // True after a step failed; GetErrorMsg then says why.
    bool IsHasError() const { return !m_errorMsg.isEmpty(); }
    QString GetErrorMsg() const { return m_errorMsg; }

    // Opens a new workbook to write at path (write true) or an existing one to read (write false). The
    // rights are those of the whole-file writer: a workbook written OwnerOnly is the owner's alone from its
    // first byte to its place, whatever the file it replaces allowed.
    bool OpenExcel(const QString& path, bool write, Os::WholeFile::Rights rights = Os::WholeFile::Rights::Usual);
    // Drops a workbook being written without touching its target, or closes one being read.
    void CloseExcel();

    // Style of the cells added from now on.
    void SetExcelTitleProperty();
    void SetCellHeaderProperty();
    void SetCellContextProperty();

    // Rows and columns from 1. The range becomes one cell holding the text.
    bool SetMergeCellValue(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& text);
    // A block of cells: those added next fill firstRow from firstColumn, columns cells a row, then the
    // rows below.
    void BeginAddMemory(int columns, int firstRow, int firstColumn);
    void AddCellValue(const QString& text);
    // The text is kept as the cell's text even when it reads as a number.
    void AddNoAutoTranCellValue(const QString& text);
    bool EndAddMemoryAndSave();
    // Writes the workbook to its file; false (with the error) when the file could not be written.
    bool SaveExcel();

    // Reading; counts include a header row and reach the last row and column that hold something. A sheet
    // with a cell beyond the format's 1,048,576 rows or 16,384 columns, or one whose sheet or texts unpack
    // beyond a list's size, is not opened.
    int GetRowCout() const { return m_rowCount; }
    int GetColumnCout() const { return m_columnCount; }
    QString GetCellValue(int row, int column) const;
    // A formula the workbook was saved without a value for: its text is empty, though the cell is not.
    bool IsFormulaWithoutValue(int row, int column) const;
    // The cells of a row, columns 1 to GetColumnCout.
    bool GetRowValue(int row, QStringList& values) const;
    // The merged ranges of the sheet read, as "A1:F1".
    QStringList GetMergedRanges() const { return m_merged; }

private:
    enum Style { StyleTitle, StyleHeader, StyleContent, StyleCount };
    struct PendingCell
    {
        QString text;
        Style style;
    };

    void SetError(const QString& text);
    void Discard();
    bool WriteCell(int row, int column, const QString& text, Style style);
    void NoteWidth(int column, const QString& text);
    bool ReadWorkbook(const QString& path);
    bool ReadSheet(const QByteArray& xml, const QStringList& shared, QString& problem);

    QString m_errorMsg;
    // Writing.
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_worksheet = nullptr;
    lxw_format* m_formats[StyleCount] = {};
    QString m_targetPath;
    QString m_tempPath;
    Os::WholeFile::Rights m_rights = Os::WholeFile::Rights::Usual;
    Style m_style = StyleContent;
    int m_blockColumns = 0;
    int m_blockRow = 0;
    int m_blockColumn = 0;
    QVector<PendingCell> m_pending;
    QMap<int, int> m_widths;  // column from 0 -> widest line in characters
    // Reading.
    QMap<QPair<int, int>, QString> m_cells;
    QSet<QPair<int, int>> m_uncomputed;
    QStringList m_merged;
    int m_rowCount = 0;
    int m_columnCount = 0;
};

// The same component under the name the access-control pages use.
using AxExcelFunction = ZrExcelFunction;

} // namespace Facetta
