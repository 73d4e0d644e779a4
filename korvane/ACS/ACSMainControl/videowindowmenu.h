#pragma once

#include <QCoreApplication>
#include <QIcon>
#include <QString>

class QAction;
class QMenu;

// The parts a video window's context menu shares wherever video windows are shown. An item's data is the
// action id its owner runs once the menu closes; 0 marks an item that runs nothing.
class VideoWindowMenu
{
    Q_DECLARE_TR_FUNCTIONS(VideoWindowMenu)
public:
    // The action ids of the stream and scale submenus: scale type t has firstScale + t.
    struct Ids
    {
        int mainStream;
        int assistStream;
        int firstScale;
    };
    static constexpr int kScaleTypes = 11;

    static QAction* AddItem(QMenu* menu, const QString& text, int action, bool enabled, const QIcon& icon = QIcon());
    // The "Stream Type" submenu (checked at streamType: 1 main, 2 assist; enabled only with streamEnabled) and
    // the "Scale Type" submenu (checked at scaleType).
    static void AddStreamAndScaleMenus(QMenu* menu, int streamType, bool streamEnabled, int scaleType, const Ids& ids);
    // Runs the menu at the pointer and deletes it: the action id of the chosen item, 0 when none was chosen.
    static int Exec(QMenu* menu);
};
