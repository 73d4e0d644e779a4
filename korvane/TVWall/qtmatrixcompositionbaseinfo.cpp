/*
 * Builds a form panel for the name and type of a TV wall and checks the name entered. Of the input
 * rows only the name stays visible; the type and screen rows are built, given a fixed choice and
 * hidden. The existing names must be given first, because that call fills the field with a free
 * default name, which a name set afterwards replaces. The two checks read the field afresh and
 * tell the user themselves what is wrong, so the caller only has to act on the result.
 */
#include "TVWall/qtmatrixcompositionbaseinfo.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegExpValidator>
#include <QVBoxLayout>

#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxradiobutton.h"
#include "lxgui/lxswitchbutton.h"

namespace {

// Measured in UTF-8 after trimming: 64 ASCII letters pass, while of characters that take three
// bytes 21 pass (63 bytes) and 22 do not (66).
const int kMaxNameBytes = 64;
const int kMaxNameChars = 200;
const int kNoticeButton = 0x4000;

QLabel* FixedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFixedHeight(18);
    return label;
}

} // namespace

QtMatrixCompositionBaseInfo::QtMatrixCompositionBaseInfo(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QtMatrixCompositionBaseInfo"));
    setWindowTitle(QStringLiteral("QtMatrixCompositionBaseInfo"));
    resize(400, 753);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    // Only the side margins go to zero; top and bottom keep what the style gave the layout.
    verticalLayout->setContentsMargins(0, verticalLayout->contentsMargins().top(), 0,
                                       verticalLayout->contentsMargins().bottom());

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("m_pWidgetInfo"));
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    header->setFixedHeight(30);
    auto* verticalLayout5 = new QVBoxLayout(header);
    verticalLayout5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout5->setSpacing(0);
    verticalLayout5->setContentsMargins(10, 0, 0, 0);
    verticalLayout5->addWidget(FixedLabel(QStringLiteral("label"), tr("Basic Info"), header));
    verticalLayout->addWidget(header);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("m_pWidgetTVWallInfo"));
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    body->setMaximumHeight(676);
    auto* verticalLayout4 = new QVBoxLayout(body);
    verticalLayout4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout4->setSpacing(6);
    verticalLayout4->setContentsMargins(11, 11, 11, 11);

    auto* verticalLayout3 = new QVBoxLayout();
    verticalLayout3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout3->setSpacing(6);
    verticalLayout3->addWidget(FixedLabel(QStringLiteral("label_2"), tr("TVWall Name:"), body));
    m_editTVWallName = new LXGUI::LXLineEdit(body);
    m_editTVWallName->setObjectName(QStringLiteral("m_editTVWallName"));
    m_editTVWallName->setFixedHeight(24);
    verticalLayout3->addWidget(m_editTVWallName);
    verticalLayout4->addLayout(verticalLayout3);

    auto* verticalLayout2 = new QVBoxLayout();
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(6);
    QLabel* typeLabel = FixedLabel(QStringLiteral("label_3"), tr("TVWall Type:"), body);
    verticalLayout2->addWidget(typeLabel);
    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_singleButton = new LXGUI::LXRadioButton(tr("Single Wall"), body);
    m_singleButton->setObjectName(QStringLiteral("m_singleButton"));
    m_singleButton->setFocusPolicy(Qt::NoFocus);
    m_singleButton->setCheckable(true);
    horizontalLayout->addWidget(m_singleButton);
    horizontalLayout->addSpacerItem(new QSpacerItem(17, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_multiButton = new LXGUI::LXRadioButton(tr("Multi"), body);
    m_multiButton->setObjectName(QStringLiteral("m_multiButton"));
    m_multiButton->setFocusPolicy(Qt::NoFocus);
    horizontalLayout->addWidget(m_multiButton);
    horizontalLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout2->addLayout(horizontalLayout);
    verticalLayout4->addLayout(verticalLayout2);

    auto* horizontalLayout2 = new QHBoxLayout();
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout2->setSpacing(6);
    auto* screenIdLabel = new QLabel(tr("Screen ID:"), body);
    screenIdLabel->setObjectName(QStringLiteral("label_4"));
    horizontalLayout2->addWidget(screenIdLabel);
    horizontalLayout2->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_screenShowButton = new LXGUI::LXSwitchButton(body);
    m_screenShowButton->setObjectName(QStringLiteral("m_screenShowButton"));
    m_screenShowButton->setFixedSize(36, 18);
    horizontalLayout2->addWidget(m_screenShowButton);
    verticalLayout4->addLayout(horizontalLayout2);
    // Takes up the height left over, so that the rows stay at the top.
    verticalLayout4->addSpacerItem(new QSpacerItem(20, 316, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addWidget(body);

    header->setStyleSheet(QStringLiteral("QWidget{background-color: rgb(103,107,112);}"));
    body->setStyleSheet(QStringLiteral("QWidget{background-color: rgb(42,46,51);}"));
    // The sheet of body also applies to the widgets inside it, this field included; the field's
    // own sheet wins over it and gives the darker background.
    m_editTVWallName->setStyleSheet(QStringLiteral("QWidget{background-color: rgb(34,36,41);}"));

    // Characters that other parts of the installation treat specially never get into a wall's name.
    m_editTVWallName->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[^%&',;^$=?$\"]+"), Qt::CaseSensitive, QRegExp::RegExp), this));
    // Counts characters, not bytes, so a text over the byte limit can still be entered;
    // CheckTVWallName is what refuses it.
    m_editTVWallName->setMaxLength(kMaxNameChars);

    m_typeGroup = new QButtonGroup(this);
    m_typeGroup->setExclusive(true);
    // The ids tell the choice apart: 0 for a single wall, 1 for multi. As the group is exclusive,
    // checking one button unchecks the other.
    m_typeGroup->addButton(m_singleButton, 0);
    m_typeGroup->addButton(m_multiButton, 1);

    // Hidden widgets take no room in a layout, but their state still counts: the single wall
    // button is checked, so the group has a choice (id 0) although the user cannot make one.
    screenIdLabel->hide();
    m_screenShowButton->hide();
    m_singleButton->setChecked(true);
    m_singleButton->hide();
    m_multiButton->hide();
    typeLabel->hide();
}

void QtMatrixCompositionBaseInfo::SetExistingNames(const QStringList& names)
{
    m_existingNames = names;
    const QString untitled = tr("Untitled");
    int n = 1;
    QString candidate = QStringLiteral("%1 %2").arg(untitled).arg(n);
    // Takes the lowest free number: with "Untitled 1" and "Untitled 2" taken it stops at "Untitled
    // 3", with only "Untitled 2" taken at "Untitled 1". Case counts, so "untitled 1" blocks
    // nothing.
    while (m_existingNames.contains(candidate, Qt::CaseSensitive)) {
        ++n;
        candidate = QStringLiteral("%1 %2").arg(untitled).arg(n);
    }
    m_editTVWallName->setText(candidate);
}

void QtMatrixCompositionBaseInfo::SetTVWallName(const QString& name)
{
    m_editTVWallName->setText(name);
}

// Outer spaces are dropped, so " Wall A " comes out as "Wall A". The text comes from the field,
// not from m_strTVWallName, so no check need have run before.
void QtMatrixCompositionBaseInfo::GetTVWallName(QString& name) const
{
    name = m_editTVWallName->text().trimmed();
}

QString QtMatrixCompositionBaseInfo::GetTVWallNameText() const
{
    return m_editTVWallName->text();
}

bool QtMatrixCompositionBaseInfo::CheckTVWallName()
{
    // Stored before the checks, so the member holds the trimmed text even when the name is
    // refused. A name of spaces only trims to nothing and counts as empty.
    m_strTVWallName = m_editTVWallName->text().trimmed();
    if (m_strTVWallName.isEmpty()) {
        Notice(tr("The length of TVWall name is 0!"));
        return false;
    }
    if (m_strTVWallName.toUtf8().size() > kMaxNameBytes) {
        Notice(tr("The length of TVWall name is more than 64!"));
        return false;
    }
    return true;
}

// True is the bad answer here, the opposite of CheckTVWallName, and the user has then been told.
// The comparison is by exact case, so "Hall" and "hall" do not clash.
bool QtMatrixCompositionBaseInfo::IsNameExisted()
{
    if (!m_existingNames.contains(m_editTVWallName->text(), Qt::CaseSensitive))
        return false;
    Notice(tr("The TVWall name is existed!"));
    return true;
}

void QtMatrixCompositionBaseInfo::Notice(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, kNoticeButton);
}
