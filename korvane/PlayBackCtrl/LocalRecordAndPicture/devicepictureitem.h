#pragma once

#include <QPixmap>
#include <QString>

#include "PlayBackCtrl/LocalRecordAndPicture/backgrounditem.h"

class CheckBoxItem;
namespace LXGUI {
class LXSimpleTextItem;
}

// The tile of a picture found on a device: an icon, four text lines and a check box, one size in both modes.
class DevicePictureItem : public BackgroundItem
{
public:
    DevicePictureItem(qreal x, qreal y, qreal width, qreal height, const QPixmap& unchecked, const QPixmap& checked,
                      QGraphicsItem* parent = nullptr);

    void SetIcon(const QPixmap& pixmap);
    void SetTexts(const QString& text1, const QString& text2, const QString& text3, const QString& text4);
    void GetTexts(QString& text1, QString& text2, QString& text3) const;

    void ArrangeChildren() override;
    bool IsChecked() const override;
    void SetChecked(bool checked) override;
    QRectF boundingRect() const override;

private:
    CheckBoxItem* m_checkBox;
    QGraphicsPixmapItem* m_icon;
    LXGUI::LXSimpleTextItem* m_texts[4];
};
