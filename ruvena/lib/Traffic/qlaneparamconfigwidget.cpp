/*
 * Edits the parameters of one lane through a form loaded at run time. InitView builds the page;
 * the host then binds a lane and the list of its fellows, and ShowLaneParam copies the lane into
 * the widgets. Edits stay in the widgets until ApplyLaneParam writes them back, which does no
 * checking itself, so CheckLaneParam has to be called before it. The lanes are borrowed pointers
 * that are not deleted here and must stay alive while bound. Methods that use the form's widgets
 * test CheckUI first, so a failed load leaves the page idle.
 */
#include "Traffic/qlaneparamconfigwidget.h"

#include <cstring>

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QRegExpValidator>
#include <QSpinBox>

#include "Drawing/qshapelane.h"
#include "Records/ivslanenames.h"
#include "Vudeve/ivsformembed.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/qcheckcombobox.h"
#include "Vudeve/qivsuiloader.h"
#include "netsdk/ivsanalysecaps.h"

namespace {
// These are the values kept in a lane's directions and are never translated. Their order is also
// the item order of the direction combo, where InitUI and ShowLaneParam address items by the same
// index.
const char* const kDirections[] = {"Straight", "TurnLeft", "TurnRight", "U-Turn"};
constexpr int kMaxLaneNumber = 8;
constexpr int kMaxGoingLength = 7;

// The name as the lane record's 16-byte field keeps it: seven word characters can take up to 21 bytes,
// and the lane shows what will be saved rather than what was typed.
QString StoredLaneName(const QString& typed)
{
    // The text makes a round trip through a field of the record's size, so the lane in memory and
    // the saved lane carry the same name.
    char field[kIvsLaneNameBytes];
    WriteLaneName(typed, field);
    return ReadLaneName(field);
}
} // namespace

QLaneParamConfigWidget::QLaneParamConfigWidget(QWidget* parent)
    : QWidget(parent)
{
}

QLaneParamConfigWidget::~QLaneParamConfigWidget() = default;

// The style sheet is set after the form is in place; if loading fails, neither the widgets nor the
// style are touched.
void QLaneParamConfigWidget::InitView(const QString& uiDir, const QString& styleSheet)
{
    if (!LoadUI(uiDir))
        return;
    InitUI();
    setStyleSheet(styleSheet);
}

// May be called again: the old form goes first, and the widget pointers into it are nulled so that
// none is left dangling if the new load fails halfway.
bool QLaneParamConfigWidget::LoadUI(const QString& uiDir)
{
    delete m_form;
    m_form = nullptr;
    m_widLaneNumber = m_widLaneLineType = m_widDirection = m_widDriveDirection = nullptr;
    m_spLaneNumber = nullptr;
    m_cmbLeftLineType = m_cmbRightLineType = m_cmbDriveDirection = nullptr;
    m_cmbDirection = nullptr;
    m_edtUpGoing = m_edtDownGoing = nullptr;

    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_form = loader.LoadUiFile(QStringLiteral("QLaneParamConfigWidget.ui"), this);
    if (!m_form)
        return false;
    m_widLaneNumber = m_form->findChild<QWidget*>(QStringLiteral("m_widLaneNumber"));
    m_spLaneNumber = m_form->findChild<QSpinBox*>(QStringLiteral("m_spLaneNumber"));
    m_widLaneLineType = m_form->findChild<QWidget*>(QStringLiteral("m_widLaneLineType"));
    m_cmbLeftLineType = m_form->findChild<QComboBox*>(QStringLiteral("m_cmbLeftLineType"));
    m_cmbRightLineType = m_form->findChild<QComboBox*>(QStringLiteral("m_cmbRightLineType"));
    m_widDirection = m_form->findChild<QWidget*>(QStringLiteral("m_widDirection"));
    m_cmbDirection = m_form->findChild<QCheckComboBox*>(QStringLiteral("m_cmbDirection"));
    m_widDriveDirection = m_form->findChild<QWidget*>(QStringLiteral("m_widDriveDirection"));
    m_cmbDriveDirection = m_form->findChild<QComboBox*>(QStringLiteral("m_cmbDriveDirection"));
    m_edtUpGoing = m_form->findChild<QLineEdit*>(QStringLiteral("m_edtUpGoing"));
    m_edtDownGoing = m_form->findChild<QLineEdit*>(QStringLiteral("m_edtDownGoing"));
    // The form is embedded once its widgets have been found; with one missing the load reports
    // failure.
    if (!CheckUI())
        return false;
    EmbedIvsForm(this, m_form);
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QLaneParamConfigWidget::CheckUI() const
{
    return m_form && m_widLaneNumber && m_spLaneNumber && m_widLaneLineType && m_cmbLeftLineType
           && m_cmbRightLineType && m_widDirection && m_cmbDirection && m_widDriveDirection && m_cmbDriveDirection
           && m_edtUpGoing && m_edtDownGoing;
}

bool QLaneParamConfigWidget::IsFormLoaded() const
{
    return CheckUI();
}

// Sets ranges, items and input limits. The combos are cleared before they are filled, so running
// it again does not double their items.
void QLaneParamConfigWidget::InitUI()
{
    if (!CheckUI())
        return;
    // The page counts lanes from 1 while the lane item counts from 0, so 1 to 8 here stands for
    // nLaneNo 0 to 7.
    m_spLaneNumber->setRange(1, kMaxLaneNumber);
    for (QComboBox* combo : {m_cmbLeftLineType, m_cmbRightLineType}) {
        combo->setView(new QListView(combo));
        combo->clear();
        combo->addItem(tr("White Solid Line"), 1);
        combo->addItem(tr("White Dotted Line"), 2);
        combo->addItem(tr("Yellow Line"), 3);
    }
    m_cmbDirection->Clear();
    // QT_TR_NOOP only marks the texts for translation; tr() in the loop below looks them up at run
    // time, and the untranslated name goes along as the item's data.
    const char* const texts[] = {QT_TR_NOOP("Straight"), QT_TR_NOOP("TurnLeft"), QT_TR_NOOP("TurnRight"),
                                 QT_TR_NOOP("U-Turn")};
    for (int i = 0; i < 4; ++i)
        m_cmbDirection->AddItem(tr(texts[i]), false, QString::fromLatin1(kDirections[i]));
    m_cmbDriveDirection->setView(new QListView(m_cmbDriveDirection));
    m_cmbDriveDirection->clear();
    m_cmbDriveDirection->addItem(tr("Approach"), 0);
    m_cmbDriveDirection->addItem(tr("Leave"), 1);
    for (QLineEdit* edit : {m_edtUpGoing, m_edtDownGoing}) {
        // Word characters of any script, as in the rule names: a lane may be named in the local language.
        edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[\\w]+"), Qt::CaseSensitive), edit));
        edit->setMaxLength(kMaxGoingLength);
    }
}

void QLaneParamConfigWidget::SetCaps(IvsAnalyseCaps* caps, IvsSceneCaps* sceneCaps)
{
    m_caps = caps;
    m_sceneCaps = sceneCaps;
}

void QLaneParamConfigWidget::UpdateSceneMode()
{
    if (!CheckUI())
        return;
    // A junction is a scene whose single sub-scene type is "Junction"; a list of two types that
    // includes it does not count. The comparison stops at the field's size, so a name that fills
    // the field without a closing zero is not overrun.
    const bool junction = m_sceneCaps && m_sceneCaps->nSubSceneTypeCount == 1
                          && std::strncmp(m_sceneCaps->szSubSceneTypes[0], "Junction",
                                          sizeof(m_sceneCaps->szSubSceneTypes[0]))
                                 == 0;
    m_widLaneNumber->show();
    m_widDriveDirection->show();
    m_widLaneLineType->setVisible(junction);
    m_widDirection->setVisible(junction);
}

// Only binds the lane; the widgets keep their old values until ShowLaneParam runs.
void QLaneParamConfigWidget::SetLaneInfo(TrafficLaneItem* lane)
{
    m_lane = lane;
}

// The list is copied but its lanes are not, so the host has to set it again once lanes are added
// or deleted.
void QLaneParamConfigWidget::SetLaneList(const QList<TrafficLaneItem*>& lanes)
{
    m_lanes = lanes;
}

void QLaneParamConfigWidget::ShowLaneParam()
{
    if (!m_lane || !CheckUI())
        return;
    m_spLaneNumber->setValue(m_lane->nLaneNo + 1);
    SetComboCurrentData(m_cmbLeftLineType, m_lane->nLeftLineType);
    SetComboCurrentData(m_cmbRightLineType, m_lane->nRightLineType);
    // Each item is set either way, so no check mark is carried over from the lane shown before.
    for (int i = 0; i < 4; ++i)
        m_cmbDirection->SetItemChecked(i, m_lane->directions.contains(QString::fromLatin1(kDirections[i])));
    SetComboCurrentData(m_cmbDriveDirection, m_lane->nDriveDirection);
    m_edtUpGoing->setText(m_lane->strUpGoing);
    m_edtDownGoing->setText(m_lane->strDownGoing);
}

// Returns true when there is nothing to check, as with an incomplete form.
bool QLaneParamConfigWidget::CheckLaneParam()
{
    if (!CheckUI())
        return true;
    QWidget* parent = parentWidget();
    // isVisibleTo asks whether the group itself was hidden, and gives the same answer while the
    // whole page is not on screen.
    if (m_widLaneNumber->isVisibleTo(this)) {
        for (const TrafficLaneItem* other : qAsConst(m_lanes)) {
            // The bound lane is left out, so keeping its own number passes. Another lane with
            // nLaneNo 2 clashes when the box shows 3.
            if (other && other != m_lane && other->nLaneNo + 1 == m_spLaneNumber->value()) {
                ShowIvsMessage(2, tr("Lane number already exists!"), parent);
                return false;
            }
        }
    }
    if (m_widDirection->isVisibleTo(this) && m_cmbDirection->GetCheckedData().isEmpty()) {
        ShowIvsMessage(2, tr("Lane direction can't be empty!"), parent);
        return false;
    }
    return true;
}

void QLaneParamConfigWidget::ApplyLaneParam()
{
    if (!m_lane || !CheckUI())
        return;
    // Back to counting from 0: a box showing 3 stores 2, and the lane's shape is named "Lane3".
    m_lane->nLaneNo = m_spLaneNumber->value() - 1;
    if (m_lane->pShape)
        m_lane->pShape->SetName(QStringLiteral("Lane%1").arg(m_spLaneNumber->value()));
    GetComboCurrentData(m_cmbLeftLineType, &m_lane->nLeftLineType);
    GetComboCurrentData(m_cmbRightLineType, &m_lane->nRightLineType);
    // The list is rebuilt from the checked items, so a direction unchecked on the page disappears
    // from the lane.
    m_lane->directions.clear();
    const QList<QVariant> checked = m_cmbDirection->GetCheckedData();
    for (const QVariant& direction : checked)
        m_lane->directions.append(direction.toString());
    GetComboCurrentData(m_cmbDriveDirection, &m_lane->nDriveDirection);
    m_lane->strUpGoing = StoredLaneName(m_edtUpGoing->text());
    m_lane->strDownGoing = StoredLaneName(m_edtDownGoing->text());
}
