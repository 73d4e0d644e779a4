/*
 * Wraps one department tree in a panel fixed at 190 pixels wide and refills it from the person
 * store, once in the constructor and again on each show. Clicks in the tree are passed on through
 * SignalClickDepItem, so users of the panel need not know the inner widget.
 */
#include "ACS/ACSLogManager/attendancedeptree.h"

#include <QGridLayout>
#include <QPainter>
#include <QStyleOption>

#include "ACS/ACSUserManager/deptreewidget.h"

namespace {
// Tree labels without person counts.
constexpr int kPlainNames = 1;
}

AttendanceDepTree::AttendanceDepTree(MeridModel::ACSUserDataManager* persons, QWidget* parent)
    : QWidget(parent), m_pPersons(persons)
{
    // Creates m_pAcsDepTreeWidget, so it has to run before the lines below, which use the pointer
    // unchecked.
    SetupUi();
    m_pAcsDepTreeWidget->SetMenuEnabled(false);
    // The tree applies the search bar's visibility as it loads.
    m_pAcsDepTreeWidget->SetSearchVisible(false);
    LoadTree();
    // Connected after the first load, so nothing the tree emits during that load is forwarded.
    // Loads started by showEvent run with the connection in place.
    connect(m_pAcsDepTreeWidget, &AccessControlUI::DepTreeWidget::sgnClickDepItem, this,
            &AttendanceDepTree::SignalClickDepItem);
}

void AttendanceDepTree::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AttendanceDepTree"));
    resize(190, 457);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumWidth(190);
    setMaximumWidth(190);
    setWindowTitle(QStringLiteral("Form"));
    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pAcsDepTreeWidget = new AccessControlUI::DepTreeWidget(this);
    m_pAcsDepTreeWidget->setObjectName(QStringLiteral("m_pAcsDepTreeWidget"));
    m_pAcsDepTreeWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_pAcsDepTreeWidget->setFixedWidth(190);
    m_pAcsDepTreeWidget->setStyleSheet(QStringLiteral("border:1px solid #303439;\nbackground-color: rgb(58, 62, 67);"));
    layout->addWidget(m_pAcsDepTreeWidget, 0, 0);
}

// Each load ends with the root selected, so a department picked earlier does not stay selected
// when the panel is shown again.
void AttendanceDepTree::LoadTree()
{
    if (!m_pPersons)
        return;
    m_pAcsDepTreeWidget->LoadDepartments(m_pPersons, kPlainNames);
    m_pAcsDepTreeWidget->SelectRoot();
}

void AttendanceDepTree::showEvent(QShowEvent* event)
{
    LoadTree();
    QWidget::showEvent(event);
}

void AttendanceDepTree::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // A plain widget paints its style-sheet background only when asked to.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
