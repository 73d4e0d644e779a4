#pragma once

#include <memory>

#include <QPixmap>
#include <QString>

#include "PlayBackCtrl/LocalRecordAndPicture/backgrounditem.h"
#include "nexa/repliocomponents.h"

class CheckBoxItem;

namespace LXGUI {
class LXSimpleTextItem;
}

// The tile of one recording found on a device: record-type icon, name, start, duration and size, and a
// check box that only ticks for channels the operator may export. It points at the page's entry (its
// handle for the export) and draws from its own copy.
class DeviceRecordItem : public BackgroundItem
{
public:
    DeviceRecordItem(qreal x, qreal y, qreal width, qreal height, const QPixmap& unchecked, const QPixmap& checked,
                     QGraphicsItem* parent = nullptr);

    // The name is copied into the name text by SetRecordInfo: set it first.
    void SetTitle(const QString& name) { m_name = name; }
    QString GetTitle() const { return m_name; }
    void SetCameraId(const QString& channelId);
    QString GetCameraId() const { return m_channelId; }
    // Ignored for null or for the entry already held. The tile keeps its share of the entry's answer, so
    // its handle stays good for as long as the tile lists it.
    void SetRecordInfo(std::shared_ptr<const Nexa::TalRecordFile> entry);
    // Borrowed: the entry must outlive the tile.
    void SetRecordInfo(const Nexa::TalRecordFile* entry);
    const Nexa::TalRecordFile* GetRecordInfo() const { return m_entry.get(); }
    // The record's start in seconds since 1970 (device time read as local time).
    uint GetStartTime() const;
    // The record type as a bit of the query's type mask; 0 for a type without one.
    int GetRecordTypeBit() const;
    void SetTypeIcon(const QPixmap& pixmap);
    QPixmap TypeIcon() const;
    void UpdateRect();

    // The texts as shown: 0 name, 1 start, 2 duration, 3 size.
    QString Text(int n) const;

    void ArrangeChildren() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool IsChecked() const override;
    void SetChecked(bool checked) override;
    QRectF boundingRect() const override;

    // "hh:mm:ss" of a duration; hours above 99 take more digits.
    static QString FormatDuration(qint64 seconds);

private:
    // The check box, icon and texts are made when the tile is first laid out near where a view looks, or
    // first painted: a long answer holds many tiles that are never shown (those of the other channels, and
    // those the operator never scrolls to).
    void EnsureChildren();
    // Whether a shown view of the scene shows the tile or lies near it (a view's height above or below);
    // true for a scene without views.
    bool IsNearView() const;
    QString MakeText(int n) const;

    QPixmap m_uncheckedPixmap;
    QPixmap m_checkedPixmap;
    QPixmap m_iconPixmap;
    bool m_checked = false;
    CheckBoxItem* m_checkBox = nullptr;
    QGraphicsPixmapItem* m_icon = nullptr;
    LXGUI::LXSimpleTextItem* m_nameText = nullptr;
    LXGUI::LXSimpleTextItem* m_startText = nullptr;
    LXGUI::LXSimpleTextItem* m_durationText = nullptr;
    LXGUI::LXSimpleTextItem* m_sizeText = nullptr;
    QString m_name;
    QString m_channelId;
    std::shared_ptr<const Nexa::TalRecordFile> m_entry;
    Nexa::RecordFileEntry_t m_copy;
};
