#include "View/MainForm/helpmenu.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include "System/qsystem.h"
#include "View/MainForm/aboutdlg.h"

// --- MenuItem ----------------------------------------------------------------------------------------------

MenuItem::MenuItem(const QString& text, const QString& iconPath, const QRect& iconPart, QWidget* parent)
    : QWidget(parent), m_text(text), m_icon(iconPath), m_iconPart(iconPart)
{
    setFixedSize(140, 24);
    m_textLabel = new QLabel(text, this);
    m_textLabel->setObjectName(QStringLiteral("MenuItemText"));
    m_textLabel->setGeometry(45, 0, 85, 24);
}

void MenuItem::enterEvent(QEvent* /*event*/)
{
    m_hovered = true;
    update();
}

void MenuItem::leaveEvent(QEvent* /*event*/)
{
    m_hovered = false;
    update();
}

void MenuItem::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), m_hovered ? QColor(0, 176, 255) : QColor(30, 32, 33));
    if (!m_icon.isNull())
        painter.drawPixmap(QRect(12, 4, 16, 16), m_icon, m_iconPart);
}

void MenuItem::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    emit SignalClicked();
}

// --- HelpMenu ----------------------------------------------------------------------------------------------

HelpMenu::HelpMenu(QWidget* parent) : QWidget(parent)
{
    const QRect part(0, 0, 16, 16);
    m_lockItem = new MenuItem(tr("Lock Screen"), QStringLiteral("./Skin/theme1/homepage/toolbar_lock.png"), part);
    m_switchItem = new MenuItem(tr("Switch User"), QStringLiteral("./Skin/theme1/homepage/toolbar_switchuser.png"), part);
    m_documentItem = new MenuItem(tr("Document"), QStringLiteral("./Skin/theme1/homepage/bar_Document.png"), part);
    m_aboutItem = new MenuItem(tr("About"), QStringLiteral("./Skin/theme1/homepage/bar_about.png"), part);

    connect(m_lockItem, &MenuItem::SignalClicked, this, &HelpMenu::SignalLockScreen);
    connect(m_switchItem, &MenuItem::SignalClicked, this, &HelpMenu::SignalLoginOut);
    connect(m_documentItem, &MenuItem::SignalClicked, this, &HelpMenu::OnOpenDocument);
    connect(m_aboutItem, &MenuItem::SignalClicked, this, &HelpMenu::OnOpenAbout);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(10);
    layout->addWidget(m_lockItem);
    layout->addWidget(m_switchItem);
    layout->addWidget(m_documentItem);
    layout->addWidget(m_aboutItem);

    m_background.load(QStringLiteral("./Skin/theme1/menu/menu_background.png"));
    setFixedSize(140, 150);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Popup);
}

QString HelpMenu::HelpDocumentPath()
{
    // Settings.ini's "HelpFile<language>" below the program folder; without one, the program folder and "/".
    const QSystem* system = QSystem::GetInstance();
    const QString path = system->m_SettingsInfo.HelpFilePath;
    return path.isEmpty() ? system->m_AppDir + QLatin1Char('/') : path;
}

void HelpMenu::OnOpenDocument()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(HelpDocumentPath()));
    hide();
}

void HelpMenu::OnOpenAbout()
{
    hide();
    if (parentWidget() == nullptr)
        return;
    AboutDlg dialog(parentWidget());
    dialog.exec();
}

void HelpMenu::OnOpenUserGuide()
{
}

void HelpMenu::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawPixmap(rect(), m_background);
}
