#include "PlayBackCtrl/LocalRecordAndPicture/devicerecorditem.h"

#include <cstdio>

#include <QDateTime>
#include <QGraphicsScene>
#include <QGraphicsView>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/recordtypemaskbit.h"
#include "PlayBackCtrl/LocalRecordAndPicture/checkboxitem.h"
#include "lxgui/lxsimpletextitem.h"

namespace {
Nexa::TalRecordTime DeviceTime(const Nexa::DownloadRecordTime& t)
{
    Nexa::TalRecordTime time;
    time.year = int32_t(t.dwYear);
    time.month = int32_t(t.dwMonth);
    time.day = int32_t(t.dwDay);
    time.hour = int32_t(t.dwHour);
    time.minute = int32_t(t.dwMinute);
    time.second = int32_t(t.dwSecond);
    return time;
}

QDateTime LocalDateTime(const Nexa::DownloadRecordTime& t)
{
    return QDateTime(QDate(int(t.dwYear), int(t.dwMonth), int(t.dwDay)),
                     QTime(int(t.dwHour), int(t.dwMinute), int(t.dwSecond)), Qt::LocalTime);
}
} // namespace

DeviceRecordItem::DeviceRecordItem(qreal x, qreal y, qreal width, qreal height, const QPixmap& unchecked,
                                   const QPixmap& checked, QGraphicsItem* parent)
    : BackgroundItem(x, y, width, height, parent)
    , m_uncheckedPixmap(unchecked)
    , m_checkedPixmap(checked)
{
    m_isLocal = 0;
    m_isPicture = 0;
    setFlag(QGraphicsItem::ItemIsSelectable, true);
}

void DeviceRecordItem::EnsureChildren()
{
    if (m_checkBox != nullptr)
        return;
    m_checkBox = new CheckBoxItem(m_uncheckedPixmap, m_checkedPixmap, this);
    m_checkBox->SetChannelId(m_channelId);
    m_checkBox->SetChecked(m_checked);
    m_icon = new QGraphicsPixmapItem(m_iconPixmap, this);
    LXGUI::LXSimpleTextItem** texts[4] = {&m_nameText, &m_startText, &m_durationText, &m_sizeText};
    for (int n = 0; n < 4; ++n) {
        LXGUI::LXSimpleTextItem*& text = *texts[n];
        // Made with its text: every change of the text lays it out again.
        text = new LXGUI::LXSimpleTextItem(m_entry != nullptr ? MakeText(n) : QString(), this);
        text->SetTextPen(QColor(216, 216, 216));
    }
    if (m_entry != nullptr) {
        m_nameText->SetRect(QRectF(0, 0, 125, 20));
        SetToolTipFromBytes(m_nameText, 24);
    }
}

QString DeviceRecordItem::MakeText(int n) const
{
    switch (n) {
    case 0:
        return m_name;
    case 1:
        return LocalDateTime(m_copy.stStartTime).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    case 2:
        return FormatDuration(LocalDateTime(m_copy.stEndTime).toSecsSinceEpoch() -
                              LocalDateTime(m_copy.stStartTime).toSecsSinceEpoch());
    case 3:
        return QString::number(double(m_copy.nSizeKb) / 1024.0, 'f', 2) + QStringLiteral("MB");
    default:
        return QString();
    }
}

void DeviceRecordItem::SetCameraId(const QString& channelId)
{
    m_channelId = channelId;
    if (m_checkBox != nullptr)
        m_checkBox->SetChannelId(channelId);
}

void DeviceRecordItem::SetRecordInfo(const Nexa::TalRecordFile* entry)
{
    SetRecordInfo(std::shared_ptr<const Nexa::TalRecordFile>(entry, [](const Nexa::TalRecordFile*) {}));
}

void DeviceRecordItem::SetRecordInfo(std::shared_ptr<const Nexa::TalRecordFile> entry)
{
    if (!entry || entry == m_entry)
        return;
    m_entry = std::move(entry);
    m_copy = Nexa::ReadRecordFileEntry(*m_entry);
    if (m_checkBox == nullptr)
        return;
    LXGUI::LXSimpleTextItem* texts[4] = {m_nameText, m_startText, m_durationText, m_sizeText};
    for (int n = 0; n < 4; ++n)
        texts[n]->setText(MakeText(n));
    m_nameText->SetRect(QRectF(0, 0, 125, 20));
    SetToolTipFromBytes(m_nameText, 24);
    ArrangeChildren();
}

uint DeviceRecordItem::GetStartTime() const
{
    return DeviceTimeToSecs(DeviceTime(m_copy.stStartTime));
}

int DeviceRecordItem::GetRecordTypeBit() const
{
    return RecordTypeMaskBit(m_copy.byFlags[0]);
}

void DeviceRecordItem::SetTypeIcon(const QPixmap& pixmap)
{
    m_iconPixmap = pixmap;
    if (m_icon != nullptr)
        m_icon->setPixmap(pixmap);
}

QPixmap DeviceRecordItem::TypeIcon() const
{
    return m_icon != nullptr ? m_icon->pixmap() : m_iconPixmap;
}

void DeviceRecordItem::UpdateRect()
{
    prepareGeometryChange();
    setRect(boundingRect());
}

QString DeviceRecordItem::Text(int n) const
{
    if (n < 0 || n >= 4)
        return QString();
    if (m_checkBox == nullptr)
        return m_entry != nullptr ? MakeText(n) : QString();
    const LXGUI::LXSimpleTextItem* texts[4] = {m_nameText, m_startText, m_durationText, m_sizeText};
    return texts[n]->text();
}

bool DeviceRecordItem::IsChecked() const
{
    return m_checkBox != nullptr ? m_checkBox->IsChecked() : m_checked;
}

void DeviceRecordItem::SetChecked(bool checked)
{
    m_checked = checked;
    if (m_checkBox != nullptr)
        m_checkBox->SetChecked(checked);
}

QRectF DeviceRecordItem::boundingRect() const
{
    return SizedRect(172, m_mode == 1 ? 200 : 100);
}

bool DeviceRecordItem::IsNearView() const
{
    const QGraphicsScene* own = scene();
    if (own == nullptr || own->views().isEmpty())
        return true;
    const QRectF tile = sceneBoundingRect();
    for (const QGraphicsView* view : own->views()) {
        // A hidden view looks nowhere yet: it lays out what it shows once it is shown.
        if (!view->isVisible())
            continue;
        const QRectF seen = view->mapToScene(view->viewport()->rect()).boundingRect();
        if (seen.adjusted(0, -seen.height(), 0, seen.height()).intersects(tile))
            return true;
    }
    return false;
}

void DeviceRecordItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const bool had = m_checkBox != nullptr;
    BackgroundItem::paint(painter, option, widget);
    // Children made while the tile is painted are drawn from the next paint on.
    if (!had && m_checkBox != nullptr)
        update();
}

void DeviceRecordItem::ArrangeChildren()
{
    if (m_checkBox == nullptr) {
        if (!IsNearView())
            return;
        EnsureChildren();
    }
    if (m_mode == 1) {
        m_checkBox->setPos(10, 10);
        m_icon->setPos(180, 10);
        m_nameText->setPos(10, 110);
        m_durationText->setPos(150, 110);
        m_startText->setPos(10, 132);
        m_sizeText->setPos(150, 132);
    } else {
        m_checkBox->setPos(2, 16);
        m_icon->setPos(20, 10);
        m_nameText->setPos(50, 8);
        m_durationText->setPos(50, 52);
        m_startText->setPos(50, 30);
        m_sizeText->setPos(50, 74);
    }
}

QString DeviceRecordItem::FormatDuration(qint64 seconds)
{
    char buffer[20] = {};
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", int(seconds / 3600), int((seconds % 3600) / 60),
                  int(seconds % 60));
    return QString::fromLatin1(buffer);
}
