#include "View/SystemConfig/CompUI/qsystemfacerecognition.h"

#include <array>

#include <QGridLayout>

#include "System/qsystem.h"
#include "lxgui/lxcheckbox.h"

namespace {
constexpr int kAttributeCount = 7;

// The flags in attribute order, matching the check boxes.
std::array<bool*, kAttributeCount> Flags(SystemConfigInfo_t& c)
{
    return {&c.AgeValid, &c.SexValid, &c.ExpressValid, &c.GlassValid, &c.MaskValid, &c.RaceValid, &c.BeardValid};
}
} // namespace

QSystemFaceRecognition::QSystemFaceRecognition(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
}

void QSystemFaceRecognition::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QSystemFaceRecognition"));
    setWindowTitle(tr("QSystemFaceRecognition"));
    resize(400, 300);

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setHorizontalSpacing(10);
    grid->setContentsMargins(0, grid->contentsMargins().top(), grid->contentsMargins().right(),
                             grid->contentsMargins().bottom());
    auto check = [&](const char* name, const QString& text, int row, int column) {
        auto* box = new LXGUI::LXCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        box->setFocusPolicy(Qt::NoFocus);
        box->setChecked(true);
        grid->addWidget(box, row, column);
        return box;
    };
    chkAge = check("chkAge", tr("Age"), 0, 0);
    chkSex = check("chkSex", tr("Sex"), 0, 1);
    chkExpress = check("chkExpress", tr("Express"), 0, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    chkGlass = check("chkGlass", tr("Glass"), 1, 0);
    chkMask = check("chkMask", tr("Mask"), 1, 1);
    chkRace = check("chkRace", tr("Race"), 1, 2);
    chkBeard = check("chkBeard", tr("beard"), 2, 0);
}

bool QSystemFaceRecognition::SaveConfig()
{
    LXGUI::LXCheckBox* const boxes[kAttributeCount] = {chkAge, chkSex, chkExpress, chkGlass, chkMask, chkRace, chkBeard};
    const auto flags = Flags(QSystem::GetInstance()->m_SystemConfig);
    for (int i = 0; i < kAttributeCount; ++i)
        *flags[i] = boxes[i]->isChecked();
    return true;
}

void QSystemFaceRecognition::LoadConfig()
{
    LXGUI::LXCheckBox* const boxes[kAttributeCount] = {chkAge, chkSex, chkExpress, chkGlass, chkMask, chkRace, chkBeard};
    const auto flags = Flags(QSystem::GetInstance()->m_SystemConfig);
    for (int i = 0; i < kAttributeCount; ++i)
        boxes[i]->setChecked(*flags[i]);
}

void QSystemFaceRecognition::RestoreDefault()
{
    for (LXGUI::LXCheckBox* box : {chkAge, chkSex, chkExpress, chkGlass, chkMask, chkRace, chkBeard})
        box->setChecked(true);
}

bool QSystemFaceRecognition::IsChanged()
{
    return true;
}
