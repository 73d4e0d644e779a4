#pragma once

#include <QPixmap>
#include <QString>

#include "PlayBackCtrl/LocalRecordAndPicture/backgrounditem.h"

class CheckBoxItem;
class QGraphicsDelayLoadPicItem;
namespace LXGUI {
class LXSimpleTextItem;
}

// The tile of a local record file: a picture of the recording (thumbnails) or an icon (list), four text
// lines and a check box.
class LocalRecordItem : public BackgroundItem
{
public:
    LocalRecordItem(qreal x, qreal y, qreal width, qreal height, const QPixmap& unchecked, const QPixmap& checked,
                    QGraphicsItem* parent = nullptr);

    // The placeholder shown until the picture at SetPicturePath is loaded.
    void SetPicture(const QPixmap& pixmap);
    void SetPicturePath(const QString& path);
    void SetIcon(const QPixmap& pixmap);
    void SetTexts(const QString& text1, const QString& text2, const QString& text3, const QString& text4);
    // The texts the layout's filter searches: the first and the third.
    void GetTexts(QString& text1, QString& text3) const;
    QString Text(int n) const;
    void SetRecordFileId(int id) { m_recordFileId = id; }
    int GetRecordFileId() const { return m_recordFileId; }

    QGraphicsDelayLoadPicItem* PictureItem() const { return m_picture; }
    QPixmap Icon() const;

    void ArrangeChildren() override;
    bool IsChecked() const override;
    void SetChecked(bool checked) override;
    QRectF boundingRect() const override;

private:
    QGraphicsDelayLoadPicItem* m_picture;
    QGraphicsPixmapItem* m_icon;
    LXGUI::LXSimpleTextItem* m_texts[4];
    CheckBoxItem* m_checkBox;
    int m_recordFileId = -1;
};
