#include "PlayBackCtrl/LocalRecordAndPicture/checkboxitem.h"

#include <QCoreApplication>
#include <QStyleOptionGraphicsItem>

#include "View/Common/channelidfunc.h"
#include "View/Common/userright.h"
#include "qtalclientapp.h"

namespace {
const quint32 kExportRight = 128;
} // namespace

CheckBoxItem::CheckBoxItem(const QPixmap& unchecked, const QPixmap& checked, QGraphicsItem* parent)
    : QGraphicsPixmapItem(unchecked, parent)
    , m_unchecked(unchecked)
    , m_checkedPixmap(checked)
{
    setFlag(QGraphicsItem::ItemIsSelectable, true);
}

void CheckBoxItem::SetChecked(bool checked)
{
    m_checked = checked;
    setPixmap(checked ? m_checkedPixmap : m_unchecked);
}

void CheckBoxItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QStyleOptionGraphicsItem plain(*option);
    plain.state = QStyle::State_None;
    QGraphicsPixmapItem::paint(painter, &plain, widget);
}

void CheckBoxItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    if (m_channelId.isEmpty() || CheckChannelRight(m_channelId.toUtf8().constData(), kExportRight)) {
        SetChecked(!m_checked);
        return;
    }
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(m_channelId.toUtf8().constData(), &deviceId, &channelNo) != 0)
        return;
    const QString name = QString::fromStdString(GetChannelNameByNo(deviceId, channelNo, 1, -1));
    TalClientApp().AddNotification(QCoreApplication::translate("CheckBoxItem", "Tips"),
                                   QCoreApplication::translate("CheckBoxItem", "Channel") + name +
                                       QCoreApplication::translate("CheckBoxItem", " has no export right!"),
                                   1);
}
