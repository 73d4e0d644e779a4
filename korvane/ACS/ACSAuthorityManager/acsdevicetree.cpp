#include "ACS/ACSAuthorityManager/acsdevicetree.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "facetta/vocombobox.h"
#include "meridcomponent/grouptreectrl.h"

AcsDeviceTree::AcsDeviceTree(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AcsDeviceTree"));
    resize(233, 423);
    setWindowTitle(QStringLiteral("AcsDeviceTree"));
    setToolTip(QString());
    setStatusTip(QString());
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    m_header = new Facetta::VoComboBox(this);
    m_header->setObjectName(QStringLiteral("cmbDataSelect"));
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setMinimumSize(0, 0);
    m_header->setFrame(false);
    m_header->setEditable(true);
    layout->addWidget(m_header);

    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("gbData"));
    QFont font = box->font();
    font.setKerning(true);
    box->setFont(font);
    box->setTitle(QString());
    auto* grid = new QGridLayout(box);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_tree = new MeridComponent::GroupTreeCtrl(box);
    m_tree->setObjectName(QStringLiteral("tvDataTree"));
    m_tree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_tree->setMouseTracking(true);
    m_tree->setFocusPolicy(Qt::NoFocus);
    m_tree->setAutoFillBackground(false);
    m_tree->setProperty("lineWidth", 0);
    m_tree->setProperty("dragEnabled", false);
    grid->addWidget(m_tree, 0, 0);
    layout->addWidget(box);

    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    connect(m_header, &Facetta::VoComboBox::SignalMousePress, this, &AcsDeviceTree::OnSelectCmbController);
}

void AcsDeviceTree::ShowPopup()
{
    // A list shown comes in front of everything (Qt raises it; the window order keeps it there).
    show();
    m_shown = true;
}

void AcsDeviceTree::HidePopup()
{
    hide();
    m_shown = false;
}

void AcsDeviceTree::SetComboText(const QString& text)
{
    m_header->setEditText(text);
    if (QLineEdit* edit = m_header->lineEdit())
        edit->deselect();
}

void AcsDeviceTree::OnSelectCmbController()
{
    if (m_shown)
        HidePopup();
}

void AcsDeviceTree::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), QColor(42, 46, 51));
}

void AcsDeviceTree::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    m_shown = false;
}
