#pragma once

#include <cstdint>

#include <QFrame>
#include <QString>

#include "VideoTalk/videotalksupervisorservices.h"

class QLabel;
class QToolButton;
namespace Ui {
class VideoTalkSupervisorCard;
}

// One management centre on the centres page: its name, number and status, buttons to move it one place up
// or down in the priority order and to call it, and on the card of the client's own centre a present/away
// switch and the server address dialog. A card is selected with the mouse and can be dropped onto another
// card to exchange the two places. It holds no list and decides no order: it tells the page what the
// operator wants, and the page sets the order, the statuses and the selection.
//
// Everything runs on the GUI thread.
class VideoTalkSupervisorCard : public QFrame
{
    Q_OBJECT
public:
    enum Status { StatusOffline = 0, StatusOnline = 1, StatusBusy = 2, StatusLeave = 3 };
    // The drag data's format: the dragged card's identifier as decimal text.
    static const char kDragFormat[];

    // services: the intercom module (the away switch), the call dialog and what the server address dialog
    // takes; borrowed. local: the client's own centre.
    VideoTalkSupervisorCard(const VideoTalkSupervisorServices& services, bool local, QWidget* parent);
    ~VideoTalkSupervisorCard() override;

    void SetId(int64_t id) { m_iId = id; }
    int64_t GetId() const { return m_iId; }
    void SetName(const QString& name);
    // Keeps the whole number; the card shows its ninth to sixteenth characters.
    void SetNumber(const QString& number);
    QString GetNumber() const { return m_strNumber; }
    // One of Status; any other value is kept and changes nothing shown.
    void SetStatus(int status);
    int GetStatus() const { return m_iStatus; }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }
    bool IsHovered() const { return m_bHovered; }
    bool IsLocal() const { return m_bLocal; }
    // True while the card runs a loop of its own (a drag, the call dialog): it must not be deleted then.
    bool IsBusy() const { return m_iBusy > 0; }

signals:
    void SignalSelected(QObject* card);
    void SignalStatusChanged(QString number);
    void SignalRaisePriority(QString number);
    void SignalReducePriority(QString number);
    void SignalExchange(int64_t draggedId, int64_t targetId);
    // The card's own loop ended (see IsBusy).
    void SignalIdle();

public slots:
    void OnBtnAddress();
    void OnBtnMoveLeft();
    void OnBtnMoveRight();
    void OnBtnChangeStatus();
    void OnBtnCall();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Another card's drag: the only drop a card takes.
    bool IsCardDrag(const QDropEvent* event) const;
    void Repolish(QWidget* widget);
    // The status keeps the width of its text, within the form's 60 to 140 pixels.
    void FitStatusWidth();

    Ui::VideoTalkSupervisorCard* m_pUi = nullptr;
    QLabel* m_pIcon = nullptr;
    QToolButton* m_pStatusButton = nullptr;
    int64_t m_iId = -1;
    QString m_strNumber;
    bool m_bLocal = false;
    int m_iBusy = 0;
    int m_iStatus = StatusOffline;
    bool m_bSelected = false;
    bool m_bHovered = false;
    VideoTalkSupervisorServices m_services;
};
