/*
 * Operates a record query page through its own widgets, found by type or object name, and reads
 * the results back from the table or from an exported file. Exporting opens a save dialog, so
 * ExportAnswering installs a callback that answers it before the button is pressed; both export
 * functions go through it. ExportedRows parses such a file as an HTML table.
 */
#include "support/recordquerydriving.h"

#include <functional>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "VideoTalk/videotalkqueryselecttree.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/taltableview.h"
#include "support/shownnode.h"
#include "support/testdeadline.h"

namespace RecordQueryDriving {

namespace {

MeridComponent::TalTableView* Table(QWidget* page)
{
    return page->findChild<MeridComponent::TalTableView*>();
}

QAbstractButton* Button(QWidget* page, const char* name)
{
    return page->findChild<QAbstractButton*>(QLatin1String(name));
}

// The text of a cell as written, its HTML escapes undone.
QString Unescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // The ampersand comes last: done first, an escaped "&amp;lt;" would turn into "&lt;" and then
    // into "<", though the cell's text was "&lt;".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

} // namespace

bool PickDevice(QWidget* page, const QString& deviceName)
{
    auto* combo = page->findChild<Facetta::VoComboBox*>(QStringLiteral("cmbDevice"));
    auto* picker = page->findChild<VideoTalkQuerySelectTree*>();
    if (!combo || !combo->lineEdit() || !picker)
        return false;
    QTest::mousePress(combo->lineEdit(), Qt::LeftButton);
    QTest::mouseRelease(combo->lineEdit(), Qt::LeftButton);
    // The picker opens in answer to the press, so its tree is used only once it is visible.
    if (!QTest::qWaitFor([picker] { return picker->isVisible(); }, KorvaneTest::WaitMs(3000)))
        return false;
    auto* tree = picker->findChild<MeridComponent::GroupTreeCtrl*>();
    if (!tree)
        return false;
    tree->expandAll();
    const QModelIndex node = WaitForShownNode(tree->model(), deviceName);
    if (!node.isValid())
        return false;
    tree->scrollTo(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    return QTest::qWaitFor([combo, deviceName] { return combo->lineEdit()->text() == deviceName; }, KorvaneTest::WaitMs(3000));
}

void SetSpan(QWidget* page, const QDateTime& begin, const QDateTime& end)
{
    page->findChild<LXGUI::LXDateTimeCalendar*>(QStringLiteral("dtTime"))->SetSelDate(begin, end);
}

bool Query(QWidget* page, int timeoutMs)
{
    QAbstractButton* query = Button(page, "btnQuery");
    QTest::mouseClick(query, Qt::LeftButton);
    // The condition is tested at once, so the wait covers a query only if the page has disabled
    // the button by the time the click returns.
    return QTest::qWaitFor([query] { return query->isEnabled(); }, timeoutMs);
}

QList<QStringList> ShownRows(QWidget* page)
{
    const QAbstractItemModel* model = Table(page)->GetQtableview()->model();
    QList<QStringList> rows;
    // Rows come from the model, so those scrolled out of view are included.
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data(Qt::DisplayRole).toString();
        rows << cells;
    }
    return rows;
}

int TotalPages(QWidget* page)
{
    return Table(page)->GetTotalPage();
}

void ClickHeader(QWidget* page, int column)
{
    QHeaderView* header = Table(page)->GetQtableview()->header();
    // The middle of the section in viewport coordinates: one starting at 100 and 80 wide is
    // clicked at 140, away from the edges, where a press would grab the resize handle.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

bool GoToPage(QWidget* page, int number)
{
    MeridComponent::TalTableView* table = Table(page);
    if (number < 1 || number > table->GetTotalPage())
        return false;
    table->GoToEdit()->setText(QString::number(number));
    QTest::mouseClick(table->GoToButton(), Qt::LeftButton);
    // Read right after the click without waiting, so the result is true only if the table changes
    // its page number during the click.
    return table->GetCurPage() == number;
}

bool ChooseRowsPerPage(QWidget* page, int count)
{
    LXGUI::LXComboBox* perPage = Table(page)->PerPageBox();
    const int index = perPage->findText(QString::number(count));
    if (index < 0)
        return false;
    perPage->setCurrentIndex(index);
    return Table(page)->GetNumOfOnePage() == count;
}

namespace {

// Answers the next save dialog with the path made from the name it proposes (empty: cancelled).
QString ExportAnswering(QWidget* page, const std::function<QString(const QString&)>& pathFor)
{
    QString proposed;
    // The answerer must be in place before the click, and it refers to local variables, so it is
    // taken out again before this function returns.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // A dialog of another kind, such as a message box, is rejected and leaves proposed
        // unchanged.
        if (!files)
            return int(QDialog::Rejected);
        proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
        const QString path = pathFor(proposed);
        if (path.isEmpty())
            return int(QDialog::Rejected);
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(Button(page, "btnExport"), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return proposed;
}

} // namespace

QString Export(QWidget* page, const QString& path)
{
    return ExportAnswering(page, [&path](const QString&) { return path; });
}

QString ExportUnderProposedName(QWidget* page, const QString& folder)
{
    // The dialog may show the name completed with its default suffix; the operator's own name has none.
    QString typed;
    ExportAnswering(page, [&](const QString& name) {
        // Records.xls and Records both give Records, and the returned path then ends in
        // Records.xls. If no save dialog came up, typed stays empty and so does the result.
        typed = name.endsWith(QLatin1String(".xls")) ? name.chopped(4) : name;
        return QDir(folder).filePath(typed);
    });
    return typed.isEmpty() ? QString() : QDir(folder).filePath(typed + QStringLiteral(".xls"));
}

QList<QStringList> ExportedRows(const QString& path)
{
    QFile file(path);
    // The sheet's lines end in CR LF.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString html = QString::fromUtf8(file.readAll());
    // Captures the text on the line after a cell's opening tag, up to the closing td. The pattern
    // relies on Text mode having turned CR LF into LF.
    static const QRegularExpression cell(QStringLiteral(">\\n([^\\n]*)</td>"));
    QList<QStringList> rows;
    // Splitting at each row tag leaves the text before the first row in front, which mid(1) drops:
    // a header and two rows give four pieces and three rows.
    for (const QString& row : html.split(QStringLiteral("<tr")).mid(1)) {
        QStringList cells;
        QRegularExpressionMatchIterator it = cell.globalMatch(row);
        while (it.hasNext())
            cells << Unescaped(it.next().captured(1));
        rows << cells;
    }
    return rows;
}

} // namespace RecordQueryDriving
