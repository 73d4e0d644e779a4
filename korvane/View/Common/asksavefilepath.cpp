#include "View/Common/asksavefilepath.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "lxgui/lxmodalhook.h"

namespace {
// The first suffix a name filter offers: "Excel(*.xls)" gives "xls", "Images (*.bmp *.png)" gives "bmp";
// empty for a filter of any name ("*", "*.*").
QString FirstSuffixOf(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

// The path with the filter's first suffix added when its file name has none.
QString WithFilterSuffix(const QString& path, const QString& filter)
{
    const QString suffix = FirstSuffixOf(filter);
    if (path.isEmpty() || suffix.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + suffix;
}
} // namespace

QString AskSaveFilePath(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter)
{
    QFileDialog dialog(parent, caption, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The dialog itself completes a typed name, so that its question about replacing a file asks about the
    // file that will be written.
    dialog.setDefaultSuffix(FirstSuffixOf(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& chosen) { dialog.setDefaultSuffix(FirstSuffixOf(chosen)); });
    dialog.selectFile(proposed);
    if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted)
        return QString();
    // A filter chosen without the combo box (selectNameFilter) sent no signal.
    dialog.setDefaultSuffix(FirstSuffixOf(dialog.selectedNameFilter()));
    // A name without a suffix would match no format the export writes.
    return WithFilterSuffix(dialog.selectedFiles().value(0), dialog.selectedNameFilter());
}
