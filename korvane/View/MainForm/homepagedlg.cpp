#include "View/MainForm/homepagedlg.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/homepagecontainer.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "qtalclientapp.h"

HomePageDlg::HomePageDlg(QWidget* parent) : QFrame(parent)
{
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("HomePageScroll"));
    m_scrollArea->viewport()->setObjectName(QStringLiteral("HomePageViewport"));
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = m_scrollArea->palette();
    palette.setColor(QPalette::Window, QColor(41, 45, 50));
    m_scrollArea->setPalette(palette);
    m_scrollArea->setAutoFillBackground(true);
    // The view inside paints over the area: it gets the same colour.
    m_scrollArea->viewport()->setPalette(palette);
    m_scrollArea->viewport()->setAutoFillBackground(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);

    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_scrollArea);

    m_container = new HomePageContainer(this);
    m_container->setGeometry(rect());
    m_scrollArea->setWidget(m_container);
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->ensureWidgetVisible(m_container, 50, 50);

    m_timer = new QTimer(this);
    connect(m_container, &HomePageContainer::SignalCreateModule, this, &HomePageDlg::OnCreateModule);
    connect(m_timer, &QTimer::timeout, this, &HomePageDlg::OnRefreshPage);
    connect(m_container, &HomePageContainer::SignalPageSizeChanged, this, &HomePageDlg::OnRefreshPage);
    connect(m_container, &HomePageContainer::SignalMoveHomePoint, this, &HomePageDlg::OnSignalMoveHomePoint);
    m_timer->start(50);
}

void HomePageDlg::resizeEvent(QResizeEvent* event)
{
    if (m_container != nullptr && m_scrollArea != nullptr) {
        QRect area(QPoint(0, 0), m_scrollArea->size());
        // The scroll bar takes its width from the view when it shows.
        area.setWidth(m_scrollArea->viewport()->width());
        const int bottom = m_container->GetPagesBottom();
        if (bottom > area.height())
            area.setHeight(bottom);
        m_container->setGeometry(area);
    }
    QFrame::resizeEvent(event);
}

void HomePageDlg::OnRefreshPage()
{
    if (m_container == nullptr || !m_container->IsPagesReady())
        return;
    m_timer->stop();
    resizeEvent(nullptr);
}

void HomePageDlg::OnCreateModule(int moduleIndex)
{
    if (moduleIndex < 0 || moduleIndex > DEFAULTPAGE_MODULE)
        return;
    QTalHomePage* holder = TalClientApp().m_pHomePage;
    if (holder != nullptr)
        holder->OpenModule(moduleIndex, qobject_cast<QSingleMainDlg*>(parentWidget()), true);
}

void HomePageDlg::OnSignalMoveHomePoint(int y)
{
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    bar->setValue(bar->value() - y);
}

void HomePageDlg::customEvent(QEvent* event)
{
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    if (!request || QSystem::GetInstance()->m_SystemConfig.InitialPage != 4)
        return;
    QRecoverSubWndBase::AnswerRequest(request, DEFAULTPAGE_MODULE, !isHidden());
}
