#include "Dialogs/qtourpositemwidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace {
QVariant EntryData(TourSceneEntry* scene)
{
    return QVariant::fromValue<quint64>(reinterpret_cast<quintptr>(scene));
}

TourSceneEntry* EntryOf(const QVariant& data)
{
    return reinterpret_cast<TourSceneEntry*>(static_cast<quintptr>(data.toULongLong()));
}
} // namespace

QTourPosItemWidget::QTourPosItemWidget(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
    QMetaObject::connectSlotsByName(this);
}

QTourPosItemWidget::~QTourPosItemWidget() = default;

void QTourPosItemWidget::SetupUi()
{
    setObjectName(QStringLiteral("TourPosItemForm"));
    resize(222, 23);
    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setContentsMargins(0, 0, 5, 0);
    m_gridLayout->setSizeConstraint(QLayout::SetMinimumSize);

    m_labTourPos = new QLabel(this);
    m_labTourPos->setObjectName(QStringLiteral("m_labTourPos"));
    m_labTourPos->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_labTourPos->setAlignment(Qt::AlignCenter);
    m_gridLayout->addWidget(m_labTourPos, 0, 0);

    m_cmbTourScene = new QComboBox(this);
    m_cmbTourScene->setObjectName(QStringLiteral("m_cmbTourScene"));
    m_cmbTourScene->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_gridLayout->addWidget(m_cmbTourScene, 0, 1);

    m_spDurationTime = new QSpinBox(this);
    m_spDurationTime->setObjectName(QStringLiteral("m_spDurationTime"));
    m_spDurationTime->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_spDurationTime->setAlignment(Qt::AlignCenter);
    m_spDurationTime->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_gridLayout->addWidget(m_spDurationTime, 0, 2);
}

void QTourPosItemWidget::SetIndex(int index)
{
    m_index = index;
}

void QTourPosItemWidget::SetTitle(const QString& title)
{
    m_labTourPos->setText(title);
}

void QTourPosItemWidget::AddScene(TourSceneEntry* scene)
{
    if (scene)
        m_cmbTourScene->addItem(scene->strName, EntryData(scene));
}

void QTourPosItemWidget::ClearScenes()
{
    m_cmbTourScene->clear();
}

void QTourPosItemWidget::RemoveScene(int itemIndex)
{
    m_cmbTourScene->removeItem(itemIndex);
}

void QTourPosItemWidget::RemoveSceneEntry(TourSceneEntry* scene)
{
    const int index = FindScene(scene);
    if (index >= 0)
        m_cmbTourScene->removeItem(index);
}

void QTourPosItemWidget::UpdateSceneText(int itemIndex)
{
    if (itemIndex < 0 || itemIndex >= m_cmbTourScene->count())
        return;
    if (TourSceneEntry* scene = EntryOf(m_cmbTourScene->itemData(itemIndex)))
        m_cmbTourScene->setItemText(itemIndex, scene->strName);
}

TourSceneEntry* QTourPosItemWidget::GetCurrentScene() const
{
    const int index = m_cmbTourScene->currentIndex();
    return index < 0 ? nullptr : EntryOf(m_cmbTourScene->itemData(index));
}

int QTourPosItemWidget::GetCurrentSceneIndex() const
{
    return m_cmbTourScene->currentIndex();
}

int QTourPosItemWidget::SelectSceneById(int id)
{
    int found = -1;
    for (int i = 0; i < m_cmbTourScene->count(); ++i) {
        const TourSceneEntry* scene = EntryOf(m_cmbTourScene->itemData(i));
        if (scene && scene->nId == id) {
            found = i;
            break;
        }
    }
    m_cmbTourScene->setCurrentIndex(found);
    return 0;
}

void QTourPosItemWidget::SelectScene(TourSceneEntry* scene)
{
    m_cmbTourScene->setCurrentIndex(FindScene(scene));
}

void QTourPosItemWidget::SetDuration(int seconds)
{
    m_spDurationTime->setValue(seconds);
}

int QTourPosItemWidget::GetDuration() const
{
    return m_spDurationTime->value();
}

void QTourPosItemWidget::SetDurationRange(int minimum, int maximum)
{
    m_spDurationTime->setRange(minimum, maximum);
}

void QTourPosItemWidget::on_m_cmbTourScene_currentIndexChanged(int index)
{
    emit SceneChanged(m_index, index);
}

int QTourPosItemWidget::FindScene(TourSceneEntry* scene) const
{
    if (!scene)
        return -1;
    return m_cmbTourScene->findData(EntryData(scene));
}
