#include "Emap/addnewmapdlg.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QToolTip>
#include <QVBoxLayout>

#include "Emap/createemap.h"
#include "Emap/mapnamevalidator.h"
#include "Emap/qlineeditwithdirbutton.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxlineeditex.h"
#include "qtalclientapp.h"

namespace {
constexpr int kNameBytes = 31;
} // namespace

AddNewMapDLG::AddNewMapDLG(QWidget* parent) : LXGUI::LXCustomDialog(Ok | Cancel, parent, 1)
{
    SetupForm();
    MapNameValidator::Install(m_nameEdit, this);
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &AddNewMapDLG::OnAccept);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QDialog::close);
    connect(m_nameEdit, &QLineEdit::textEdited, this, &AddNewMapDLG::OnNameEdited);
    SetTitle(tr("Select Picture"));
    resize(1, 1);
}

AddNewMapDLG::AddNewMapDLG(const QString& name, const QString& picturePath, QWidget* parent)
    : AddNewMapDLG(parent)
{
    {
        // The stored name is shown as it is; only what the operator types is refused.
        const QSignalBlocker quiet(const_cast<QValidator*>(m_nameEdit->validator()));
        m_nameEdit->setText(name);
    }
    m_pictureEdit->setText(picturePath);
    m_nameEdit->selectAll();
    m_nameEdit->setFocus();
}

void AddNewMapDLG::SetupForm()
{
    auto* form = new QWidget(GetCentralWidget());
    form->setObjectName(QStringLiteral("AddNewMapDLG"));
    form->resize(300, 132);
    form->setMinimumWidth(300);
    form->setWindowTitle(tr("Add New Map"));
    auto* vertical = new QVBoxLayout(form);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(36);
    vertical->setContentsMargins(18, 18, 18, 18);
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(10);
    m_nameLabel = new QLabel(tr("Map Name"), form);
    m_nameLabel->setObjectName(QStringLiteral("label"));
    m_nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_nameEdit = new Facetta::LXLineEditEx(form);
    m_nameEdit->setObjectName(QStringLiteral("lineEdit"));
    // No maximum length of the field's own: it would cut a pasted name without a word. OnNameEdited keeps
    // the name to 31 characters and bytes, and says so.
    m_nameEdit->setMinimumHeight(24);
    auto* pictureLabel = new QLabel(tr("Select Picture"), form);
    pictureLabel->setObjectName(QStringLiteral("label_2"));
    pictureLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pictureEdit = new QLineEditWithDirButton(form);
    m_pictureEdit->setObjectName(QStringLiteral("lineEdit_2"));
    m_pictureEdit->setMinimumHeight(24);
    m_pictureEdit->setReadOnly(true);
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(pictureLabel, 1, 0);
    grid->addWidget(m_pictureEdit, 1, 1);
    vertical->addLayout(grid);
    vertical->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    AddCentralWidget(form);
}

void AddNewMapDLG::SetAreaMode()
{
    m_areaMode = true;
    m_nameLabel->setText(tr("Area Name"));
}

void AddNewMapDLG::OnNameEdited(const QString& text)
{
    const int cursor = m_nameEdit->cursorPosition();
    const QString kept = TruncateByUtf8Bytes(text, kNameBytes);
    m_nameEdit->setText(kept);
    m_nameEdit->setCursorPosition(cursor);
    if (kept != text)
        MapNameValidator::Tell(m_nameEdit, MapNameValidator::CutText(kept));
}

void AddNewMapDLG::OnAccept()
{
    if (m_pictureEdit->text().isEmpty()) {
        QToolTip::showText(m_pictureEdit->mapToGlobal(QPoint(0, 0)), tr("Please select a image"), m_pictureEdit);
        return;
    }
    const QString name = m_nameEdit->text().trimmed();
    if (name.isEmpty()) {
        QToolTip::showText(m_nameEdit->mapToGlobal(QPoint(0, 0)),
                           m_areaMode ? tr("Area name can't be empty") : tr("Map name can't be empty"), m_nameEdit);
        return;
    }
    m_picturePath = m_pictureEdit->text();
    m_name = name;
    // Decoded here once, checked by its header first; whoever stores the map takes this picture.
    QString why;
    m_picture = LoadEmapPicture(m_picturePath, &why);
    if (m_picture.isNull()) {
        TalClientApp().AddNotification(QCoreApplication::translate("QObject", "Prompt"), why, 1);
        return;
    }
    accept();
}
