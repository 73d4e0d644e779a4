/*
 * Builds the dialog for naming a new favourite and hands accepted names to its opener. Both save
 * slots pass through CheckName, which reads the field and asks the store whether the name is free,
 * and only then emit NewFavoriteGroup. The store has to be set before a name can be accepted.
 */
#include "VideoWall/qaddfavorite.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegExp>
#include <QRegExpValidator>
#include <QToolTip>
#include <QVBoxLayout>

#include "VideoWall/favoritemanager.h"
#include "VideoWall/qfavoritetreedelegate.h"
#include "View/Common/vudevefunc.h"
#include "View/Common/widgettextfixer.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"

QAddFavorite::QAddFavorite(QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
{
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("QAddFavorite"));
    form->resize(412, 124);
    form->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    auto* verticalLayout = new QVBoxLayout(form);
    verticalLayout->setSpacing(36);
    verticalLayout->setContentsMargins(18, 18, 18, 18);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    auto* label = new QLabel(tr("Name:"), form);
    label->setObjectName(QStringLiteral("label"));
    m_edtName = new Facetta::LXLineEditEx(form);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    nameRow->addWidget(label);
    nameRow->addWidget(m_edtName);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(10);
    buttonRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnSaveAndNew = new LXGUI::LXPushButton(tr("Save and Continue"), form);
    m_btnSaveAndNew->setObjectName(QStringLiteral("btnSaveAndNew"));
    m_btnSave = new Facetta::LXImpPushButton(tr("Save"), form);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnCancel = new LXGUI::LXPushButton(tr("Cancel"), form);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* button : {m_btnSaveAndNew, m_btnSave, m_btnCancel}) {
        button->setMinimumSize(70, 24);
        buttonRow->addWidget(button);
    }
    verticalLayout->addLayout(nameRow);
    verticalLayout->addLayout(buttonRow);
    AddCentralWidget(form);
    SetTitle(tr("New Favorite"));

    for (QPushButton* button : {m_btnSaveAndNew, m_btnSave, m_btnCancel})
        WidgetTextFixer(button).FixGrowMinimumWidth();
    // The same pattern and the same limit of 31 characters as the editor in the favourites tree,
    // so a name entered here can also be typed there. The pattern accepts an empty text, so blank
    // names are left to CheckName.
    m_edtName->setValidator(new QRegExpValidator(QRegExp(QFavoriteTreeDelegate::NamePattern(), Qt::CaseSensitive), this));
    m_edtName->setMaxLength(31);
    connect(m_btnSave, &QPushButton::clicked, this, &QAddFavorite::OnBtnSave);
    connect(m_btnCancel, &QPushButton::clicked, this, &QAddFavorite::OnClose);
    connect(m_btnSaveAndNew, &QPushButton::clicked, this, &QAddFavorite::OnSaveAndNew);
    // Asks for less than the contents need, so the layout's minimum decides the real size.
    resize(1, 1);
}

// Writes the field's text to name even when it returns false, so callers may use it only after
// true. The blank test comes first and needs no store.
bool QAddFavorite::CheckName(QString& name)
{
    name = m_edtName->text();
    if (IsBlankString(name)) {
        QToolTip::showText(m_edtName->mapToGlobal(QPoint(0, 0)), tr("please input the favorite name !"));
        return false;
    }
    if (!m_store)
        return false;
    // The -1 stands where a rename in the tree passes the id of its own group; a new favourite has
    // none yet. Any answer other than 0 refuses the name.
    if (m_store->CheckGroupName(name, -1) != 0) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), QObject::tr("Favorite name is already exit!"),
                                             LXGUI::LXMessageBox::Yes);
        return false;
    }
    return true;
}

void QAddFavorite::OnBtnSave()
{
    QString name;
    // After a refusal the dialog stays open with the text in place, ready to be corrected.
    if (!CheckName(name))
        return;
    emit NewFavoriteGroup(name);
    close();
}

void QAddFavorite::OnSaveAndNew()
{
    QString name;
    if (!CheckName(name))
        return;
    emit NewFavoriteGroup(name);
    // Cleared only after an accepted name; a refused one stays in the field.
    m_edtName->clear();
}

void QAddFavorite::OnClose()
{
    close();
}
