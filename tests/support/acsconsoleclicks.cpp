#include "support/acsconsoleclicks.h"

#include <QTreeView>
#include <QtTest>

#include "ACS/ACSMainControl/acsmainwidget.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitem.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitemview.h"
#include "lxgui/lxtoollistview.h"
#include "support/treecheckbox.h"

namespace AcsConsoleClicks {

bool ClickEntry(ACSMainWidget* frame, const QString& tip)
{
    LXGUI::LXToolListView* list = frame->GetToolList();
    for (int i = 0; i < list->Count(); ++i) {
        if (list->GetItemToolTip(i) == tip) {
            QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(i).center());
            return true;
        }
    }
    return false;
}

bool ClickNode(QTreeView* tree, int kind, qint64 id, bool twice)
{
    QModelIndex index;
    if (!QTest::qWaitFor([&] { return (index = TreeCheckBox::Shown(tree, kind, id)).isValid(); }, 10000))
        return false;
    tree->scrollTo(index);
    const QPoint at = tree->visualRect(index).center();
    if (twice)
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

QAlarmListItem* TypeItem(QAlarmListItemView* list, int type)
{
    for (QAlarmListItem* item : list->Items()) {
        if (item->GetId() == type)
            return item;
    }
    return nullptr;
}

} // namespace AcsConsoleClicks
