#include "RealPlayCtrl/qrealrightbar.h"

void QRealRightBar::ShowTreeBlankMenu(bool /*groupTree*/) {}
void QRealRightBar::DealTreeBlankCommand(int /*command*/) {}
void QRealRightBar::ShowNewGroupDialog(int64_t /*parentGroupId*/) {}
void QRealRightBar::ShowNewRegionDialog(int64_t /*parentRegionId*/) {}
void QRealRightBar::RenameGroup(const QModelIndex& /*index*/) {}
void QRealRightBar::RenameRegion(const QModelIndex& /*index*/) {}
void QRealRightBar::DeleteGroup(int64_t /*groupId*/) {}
void QRealRightBar::DeleteRegion(int64_t /*regionId*/) {}
void QRealRightBar::BuildAlarmOutMenu(QAction* /*alarmOutAction*/, QMenu* /*menu*/, int64_t /*deviceId*/,
                                      QList<QAction*>& /*actions*/)
{
}
void QRealRightBar::ToggleAlarmOut(int64_t /*outputChannelId*/, bool /*on*/) {}
void QRealRightBar::NewMap(int64_t /*groupOrRegionId*/, bool /*groupTree*/) {}
void QRealRightBar::EditMap(int64_t /*mapId*/) {}
void QRealRightBar::RenameMap(const QModelIndex& /*index*/, bool /*groupTree*/) {}
void QRealRightBar::DeleteMap(int64_t /*mapId*/) {}
void QRealRightBar::OnNewGroup(QString strName) { m_newGroupName = strName; }
void QRealRightBar::OnSaveAndNewGroup(qlonglong /*iUniqueID*/, QString /*strName*/) {}
void QRealRightBar::OnNewRegion(QString strName) { m_newRegionName = strName; }
void QRealRightBar::OnSaveAndNewRegion(qlonglong /*iUniqueID*/, QString /*strName*/) {}
