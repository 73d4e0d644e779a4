#pragma once

#include <QWidget>

class PixmapButtonEx;
class PTZBtns;
class QPtzFunc;

// The keys of the camera's own on-screen menu: a four-direction pad for the cursor, OK, open and close,
// and the way back to PTZ control. Its buttons are registered with the panel's command object.
class QPtzMenu : public QWidget
{
    Q_OBJECT
public:
    explicit QPtzMenu(QWidget* parent);
    ~QPtzMenu() override;
    PTZBtns* Pad() const { return m_pad; }
    PixmapButtonEx* BackButton() const { return m_back; }

signals:
    void sgnOnSwitch();

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnBtnDirectionReleased(int iDirection);

private:
    QPtzFunc* m_ptzFunc = nullptr;
    PTZBtns* m_pad = nullptr;
    PixmapButtonEx* m_ok = nullptr;
    PixmapButtonEx* m_left = nullptr;
    PixmapButtonEx* m_up = nullptr;
    PixmapButtonEx* m_right = nullptr;
    PixmapButtonEx* m_down = nullptr;
    PixmapButtonEx* m_back = nullptr;
    PixmapButtonEx* m_openMenu = nullptr;
    PixmapButtonEx* m_closeMenu = nullptr;
};

// The container of the menu panel inside the PTZ control panel, shown in menu mode.
class QAsststWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QAsststWidget(QWidget* parent);
    QPtzMenu* Menu() const { return m_menu; }

signals:
    void sgnOnSwitch();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPtzMenu* m_menu = nullptr;
    PixmapButtonEx* m_hidden = nullptr;
};
