#include "View/SystemConfig/qsystemconfigpiece.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

QSystemConfigPiece::QSystemConfigPiece(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
}

void QSystemConfigPiece::SetupUi()
{
    setObjectName(QStringLiteral("QSystemConfigPiece"));
    resize(362, 168);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_lblHeader = new QLabel(QStringLiteral("Header"), this);
    m_lblHeader->setObjectName(QStringLiteral("lblHeader"));
    m_lblHeader->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    horizontalLayout->addWidget(m_lblHeader);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    horizontalLayout->addWidget(frame);
    verticalLayout->addLayout(horizontalLayout);

    m_layout = new QHBoxLayout();
    m_layout->setObjectName(QStringLiteral("layout"));
    m_layout->setSpacing(0);
    m_layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto* wndWindow = new QWidget(this);
    wndWindow->setObjectName(QStringLiteral("wndWindow"));
    wndWindow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_layout->addWidget(wndWindow);
    verticalLayout->addLayout(m_layout);
}

void QSystemConfigPiece::SetTitle(const QString& title)
{
    m_lblHeader->setText(title);
}

QString QSystemConfigPiece::Title() const
{
    return m_lblHeader->text();
}

void QSystemConfigPiece::SetContentWidget(QWidget* page)
{
    if (page == nullptr || m_content != nullptr)
        return;
    m_content = page;
    m_layout->addWidget(page);
}
