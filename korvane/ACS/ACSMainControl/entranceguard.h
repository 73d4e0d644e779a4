#pragma once

#include <cstdint>

#include <QGraphicsWidget>
#include <QPixmap>
#include <QString>

#include "lxgui/structscalerect.h"

class EntranceGuardButton;
class QGraphicsTextItem;

// One door of one access controller in the console's door grid: a 180 x 100 cell with the door's state
// icon, its name below the cell and, while the pointer is over it or the door is located, the "Open Door"
// and "Close Door" buttons. It only draws and reports; its door group gives it its identity and state.
class EntranceGuard : public QGraphicsWidget
{
    Q_OBJECT
public:
    // Item data key of a command button: 0 open, 1 close, 2 cancel.
    static const int kButtonKey = 100;
    static const int kCellWidth = 180;
    static const int kCellHeight = 100;
    static const int kButtonWidth = 70;
    static const int kButtonHeight = 24;

    explicit EntranceGuard(QGraphicsItem* parent = nullptr);
    ~EntranceGuard() override;

    void SetDeviceId(int64_t deviceId) { m_deviceId = deviceId; }
    int64_t GetDeviceId() const { return m_deviceId; }
    void SetDoorNo(int doorNo) { m_doorNo = doorNo; }
    int GetDoorNo() const { return m_doorNo; }
    void SetOnline(bool online);
    bool IsOnline() const { return m_online; }
    void SetState(int state);
    int GetState() const { return m_state; }
    void SetLocated(bool located);
    bool IsLocated() const { return m_located; }
    void SetPressed(bool pressed);
    bool IsPressed() const { return m_pressed; }
    void SetName(const QString& name);
    const QString& GetName() const { return m_name; }
    bool IsElided() const { return m_elided; }

    EntranceGuardButton* OpenButton() const { return m_openButton; }
    EntranceGuardButton* CloseButton() const { return m_closeButton; }
    EntranceGuardButton* CancelButton() const { return m_cancelButton; }
    QGraphicsTextItem* NameLabel() const { return m_nameLabel; }

    // The picture under "./Skin/theme1/ACS/" drawn for a display state; empty for none (state 7 or unknown).
    static QString IconFile(int state, bool online);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void SignalOpenBtnClicked();
    void SignalCloseBtnClicked();
    void SignalCancelBtnClicked();
    void SignalACSClicked();

public slots:
    void OnGeometryChanged();
    void OnOpenBtnClicked();
    void OnCloseBtnClicked();
    void OnCancelBtnClicked();

protected:
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    EntranceGuardButton* MakeButton(const QString& caption, int key);
    void PlaceButtons();

    LXGUI::StructScaleRect m_placement;
    int64_t m_deviceId = -1;
    int m_doorNo = -1;
    QString m_name;
    bool m_pressed = false;
    bool m_resetOpen = false;
    bool m_online = true;
    bool m_hovered = false;
    int m_state = 3;
    bool m_located = false;
    EntranceGuardButton* m_openButton = nullptr;
    EntranceGuardButton* m_closeButton = nullptr;
    EntranceGuardButton* m_cancelButton = nullptr;
    QPixmap m_buttonStrip;
    QPixmap m_normalPart;
    QPixmap m_highlightedPart;
    QGraphicsTextItem* m_nameLabel = nullptr;
    bool m_elided = false;
};
