/*
 * Shows one plan as a painted picture, a name field and a delete button, and turns clicks and
 * edits into signals. The picture is a bare child widget whose events all pass through
 * eventFilter, which paints it and reports picks. The recorded name m_strPlanName changes only in
 * SetPlanName; a finished edit is compared with it and sent out as a request, so field and record
 * may differ until SetPlanName is called again.
 */
#include "VideoWall/planthumbnailitem.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

#include "VideoWall/plannamerule.h"
#include "lxgui/lxlineedit.h"

namespace {
const QColor kSelectedBorder(0x05, 0x69, 0xFF);
const QColor kPlainBorder(0x13, 0x13, 0x14);
const QColor kLogoFill(0x21, 0x22, 0x25);
} // namespace

PlanThumbnailItem::PlanThumbnailItem(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
    // The filter both draws the picture and takes its clicks; without it the picture would stay
    // blank.
    m_wgtLogo->installEventFilter(this);
    connect(m_btnDelete, &QToolButton::clicked, this, &PlanThumbnailItem::OnDeletePlanBtnClicked);
    connect(m_lineEditPlanName, &QLineEdit::editingFinished, this, &PlanThumbnailItem::OnEditPlanNameFinished);
}

PlanThumbnailItem::~PlanThumbnailItem()
{
    // The child still exists here, since the base class deletes the children after this body.
    m_wgtLogo->removeEventFilter(this);
}

void PlanThumbnailItem::SetupUi()
{
    setObjectName(QStringLiteral("PlanThumbnailItem"));
    resize(190, 125);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The contents fit these sizes: 5 + 180 + 5 gives the width of 190, and 5 + 90 + 5 + 18 + 5 =
    // 123 stays within the height of 125. Change them together.
    setMinimumSize(190, 125);
    setMaximumSize(190, 134);

    QGridLayout* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(5);
    grid->setContentsMargins(0, 5, 0, 5);
    grid->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0);
    m_wgtLogo = new QWidget(this);
    m_wgtLogo->setObjectName(QStringLiteral("wgtLogo"));
    m_wgtLogo->setFixedSize(180, 90);
    grid->addWidget(m_wgtLogo, 0, 1);
    grid->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 2);

    QHBoxLayout* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(10);
    m_lineEditPlanName = new LXGUI::LXLineEdit(this);
    m_lineEditPlanName->setObjectName(QStringLiteral("lineEditPlanName"));
    m_lineEditPlanName->setFixedSize(150, 18);
    row->addWidget(m_lineEditPlanName);
    m_btnDelete = new QToolButton(this);
    m_btnDelete->setObjectName(QStringLiteral("btnDelete"));
    m_btnDelete->setFixedSize(18, 18);
    row->addWidget(m_btnDelete);
    grid->addLayout(row, 1, 1);
}

void PlanThumbnailItem::SetPlanName(const QString& name, bool edit)
{
    // Setting text from code does not raise editingFinished, so filling the field sends no rename
    // request.
    m_lineEditPlanName->setText(name);
    m_lineEditPlanName->setToolTip(name);
    m_strPlanName = name;
    if (edit) {
        m_lineEditPlanName->setFocus(Qt::OtherFocusReason);
        m_lineEditPlanName->selectAll();
    }
}

void PlanThumbnailItem::SetSelected(bool selected)
{
    // Marks this item only and emits nothing; clearing the other items' marks is up to the strip.
    m_bSelected = selected;
    update();
}

void PlanThumbnailItem::HideDeleteButton()
{
    m_btnDelete->hide();
}

void PlanThumbnailItem::OnDeletePlanBtnClicked()
{
    emit SignalDeletePlan(m_lineEditPlanName->text());
}

void PlanThumbnailItem::OnEditPlanNameFinished()
{
    // Taking the focus away ends the edit once more; that second report must not run this again.
    disconnect(m_lineEditPlanName, &QLineEdit::editingFinished, this, &PlanThumbnailItem::OnEditPlanNameFinished);
    m_lineEditPlanName->clearFocus();
    connect(m_lineEditPlanName, &QLineEdit::editingFinished, this, &PlanThumbnailItem::OnEditPlanNameFinished);

    // With "A" recorded, typing " B " leaves "B" in the field and requests a rename from "A" to
    // "B". Typing " A " only restores "A", because the trimmed text equals the record.
    const QString shown = m_lineEditPlanName->text();
    const QString trimmed = PlanNameRule::Trimmed(shown);
    if (trimmed != shown) {
        disconnect(m_lineEditPlanName, &QLineEdit::editingFinished, this,
                   &PlanThumbnailItem::OnEditPlanNameFinished);
        m_lineEditPlanName->setText(trimmed);
        connect(m_lineEditPlanName, &QLineEdit::editingFinished, this, &PlanThumbnailItem::OnEditPlanNameFinished);
    }
    // The recorded name stays until the page confirms the rename (or puts the old one back).
    if (trimmed != m_strPlanName)
        emit SignalRenamePlan(m_strPlanName, trimmed);
}

void PlanThumbnailItem::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // The skin's style sheet may give the item a background; draw it as a plain widget would.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setPen(QPen(m_bSelected ? kSelectedBorder : kPlainBorder, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the given width and height, so the minus one keeps
    // the right and bottom edges inside the item.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

// May run only while the picture's own paint event is being handled, because Qt does not allow
// painting on a widget at other times. eventFilter calls it at that point.
void PlanThumbnailItem::PaintLogo()
{
    QPainter painter(m_wgtLogo);
    const int w = m_wgtLogo->width();
    const int h = m_wgtLogo->height();
    painter.setPen(kPlainBorder);
    painter.setBrush(QBrush(kLogoFill, Qt::SolidPattern));
    painter.drawRect(0, 0, w - 1, h - 1);
    // A wall of four screens: the picture stands for any plan.
    painter.drawLine(w / 2, 0, w / 2, h);
    painter.drawLine(0, h / 2, w, h / 2);
}

bool PlanThumbnailItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_wgtLogo)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // The item marks itself before it reports the pick, so receivers already find it selected.
        // The release of any mouse button counts.
        SetSelected(true);
        emit SignalSelectPlan(m_lineEditPlanName->text());
        break;
    case QEvent::Paint:
        PaintLogo();
        break;
    default:
        break;
    }
    // The picture handles nothing itself.
    return true;
}
