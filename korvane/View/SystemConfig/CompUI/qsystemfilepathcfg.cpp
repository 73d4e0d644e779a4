#include "View/SystemConfig/CompUI/qsystemfilepathcfg.h"

#include <QGridLayout>
#include <QLabel>

#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "View/SystemConfig/CompUI/qsystemfileeditor.h"
#include "facetta/lxlineeditwithdirbutton.h"
#include "lxgui/lxmessagebox.h"

namespace {
const int kConfirmButton = 1024;
const int kCancelButton = 8192;

struct PathRow
{
    const char* labelName;
    const char* labelText;
    const char* editorName;
    int minimumWidth; // 0: the editor's own
    bool rightAligned;
    const char* defaultFolder;
};

const PathRow kRows[QSystemFilepathCfg::kRowCount] = {
    {"label", QT_TRANSLATE_NOOP("QSystemFilepathCfg", "Pic Path:"), "filePic", 260, true, "Capture"},
    {"label_2", QT_TRANSLATE_NOOP("QSystemFilepathCfg", "Record Path:"), "fileRecord", 260, true, "Record"},
    {"label_3", QT_TRANSLATE_NOOP("QSystemFilepathCfg", "FacePic Path:"), "faceDetectPicPath", 160, false,
     "FacePictures"},
    {"label_4", QT_TRANSLATE_NOOP("QSystemFilepathCfg", "HumanPic Path:"), "HumanTraitPicPath", 160, false,
     "HumanTraitPictures"},
    {"label_5", QT_TRANSLATE_NOOP("QSystemFilepathCfg", "FaceGather Path:"), "FaceGatherPath", 160, true,
     "FaceGather"},
    {"label_6", QT_TRANSLATE_NOOP("QSystemFilepathCfg", "TargetDetect Path:"), "targetDetectPath", 0, false,
     "TargetDetectPic"},
};
} // namespace

QSystemFilepathCfg::QSystemFilepathCfg(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
    RestoreDefault();
    for (int row = 0; row < kRowCount; ++row)
        Connect(row);
}

void QSystemFilepathCfg::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QSystemFilepathCfg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(792, 162);

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    QSystemFileEditor** editors[kRowCount] = {&filePic,           &fileRecord,     &faceDetectPicPath,
                                              &HumanTraitPicPath, &FaceGatherPath, &targetDetectPath};
    for (int row = 0; row < kRowCount; ++row) {
        const PathRow& r = kRows[row];
        auto* label = new QLabel(tr(r.labelText), this);
        label->setObjectName(QLatin1String(r.labelName));
        if (r.rightAligned)
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* editor = new QSystemFileEditor(this);
        editor->setObjectName(QLatin1String(r.editorName));
        editor->setFixedHeight(24);
        if (r.minimumWidth > 0) {
            editor->setMinimumWidth(r.minimumWidth);
            editor->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        // The chooser's caption of the first four rows; the chooser takes its start folder from the
        // path shown.
        if (row < 4)
            editor->SetCaption(tr("Open Directory"));
        *editors[row] = editor;
        grid->addWidget(label, row, 0);
        grid->addWidget(editor, row, 1);
        grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), row, 2);
    }
    // A path is read from its start: the editors take the room the column gives rather than the spacer.
    grid->setColumnStretch(1, 1);
}

QSystemFileEditor* QSystemFilepathCfg::Editor(int row) const
{
    QSystemFileEditor* const editors[kRowCount] = {filePic,           fileRecord,     faceDetectPicPath,
                                                   HumanTraitPicPath, FaceGatherPath, targetDetectPath};
    return editors[row];
}

QString& QSystemFilepathCfg::StoredPath(int row) const
{
    SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    QString* const paths[kRowCount] = {&c.CapturePath,    &c.RecordPath,     &c.FacePath,
                                       &c.HumanTraitPath, &c.FaceGatherPath, &c.TargetDetectPath};
    return *paths[row];
}

namespace {
using RowSlot = void (QSystemFilepathCfg::*)();
const RowSlot kSlots[QSystemFilepathCfg::kRowCount] = {
    &QSystemFilepathCfg::OnPicPathtChanged,       &QSystemFilepathCfg::OnRecPathtChanged,
    &QSystemFilepathCfg::OnFacePathChanged,       &QSystemFilepathCfg::OnHumanTraitPathChanged,
    &QSystemFilepathCfg::OnFaceGatherPathChanged, &QSystemFilepathCfg::OnTargetDetectPathChanged,
};
} // namespace

void QSystemFilepathCfg::Connect(int row)
{
    connect(Editor(row)->GetLineEdit(), &Facetta::LXLineEditWithDirButton::textChanged, this, kSlots[row]);
}

void QSystemFilepathCfg::Disconnect(int row)
{
    disconnect(Editor(row)->GetLineEdit(), &Facetta::LXLineEditWithDirButton::textChanged, this, kSlots[row]);
}

void QSystemFilepathCfg::RestoreDefault()
{
    for (int row = 0; row < kRowCount; ++row) {
        Editor(row)->SetText(GetConfigFilePath(QLatin1String(kRows[row].defaultFolder)));
        m_accepted[row] = Editor(row)->GetText();
    }
}

void QSystemFilepathCfg::LoadConfig()
{
    for (int row = 0; row < kRowCount; ++row) {
        Disconnect(row);
        Editor(row)->SetText(StoredPath(row));
        Connect(row);
        m_accepted[row] = Editor(row)->GetText();
    }
}

bool QSystemFilepathCfg::SaveConfig()
{
    for (int row = 0; row < kRowCount; ++row)
        StoredPath(row) = Editor(row)->GetText();
    return true;
}

bool QSystemFilepathCfg::IsChanged()
{
    for (int row = 0; row < kRowCount; ++row) {
        if (Editor(row)->GetText() != StoredPath(row))
            return true;
    }
    return false;
}

void QSystemFilepathCfg::OnRowChanged(int row)
{
    // Off for the whole run: the editor is set twice below and events are handled while the question is
    // open, neither of which may come back here.
    Disconnect(row);
    QSystemFileEditor* editor = Editor(row);
    const QString picked = QString(editor->GetText()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    editor->SetText(m_accepted[row]);
    if (IsPathRestrictedForNonAdmin(picked)) {
        const int answer = LXGUI::LXMessageBox::ShowInformation(
            this, tr("Prompt"),
            tr("Path \"%1\" may be not valid for non-admin windows users. Are you sure to accept it?").arg(picked),
            kConfirmButton | kCancelButton);
        if (answer == kConfirmButton)
            m_accepted[row] = picked;
    } else {
        m_accepted[row] = picked;
    }
    editor->SetText(m_accepted[row]);
    Connect(row);
}

void QSystemFilepathCfg::OnPicPathtChanged()
{
    OnRowChanged(0);
}

void QSystemFilepathCfg::OnRecPathtChanged()
{
    OnRowChanged(1);
}

void QSystemFilepathCfg::OnFacePathChanged()
{
    OnRowChanged(2);
}

void QSystemFilepathCfg::OnHumanTraitPathChanged()
{
    OnRowChanged(3);
}

void QSystemFilepathCfg::OnFaceGatherPathChanged()
{
    OnRowChanged(4);
}

void QSystemFilepathCfg::OnTargetDetectPathChanged()
{
    OnRowChanged(5);
}
