#include "View/SystemConfig/CompUI/qsystemfileeditor.h"

#include <QFileDialog>
#include <QHBoxLayout>

#include "facetta/lxlineeditwithdirbutton.h"

QSystemFileEditor::QSystemFileEditor(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
    SetDirectoryMode();
}

void QSystemFileEditor::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QSystemFileEditor"));
    resize(246, 24);
    setMinimumHeight(24);
    setMaximumHeight(24);

    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("QSystemFileEditorFrame"));
    auto* inner = new QHBoxLayout(frame);
    inner->setObjectName(QStringLiteral("horizontalLayout"));
    inner->setSpacing(10);
    inner->setContentsMargins(0, 0, 0, 0);

    m_edtPath = new Facetta::LXLineEditWithDirButton(frame);
    m_edtPath->setObjectName(QStringLiteral("edtPath"));
    m_edtPath->setMinimumHeight(24);
    m_edtPath->setMaximumHeight(24);
    inner->addWidget(m_edtPath);
    outer->addWidget(frame);
}

void QSystemFileEditor::SetText(const QString& text)
{
    if (m_edtPath->text() != text)
        m_edtPath->setText(text);
}

QString QSystemFileEditor::GetText() const
{
    return m_edtPath->text();
}

void QSystemFileEditor::SetDirectoryMode()
{
    m_mode = DirectoryMode;
    m_edtPath->SetDialogType(Facetta::LXLineEditWithDirButton::DirectoryDialog);
}

void QSystemFileEditor::SetOpenFileMode()
{
    m_mode = OpenFileMode;
    m_edtPath->SetDialogType(Facetta::LXLineEditWithDirButton::OpenFileDialog);
}

void QSystemFileEditor::ApplyDialogSetting()
{
    switch (m_mode) {
    case DirectoryMode:
        m_edtPath->SetSelectDirectory(m_caption, m_edtPath->text(), int(QFileDialog::ShowDirsOnly));
        break;
    case OpenFileMode:
        m_edtPath->SetOpenFile(m_caption, m_directory, m_filter);
        break;
    default:
        break;
    }
}
