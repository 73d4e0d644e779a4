/*
 * Shows the channels as check boxes in a scrolling column and answers which are ticked.
 * SetChannels rebuilds the column, and the layout itself is the record that Boxes walks for the
 * lookups. A box's tick reaches OnCheckBoxClicked, which copies it to the tile grid when both sit
 * in one stacked widget, then passes the state on as a signal; ticks made in the grid come in
 * through SetCheckState.
 */
#include "LocalNvr/qchannellistwidget.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "LocalNvr/myqcheckbox.h"
#include "LocalNvr/qchannelbreviarywigdet.h"

QChannelListWidget::QChannelListWidget(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
}

QChannelListWidget::~QChannelListWidget() = default;

void QChannelListWidget::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QChannelListWidget"));
    resize(400, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(false);

    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setWidgetResizable(true);
    m_contents = new QWidget();
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_contents->setGeometry(QRect(0, 0, 398, 298));
    QPalette palette;
    const QColor window(47, 51, 55);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, QColor(255, 255, 255));
        palette.setColor(group, QPalette::Window, window);
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Window, window);
    m_contents->setPalette(palette);

    auto* gridLayout_2 = new QGridLayout(m_contents);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    m_verticalLayout = new QVBoxLayout();
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setContentsMargins(10, 10, 10, 10);
    m_verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    gridLayout_2->addLayout(m_verticalLayout, 0, 0);
    // The stretching spacer in column 1 takes the spare width, keeping the boxes at the left.
    gridLayout_2->addItem(new QSpacerItem(244, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    m_scrollArea->setWidget(m_contents);
    gridLayout->addWidget(m_scrollArea, 0, 0);
}

QList<MyQCheckBox*> QChannelListWidget::Boxes() const
{
    QList<MyQCheckBox*> boxes;
    for (int n = 0; n < m_verticalLayout->count(); ++n) {
        // The closing spacer has no widget; the cast of its null yields null, so just the check
        // boxes are collected.
        if (auto* box = qobject_cast<MyQCheckBox*>(m_verticalLayout->itemAt(n)->widget()))
            boxes.append(box);
    }
    return boxes;
}

void QChannelListWidget::SetChannels(const std::vector<int>& channels, const std::vector<QString>& names)
{
    while (QLayoutItem* item = m_verticalLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // This comes after the clearing, so unequal or empty input leaves an empty list instead of the
    // previous channels.
    if (channels.empty() || names.empty() || channels.size() != names.size())
        return;
    for (size_t i = 0; i < channels.size(); ++i) {
        auto* box = new MyQCheckBox(channels[i]);
        box->SetText(names[i]);
        connect(box, &MyQCheckBox::OnSignalCheckBoxClicked, this, &QChannelListWidget::OnCheckBoxClicked);
        m_verticalLayout->addWidget(box, 0, Qt::Alignment());
    }
    // Keeps the boxes packed at the top.
    m_verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void QChannelListWidget::SetCheckState(int state, int iChannel)
{
    for (MyQCheckBox* box : Boxes()) {
        // A box already in the wanted state is passed over, which stops a tick from bouncing
        // between list and grid.
        if (box->GetChannel() == iChannel && box->checkState() != state) {
            box->setCheckState(static_cast<Qt::CheckState>(state));
            return;
        }
    }
}

void QChannelListWidget::SetAllCheckState(int state)
{
    for (MyQCheckBox* box : Boxes()) {
        if (box->checkState() != state)
            box->setCheckState(static_cast<Qt::CheckState>(state));
    }
}

int QChannelListWidget::GetSelectState() const
{
    const QList<MyQCheckBox*> boxes = Boxes();
    int checked = 0;
    // Partially ticked boxes do not count as ticked. Two of five give 1, and five of five give 2,
    // the values of Qt::CheckState.
    for (const MyQCheckBox* box : boxes)
        checked += box->checkState() == Qt::Checked ? 1 : 0;
    if (checked == 0)
        return 0;
    return checked == boxes.size() ? 2 : 1;
}

void QChannelListWidget::GetCheckedChannels(std::vector<int>& channels) const
{
    // The caller's vector is replaced, not added to; it receives channel values, not row
    // positions.
    channels.clear();
    for (const MyQCheckBox* box : Boxes()) {
        if (box->checkState() == Qt::Checked)
            channels.push_back(box->GetChannel());
    }
}

void QChannelListWidget::OnCheckBoxClicked(int state, int index)
{
    // Position 0 of the stack has to be the grid. Elsewhere, as in a scroll area, the cast gives
    // null and mirroring is skipped.
    if (auto* stack = qobject_cast<QStackedWidget*>(parentWidget())) {
        if (auto* grid = qobject_cast<QChannelBreviaryWigdet*>(stack->widget(0)))
            grid->SetCheckState(state, index);
    }
    emit OnSignalCheckBoxClicked(state);
}
