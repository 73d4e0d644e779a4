#include "ACS/ACSMainControl/videowindowmenu.h"

#include <QAction>
#include <QCursor>

#include "lxgui/lxmenu.h"

QAction* VideoWindowMenu::AddItem(QMenu* menu, const QString& text, int action, bool enabled, const QIcon& icon)
{
    QAction* item = menu->addAction(icon, text);
    item->setData(action);
    item->setEnabled(enabled);
    return item;
}

void VideoWindowMenu::AddStreamAndScaleMenus(QMenu* menu, int streamType, bool streamEnabled, int scaleType,
                                             const Ids& ids)
{
    auto* streams = new LXGUI::LXMenu(menu);
    streams->setTitle(tr("Stream Type"));
    QAction* main = AddItem(streams, tr("Main Stream"), ids.mainStream, true);
    QAction* assist = AddItem(streams, tr("Assist Stream"), ids.assistStream, true);
    main->setCheckable(true);
    assist->setCheckable(true);
    main->setChecked(streamType == 1);
    assist->setChecked(streamType == 2);
    QAction* streamItem = menu->addMenu(streams);
    streamItem->setData(0);
    streamItem->setEnabled(streamEnabled);

    auto* scales = new LXGUI::LXMenu(menu);
    scales->setTitle(tr("Scale Type"));
    const QString scaleTexts[kScaleTypes] = {tr("Original Scale"), tr("Full"), QStringLiteral("1:1"),
                                             QStringLiteral("4:3"), QStringLiteral("3:4"), QStringLiteral("5:4"),
                                             QStringLiteral("4:5"), QStringLiteral("16:9"), QStringLiteral("9:16"),
                                             QStringLiteral("64:9"), QStringLiteral("9:64")};
    for (int type = 0; type < kScaleTypes; ++type) {
        QAction* item = AddItem(scales, scaleTexts[type], ids.firstScale + type, true);
        item->setCheckable(true);
        item->setChecked(type == scaleType);
    }
    menu->addMenu(scales)->setData(0);
}

int VideoWindowMenu::Exec(QMenu* menu)
{
    QAction* chosen = menu->exec(QCursor::pos());
    const int action = chosen != nullptr ? chosen->data().toInt() : 0;
    delete menu;
    return action;
}
