/*
 * Shows a message modally, either in the library's own box or in a QMessageBox. ShowIvsMessage
 * drops an empty text first, then takes the library box if it exists and its form is loaded. Both
 * ways block until the box is closed and draw their titles from one table.
 */
#include "Vudeve/ivsmessage.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "Vudeve/qivsmessagebox.h"

namespace {
const char* const kTitles[] = {
    QT_TRANSLATE_NOOP("QObject", "Message"),
    QT_TRANSLATE_NOOP("QObject", "Warning"),
    QT_TRANSLATE_NOOP("QObject", "Error"),
};

QString Title(int level)
{
    // Levels count from 1 and the table from 0, so level 2 reads kTitles[1], "Warning". The level
    // must be 1..3, which both callers ensure.
    return QCoreApplication::translate("QObject", kTitles[level - 1]);
}

void ShowInLibraryBox(QIvsMessageBox* box, int level, const QString& text)
{
    box->SetIcon(level);
    box->SetMessage(text);
    box->SetStandardButtons(QDialogButtonBox::Ok);
    if (level >= 1 && level <= 3)
        box->SetTitle(Title(level));
    box->SetupButtons();
    // The buttons were renamed just now; setting the sheet again lets its rules for those names apply.
    box->setStyleSheet(box->styleSheet());
    box->exec();
}

void ShowInStandardBox(int level, const QString& text, QWidget* parent)
{
    QMessageBox::Icon icon;
    switch (level) {
    case 1:
        icon = QMessageBox::Information;
        break;
    case 2:
        icon = QMessageBox::Warning;
        break;
    case 3:
        icon = QMessageBox::Critical;
        break;
    default:
        // Leaving here also keeps Title from indexing outside its table, as level 0 would with -1.
        return;
    }
    // Created without buttons, so that the one added next carries the text from the "QObject"
    // translations.
    QMessageBox box(icon, Title(level), text, QMessageBox::NoButton, parent);
    box.addButton(QCoreApplication::translate("QObject", "OK"), QMessageBox::AcceptRole);
    box.exec();
}
} // namespace

int ShowIvsMessage(int level, const QString& text, QWidget* parent)
{
    if (text.isEmpty())
        return 0;
    if (g_pIvsMessageBox && g_pIvsMessageBox->IsFormLoaded())
        ShowInLibraryBox(g_pIvsMessageBox, level, text);
    else
        ShowInStandardBox(level, text, parent);
    return 0;
}
