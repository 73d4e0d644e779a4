/*
 * Plays an operator's restore by nesting modal dialogs: the tool bar click opens the configuration
 * dialog, its answerer goes to the import page and clicks there, and the file dialog opened by
 * that click comes back to the same answerer. Both hooks must be set before the first click. The
 * result joins three facts: the main window went away, the import button was clicked, and the
 * picture, if wanted, was saved.
 */
#include "support/restorethroughconfig.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/SystemConfig/CompUI/qsystemimportexportcfg.h"
#include "View/SystemConfig/qsystemconfigdlg.h"
#include "View/SystemConfig/qsystemconfigpiece.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "qtalclientapp.h"

bool RestoreThroughSystemConfig(const QString& chosen, QStringList* asked, const QString& picture)
{
    // The QPointer turns null when the window is destroyed, which is what the wait at the end
    // looks for.
    QPointer<QSingleMainDlg> window = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
    if (window.isNull())
        return false;
    // With no picture asked for this starts true, so it cannot hold back the result.
    bool grabbed = picture.isEmpty();
    bool clicked = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            files->selectFile(chosen);
            return int(QDialog::Accepted);
        }
        auto* dlg = qobject_cast<QSystemConfigDlg*>(dialog);
        if (dlg == nullptr)
            return int(QDialog::Rejected);
        // The one index serves both the pieces and the navigation buttons, so the two lists must
        // keep the same order.
        const int index = dlg->IndexOfButton(QStringLiteral("btnImportOutport"));
        auto* page = qobject_cast<QSystemImportExportCfg*>(dlg->Pieces().at(index)->ContentWidget());
        if (page == nullptr)
            return int(QDialog::Rejected);
        QApplication::setActiveWindow(dlg);
        QTest::mouseClick(dlg->NavigationButtons().at(index), Qt::LeftButton);
        // The last page scrolls in as far as the column goes.
        QScrollBar* column = dlg->ScrollArea()->verticalScrollBar();
        // If the page began at 1000 and the column ended at 900, the bar would stop at 900, so
        // either value counts as arrived.
        if (!QTest::qWaitFor([&] {
                return column->value() == column->maximum() || column->value() == dlg->PageScrollValue(index);
            }))
            return int(QDialog::Rejected);
        if (!picture.isEmpty())
            grabbed = QTest::qWaitForWindowExposed(dlg) && dlg->grab().save(picture);
        QTest::mouseClick(page->btnImport, Qt::LeftButton);
        clicked = true;
        // Rejected is the answer even after a good run; clicked is what tells success.
        return int(QDialog::Rejected);
    });
    LXGUI::LXModalHook::SetMessageBoxAnswerer([asked](const LXGUI::MessageBoxRequest& request) {
        *asked << request.text;
        return int(LXGUI::LXMessageBox::Ok);
    });
    window->GetToolBar()->ConfigButton()->click();
    const bool closed = QTest::qWaitFor([&window] { return window.isNull(); }, KorvaneTest::WaitMs(20000));
    // The dialog answerer refers to locals of this function, so it must not stay set after the
    // return.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    return closed && clicked && grabbed;
}
