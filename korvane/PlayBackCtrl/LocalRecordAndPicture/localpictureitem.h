#pragma once

#include <QPixmap>
#include <QString>

#include "PlayBackCtrl/LocalRecordAndPicture/backgrounditem.h"

class QGraphicsDelayLoadPicItem;
namespace LXGUI {
class LXSimpleTextItem;
}

// The tile of a local picture: the picture itself (thumbnails) or an icon (list) and four text lines.
class LocalPictureItem : public BackgroundItem
{
public:
    LocalPictureItem(qreal x, qreal y, qreal width, qreal height, QGraphicsItem* parent = nullptr);

    void SetPicture(const QPixmap& pixmap);
    void SetPicturePath(const QString& path);
    void SetIcon(const QPixmap& pixmap);
    void SetTexts(const QString& text1, const QString& text2, const QString& text3, const QString& text4);
    // The texts the layout's filter searches: the first three.
    void GetTexts(QString& text1, QString& text2, QString& text3) const;
    QString Text(int n) const;

    QGraphicsDelayLoadPicItem* PictureItem() const { return m_picture; }

    void ArrangeChildren() override;
    void SetChecked(bool) override {}
    QRectF boundingRect() const override;

private:
    QGraphicsDelayLoadPicItem* m_picture;
    QGraphicsPixmapItem* m_icon;
    LXGUI::LXSimpleTextItem* m_texts[4];
};
