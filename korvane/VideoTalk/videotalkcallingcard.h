#pragma once

#include <QGraphicsWidget>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include "VideoTalk/callingcardedit.h"
#include "VideoTalk/videotalkcardservices.h"

class QGraphicsPixmapItem;

// One resident's room in the address book: its address, online state, the operator's name and phone for it
// and a call button. A click selects it, the button calls an online room, and a click on the name or phone
// line edits that line in place.
class VideoTalkCallingCard : public QGraphicsWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 210;
    static constexpr int kHeight = 130;
    // Left edges of the call button's frames in its image strip.
    static constexpr int kFrameNormal = 0;
    static constexpr int kFrameHover = 40;
    static constexpr int kFrameOffline = 120;
    // The longest name or phone, in UTF-8 bytes.
    static constexpr int kRemarkMaxBytes = 30;

    VideoTalkCallingCard(const VideoTalkCardServices& services, QGraphicsItem* parent = nullptr);
    ~VideoTalkCallingCard() override;

    void SetContactInfo(const QString& number, const QString& fullAddress, const QString& shortAddress);
    void SetRemark(const QString& name, const QString& phone);
    void SetOnline(bool online);
    void SetSelected(bool selected);
    QString GetNumber() const { return m_strNumber; }
    // Hands the name and phone to the intercom module and reports them; saved even when nothing changed.
    void SaveRemark();

    // What a test reads.
    QString Name() const { return m_strName; }
    QString Phone() const { return m_strPhone; }
    QString FullAddress() const { return m_strFullAddress; }
    QString ShortAddress() const { return m_strShortAddress; }
    bool IsOnline() const { return m_bOnline; }
    bool IsCardSelected() const { return m_bSelected; }
    bool IsEditingName() const { return m_bEditingName; }
    bool IsEditingPhone() const { return m_bEditingPhone; }
    CallingCardEdit* NameEdit() const { return m_pNameEdit; }
    CallingCardEdit* PhoneEdit() const { return m_pPhoneEdit; }
    QGraphicsPixmapItem* CallButton() const { return m_pCallButton; }
    // Left edge of the strip frame the call button shows.
    int CallButtonFrame() const { return m_iButtonFrame; }

signals:
    void SignalMousePress(QString strNumber);
    void SignalCall(QString strNumber);
    void SignalModifyRemark(QString strNumber, QString strName, QString strPhone);

protected:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

protected slots:
    void OnTextChanged(QString strText);
    void OnNameEditFinished();
    void OnPhoneEditFinished();

private:
    void ShowButtonFrame(int x);
    CallingCardEdit* CreateEdit(QWidget* viewport, bool nameEdit);
    void OpenEdit(CallingCardEdit* edit, const QPoint& topLeft, const QString& text);

    VideoTalkCardServices m_services;
    // The editors are widgets of the view's viewport; they go with the card, or with the viewport if it
    // goes first.
    QPointer<CallingCardEdit> m_pNameEdit;
    QPointer<CallingCardEdit> m_pPhoneEdit;
    QGraphicsPixmapItem* m_pCallButton = nullptr;
    QPixmap m_pixCallStrip;
    QString m_strNumber;
    QString m_strFullAddress;
    QString m_strShortAddress;
    QString m_strName;
    QString m_strPhone;
    bool m_bOnline = false;
    bool m_bSelected = false;
    bool m_bEditingName = false;
    bool m_bEditingPhone = false;
    bool m_bCallPressed = false;
    int m_iButtonFrame = kFrameOffline;
};
