/*
 * Walks to the persons page through the module's tool list, and finds a button inside a table row
 * by the widget set on its cell. Each wait is bounded, and a step that fails gives null, so
 * callers test one pointer.
 */
#include "support/acspersonspage.h"

#include <QtTest>

#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/tablelistoperatebtn.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxtoollistview.h"
#include "support/e2eclient.h"
#include "support/testdeadline.h"

ACSUserManagerWidget* OpenPersonsPage()
{
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::OpenModule(ACS_MODULE));
    if (frame == nullptr)
        return nullptr;
    E2EClient::MainWindow()->resize(1400, 860);
    LXGUI::LXToolListView* list = frame->GetToolList();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return nullptr;
    // Entries count from 0, so this is the second one. Its rectangle is asked for after the resize
    // and once the list is visible.
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(1).center());
    ACSUserManagerWidget* page = frame->GetPersonsPage();
    if (page == nullptr || !QTest::qWaitFor([page] { return page->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return nullptr;
    // Being visible is not enough: the page must also be the one the module's stack has in front.
    return frame->GetStack()->currentWidget() == page ? page : nullptr;
}

PixmapButtonEx* PersonRowModifyButton(QAbstractItemView* view, int row)
{
    const QAbstractItemModel* rows = view->model();
    // With 8 columns the cell is column 7. The cast gives null both for a cell without a widget
    // and for one holding another kind.
    auto* cell = qobject_cast<TableListOperateBtn*>(view->indexWidget(rows->index(row, rows->columnCount() - 1)));
    if (cell == nullptr)
        return nullptr;
    for (PixmapButtonEx* button : cell->findChildren<PixmapButtonEx*>())
        if (button->toolTip() == QLatin1String("Modify"))
            return button;
    return nullptr;
}
