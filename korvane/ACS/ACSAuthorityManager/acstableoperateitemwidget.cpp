/*
 * Fills a table cell with small operation buttons and finds out, from a clicked button, which
 * operation and which row were meant. One table ties a button type to its object name, tool tip
 * and picture: AddOperateButton reads it from type to look, GetButtonType from name back to type.
 * The switch is built apart from that table and is fetched with OperateCellSwitch. No button
 * stores a row number; the row is worked out from where the button's parent stands in the view.
 */
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"

#include <QAbstractItemView>
#include <QCoreApplication>

#include "ACS/ACSAuthorityManager/acsimagebuttonex.h"

namespace {
struct ButtonLook
{
    int type;
    const char* objectName;
    const char* toolTipContext;
    const char* toolTip;
    const char* strip;
};

// Types and object names must each stay unique, since both are search keys. The tool tip is only
// marked for translation here and translated when a button is made, so toolTipContext must equal
// the context in the marker.
const ButtonLook kButtons[] = {
    {ACSTableOperateItemWidget::BtnEdit, "BtnEdit", "QObject", QT_TRANSLATE_NOOP("QObject", "Modify"),
     "./Skin/theme1/devmanage/modify.png"},
    {ACSTableOperateItemWidget::BtnDelete, "BtnDelete", "QObject", QT_TRANSLATE_NOOP("QObject", "Delete"),
     "./Skin/theme1/devmanage/delete.png"},
    {ACSTableOperateItemWidget::BtnUser, "BtnUser", "ACSTableOperateItemWidget",
     QT_TRANSLATE_NOOP("ACSTableOperateItemWidget", "Person"), "./Skin/theme1/UserMgr/ListAddUser.png"},
    {ACSTableOperateItemWidget::BtnAgain, "BtnAgain", "ACSTableOperateItemWidget",
     QT_TRANSLATE_NOOP("ACSTableOperateItemWidget", "Again"), "./Skin/theme1/playback/ToolbarDownLoad.png"},
    {ACSTableOperateItemWidget::BtnDetail, "BtnDetail", "ACSTableOperateItemWidget",
     QT_TRANSLATE_NOOP("ACSTableOperateItemWidget", "Detail"), "./Skin/theme1/playback/thumbnail.png"},
    {ACSTableOperateItemWidget::BtnUp, "BtnUp", "ACSTableOperateItemWidget",
     QT_TRANSLATE_NOOP("ACSTableOperateItemWidget", "Up"), "./Skin/theme1/playback/ListMoverUp.png"},
    {ACSTableOperateItemWidget::BtnDown, "BtnDown", "ACSTableOperateItemWidget",
     QT_TRANSLATE_NOOP("ACSTableOperateItemWidget", "Down"), "./Skin/theme1/playback/ListMoverDown.png"},
};

constexpr int kButtonSide = 18;
} // namespace

ACSTableOperateItemWidget::ACSTableOperateItemWidget(QWidget* parent)
    : QTableOperateWidget(parent)
    , m_pParent(parent)
{
}

ACSTableOperateItemWidget::~ACSTableOperateItemWidget() = default;

void ACSTableOperateItemWidget::AddOperateButton(int type)
{
    if (type == BtnNone || m_mapWidgets.contains(type))
        return;
    // The switch has no entry in kButtons and gets no object name here, so GetButtonType cannot
    // report it.
    if (type == BtnSwitch) {
        auto* toggle = new LXGUI::LXSwitchButton(m_pParent);
        AddOperateWidget(toggle);
        m_mapWidgets.insert(type, toggle);
        return;
    }
    for (const ButtonLook& look : kButtons) {
        if (look.type != type)
            continue;
        auto* button = new PixmapButtonEx(m_pParent);
        button->setMinimumSize(kButtonSide, kButtonSide);
        button->setMaximumSize(kButtonSide, kButtonSide);
        button->setToolTip(QCoreApplication::translate(look.toolTipContext, look.toolTip));
        button->setObjectName(QString::fromLatin1(look.objectName));
        SetFourFramePixmaps(button, QString::fromLatin1(look.strip));
        AddOperateWidget(button);
        m_mapWidgets.insert(type, button);
        return;
    }
}

QPushButton* ACSTableOperateItemWidget::GetOperateButton(int type) const
{
    if (type == BtnNone || type == BtnSwitch)
        return nullptr;
    return qobject_cast<QPushButton*>(m_mapWidgets.value(type));
}

QWidget* ACSTableOperateItemWidget::GetOperateWidget(int type) const
{
    return m_mapWidgets.value(type);
}

int ACSTableOperateItemWidget::GetButtonType(const QString& objectName)
{
    for (const ButtonLook& look : kButtons) {
        if (objectName == QLatin1String(look.objectName))
            return look.type;
    }
    return BtnNone;
}

QWidget* CreateEditDeleteOperateWidget(QWidget* parent)
{
    // The template overload in the header turns this result back with a static_cast, so the cell
    // must remain an ACSTableOperateItemWidget.
    auto* cell = new ACSTableOperateItemWidget(parent);
    cell->AddOperateButton(ACSTableOperateItemWidget::BtnEdit);
    cell->AddOperateButton(ACSTableOperateItemWidget::BtnDelete);
    return cell;
}

LXGUI::LXSwitchButton* OperateCellSwitch(QWidget* cell)
{
    auto* operations = qobject_cast<ACSTableOperateItemWidget*>(cell);
    if (!operations)
        return nullptr;
    return qobject_cast<LXGUI::LXSwitchButton*>(operations->GetOperateWidget(ACSTableOperateItemWidget::BtnSwitch));
}

CellButtonClick ClickedCellButton(const QObject* sender, const QAbstractItemView* view)
{
    CellButtonClick click;
    const auto* button = qobject_cast<const QPushButton*>(sender);
    if (!button || !button->parentWidget())
        return click;
    // A push button whose name is not in the table still gets a row but type BtnNone, so callers
    // have to look at the type first.
    click.row = RowOfCellChild(view, button);
    click.type = ACSTableOperateItemWidget::GetButtonType(button->objectName());
    return click;
}

void TurnSwitchBack(const QPointer<LXGUI::LXSwitchButton>& toggle, bool turnedOn)
{
    // The QPointer becomes null once the switch is deleted, so a redrawn row is simply skipped.
    if (toggle)
        toggle->setToggle(!turnedOn);
}

int RowOfCellChild(const QAbstractItemView* view, const QWidget* child)
{
    if (!view || !child || !child->parentWidget())
        return -1;
    // Works while the cell is a direct child of the viewport, whose coordinates indexAt expects.
    // With unscrolled rows 30 pixels high, a cell at y 60 gives row 2; a point on no row gives an
    // invalid index, whose row is -1.
    return view->indexAt(child->parentWidget()->pos()).row();
}
