/*
 * Builds a fixed-height checkable button whose layout holds only a stretch and the marker label,
 * while the text is painted by the button itself; the marker's own visibility is the sole record
 * of whether the mark is on.
 */
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

void QAlarmListItem::Form::setupUi(QPushButton* item)
{
    if (item->objectName().isEmpty())
        item->setObjectName(QStringLiteral("QAlarmListItem"));
    item->resize(115, 24);
    item->setMinimumSize(0, 24);
    item->setMaximumSize(16777215, 24);
    item->setFocusPolicy(Qt::NoFocus);
    item->setWindowTitle(QStringLiteral("Form"));
    item->setText(QString());
    item->setCheckable(true);
    horizontalLayout = new QHBoxLayout(item);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(10, 0, 10, 0);
    horizontalSpacer = new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    lblPix = new QLabel(item);
    lblPix->setObjectName(QStringLiteral("lblPix"));
    lblPix->setFixedSize(16, 16);
    lblPix->setText(QString());
    horizontalLayout->addWidget(lblPix);
}

QAlarmListItem::QAlarmListItem(QWidget* parent) : QPushButton(parent), m_ui(new Form)
{
    m_ui->setupUi(this);
    m_ui->lblPix->hide();
}

QAlarmListItem::~QAlarmListItem()
{
    delete m_ui;
}

void QAlarmListItem::SetIndent(int pixels)
{
    // Each call replaces the item's whole style sheet, so an earlier indent is not added to.
    if (layout() != nullptr)
        setStyleSheet(QStringLiteral("QAlarmListItem{padding-left:%1px;}").arg(pixels));
}

void QAlarmListItem::SetMark(bool on)
{
    m_ui->lblPix->setVisible(on);
}

bool QAlarmListItem::HasMark() const
{
    // isHidden() looks at the label's own flag; isVisible() would also be false whenever the list
    // or a parent is not shown.
    return !m_ui->lblPix->isHidden();
}
