/*
 * Builds the camera menu's keys and registers their buttons with the QPtzFunc that FindPtzFunc
 * returns, each under its command type. A release on the pad is translated into one of those
 * registered buttons and passed on to the command object. The back key runs no command: its click
 * becomes sgnOnSwitch, which QAsststWidget repeats as its own signal. Without a QPtzFunc the keys
 * still appear, but the pad does nothing.
 */
#include "RealPlayCtrl/Ptz/qptzmenu.h"

#include "RealPlayCtrl/Ptz/ptzbtns.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "View/Common/pixmapbuttonex.h"

namespace {
const QString kImageDir = QStringLiteral("./Skin/theme1/real/ptz/");
const QString kButtonStrip = QStringLiteral("./Skin/theme1/vudeve/button.png");
} // namespace

QPtzMenu::QPtzMenu(QWidget* parent) : QWidget(parent)
{
    // Created before OK, so that OK is stacked above the pad where the two overlap.
    m_pad = new PTZBtns(this, true);
    connect(m_pad, &PTZBtns::SignalReleased, this, &QPtzMenu::OnBtnDirectionReleased);
    m_ok = new PixmapButtonEx(this);
    m_ok->setToolTip(tr("OK"));
    m_ok->setEnabled(false);
    m_left = new PixmapButtonEx(this);
    m_up = new PixmapButtonEx(this);
    m_right = new PixmapButtonEx(this);
    m_down = new PixmapButtonEx(this);
    m_back = new PixmapButtonEx(this);
    m_back->setToolTip(tr("Switch to Control"));
    m_openMenu = new PixmapButtonEx(tr("Open Menu"), this);
    m_closeMenu = new PixmapButtonEx(tr("Close Menu"), this);

    m_ptzFunc = FindPtzFunc(this);
    // OnBtnDirectionReleased looks up types 40 to 43 again, so both places must use the same
    // numbers.
    if (m_ptzFunc) {
        m_ptzFunc->SetButton(44, m_ok);
        m_ptzFunc->SetButton(40, m_left);
        m_ptzFunc->SetButton(42, m_up);
        m_ptzFunc->SetButton(41, m_right);
        m_ptzFunc->SetButton(43, m_down);
        m_ptzFunc->SetButton(45, m_openMenu);
        m_ptzFunc->SetButton(46, m_closeMenu);
    }
    connect(m_back, &QPushButton::clicked, this, &QPtzMenu::sgnOnSwitch);

    m_ok->SetPixmapFiles(kImageDir + "enter_normal.png", kImageDir + "enter_hover.png",
                         kImageDir + "enter_pressed.png", kImageDir + "enter_disabled.png",
                         kImageDir + "enter_hover.png");
    m_back->SetPixmapStrip(kImageDir + "Menu2.png", 4);
    m_openMenu->SetPixmapStrip(kButtonStrip, 5);
    m_closeMenu->SetPixmapStrip(kButtonStrip, 5);
}

QPtzMenu::~QPtzMenu()
{
    disconnect(m_back, &QPushButton::clicked, this, &QPtzMenu::sgnOnSwitch);
    // Deleting a child also removes it from its parent, so QWidget does not delete it twice. The
    // pad is left to QWidget.
    for (PixmapButtonEx** button : {&m_ok, &m_left, &m_up, &m_right, &m_down, &m_back, &m_openMenu, &m_closeMenu}) {
        delete *button;
        *button = nullptr;
    }
}

void QPtzMenu::OnBtnDirectionReleased(int iDirection)
{
    int type = -1;
    // Only 0, 2, 4 and 6 have a menu key: 2 gives type 41, under which m_right is registered.
    switch (iDirection) {
    case 0: type = 42; break;
    case 2: type = 41; break;
    case 4: type = 43; break;
    case 6: type = 40; break;
    default: return;
    }
    // The slot is found by name at run time, so renaming it or changing its argument still
    // compiles but leaves the pad dead.
    if (m_ptzFunc && m_ptzFunc->Button(type))
        QMetaObject::invokeMethod(m_ptzFunc, "OnDirBtnsRelease", Q_ARG(QObject*, m_ptzFunc->Button(type)));
}

void QPtzMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_pad->move(32, 24);
    m_ok->setGeometry(71, 65, 42, 42);
    // These four only stand for the pad's directions in the command object, so they take no space.
    for (PixmapButtonEx* b : {m_left, m_up, m_right, m_down})
        b->setGeometry(0, 0, 0, 0);
    m_back->setGeometry(10, 10, 18, 18);
    m_openMenu->setGeometry(5, 150, 87, 24);
    m_closeMenu->setGeometry(96, 150, 87, 24);
}

QAsststWidget::QAsststWidget(QWidget* parent) : QWidget(parent)
{
    m_menu = new QPtzMenu(this);
    m_menu->move(0, 0);
    connect(m_menu, &QPtzMenu::sgnOnSwitch, this, &QAsststWidget::sgnOnSwitch);
    // Never shown; it gives type 39 a button in the command object.
    m_hidden = new PixmapButtonEx(this);
    m_hidden->hide();
    if (QPtzFunc* func = FindPtzFunc(this))
        func->SetButton(39, m_hidden);
}

void QAsststWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_menu->setGeometry(0, 0, width(), height());
}
