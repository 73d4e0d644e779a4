/*
 * Asks the user right for door commands and map changes. A refusal is first written to the
 * operation log and then shown, and the caller gets false and must not go on. A granted map change
 * is not logged by MayChangeMap: the caller reports it through LogMapChange.
 */
#include "Emap/emapoperationright.h"

#include <QCoreApplication>

#include "QLogSearchCtrl/clientlogctrl.h"
#include "View/Common/userright.h"
#include "lxgui/lxmessagebox.h"

namespace EmapOperationRight {
namespace {

int LogTypeOf(MapChange change)
{
    switch (change) {
    case MapChange::Add:
        return kLogAddMap;
    case MapChange::Modify:
        return kLogModifyMap;
    case MapChange::Delete:
        break;
    }
    return kLogDeleteMap;
}

void Refuse(QWidget* parent)
{
    // A null parent suppresses just the message; the log entry has been written by then.
    if (parent != nullptr)
        LXGUI::LXMessageBox::ShowInformation(parent, QCoreApplication::translate("EmapOperationRight", "Prompt"),
                                             RefusalText(), LXGUI::LXMessageBox::Ok);
}

} // namespace

QString RefusalText()
{
    return QCoreApplication::translate("EmapOperationRight", "No power to operate!");
}

bool MayCommandDoor(QWidget* parent, qint64 deviceId, int channel, bool open)
{
    if (CheckUserRight(kRightDoorControl))
        return true;
    ClientLogCtrl::GetInstance()->WriteOperateLog(open ? kLogOpenDoor : kLogCloseDoor, deviceId, channel,
                                                  RefusalText().toStdString());
    Refuse(parent);
    return false;
}

bool MayChangeMap(QWidget* parent, MapChange change, const QString& mapName)
{
    if (CheckUserRight(kRightMapConfig))
        return true;
    // For a map named Hall the entry reads "Hall: " and then the refusal; without a name the
    // separator is left out too.
    const QString detail = mapName.isEmpty() ? RefusalText() : mapName + QStringLiteral(": ") + RefusalText();
    // A map change concerns no device or channel, so both are given as -1.
    ClientLogCtrl::GetInstance()->WriteOperateLog(LogTypeOf(change), -1, -1, detail.toStdString());
    Refuse(parent);
    return false;
}

void LogMapChange(MapChange change, const QString& mapName)
{
    ClientLogCtrl::GetInstance()->WriteOperateLog(LogTypeOf(change), -1, -1, mapName.toStdString());
}

} // namespace EmapOperationRight
